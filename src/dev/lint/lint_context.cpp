/*
 * Reads the content files twice over: once into the game's own store, and once as plain values
 * with each pack laid on in turn, noting in origins where the merged parts were written. A finding
 * made on a merged file carries a merged path, so located turns it back into the pack's file and
 * path and adds the id of its entry. Findings raised while a pack file is being loaded already
 * name that pack's file, which has no key in origins, so they keep the file and path they were
 * given.
 */
#include "dev/lint/lint_context.h"

#include <algorithm>

#include "core/content_file.h"
#include "platform/dev_log.h"
#include "platform/files.h"

namespace cupid::lint {

const Value& LintContext::file(const std::string& name) const {
  auto it = files.find(name);
  return it == files.end() ? empty_object() : it->second;
}

// Needs config to be set, as load_context does; a context made by hand holds a null pointer here.
int LintContext::total_days() const { return config->b_int("total_days", 30); }

namespace {

// A removal whose id nothing beneath has is most likely a misspelt id.
void warn_removals_of_nothing(const Value& beneath, const Value& pack_file, const std::string& file, Findings& out) {
  for (auto it = pack_file.begin(); it != pack_file.end(); ++it) {
    if (!merges_by_id(it.key()) || !it->is_array()) continue;
    const Value& entries = list_of(beneath, it.key());
    for (size_t i = 0; i < it->size(); ++i) {
      const Value& entry = (*it)[i];
      if (!bool_of(entry, "remove")) continue;
      const std::string id = text_of(entry, "id");
      const bool found = std::any_of(entries.begin(), entries.end(), [&](const Value& e) { return text_of(e, "id") == id; });
      if (!found) {
        out.warning(file, it.key() + "[" + std::to_string(i) + "].remove",
                    "no entry beneath has the id \"" + id + "\": nothing is removed");
      }
    }
  }
}

}  // namespace

LintContext load_context(const std::string& content_dir, Findings& out, std::vector<ContentPack> packs) {
  LintContext ctx;
  ctx.content_dir = content_dir;
  ctx.packs = std::move(packs);
  {
    // The game's own warnings about these files are the checker's findings below.
    devlog::Capture quiet;
    ctx.config = std::make_unique<GameConfig>(content_dir, ctx.packs);
  }
  for (const char* name : CONTENT_FILES) {
    ContentFile loaded = read_content_file(join_path(content_dir, name));
    switch (loaded.state) {
      case ContentFile::State::ok:
        break;
      case ContentFile::State::missing:
        out.warning(name, "(file)", "missing: the game uses its built-in defaults");
        break;
      default:
        out.error(name, "(file)", describe(loaded) + ": the game uses its built-in defaults");
        break;
    }
    // A missing or broken file becomes an empty object rather than being skipped, so packs can
    // still be laid over it and ctx.files has an entry for each content file.
    Value merged = loaded.state == ContentFile::State::ok ? std::move(loaded.value) : Value::object();
    for (const ContentPack& pack : ctx.packs) {
      ContentFile layer = read_content_file_in(pack.dir, name);
      if (layer.state == ContentFile::State::ok) {
        // Must come before the merge: merged still holds what lies beneath this pack, earlier
        // packs included. Afterwards the removed entries would be gone and correct removals would
        // be reported too.
        warn_removals_of_nothing(merged, layer.value, join_path(pack.name, name), out);
        // Indexing origins creates the entry, so a file that no pack touched has none and located
        // leaves its findings where they are.
        merge_pack_file(merged, layer.value, pack.name, &ctx.origins[name]);
      } else if (layer.state != ContentFile::State::missing) {
        out.error(join_path(pack.name, name), "(file)", describe(layer) + ": the game skips it and keeps what lies beneath");
      }
    }
    ctx.files.emplace(name, std::move(merged));
  }
  return ctx;
}

namespace {

// The id of the list entry a path starts in ("events[60].title": the 61st event's), or "".
std::string entry_id(const LintContext& ctx, const Finding& f) {
  const size_t open = f.path.find('[');
  const size_t close = f.path.find(']');
  // For "events[60].title" the brackets stand at 6 and 9, which gives the list "events" and the
  // digits "60". Empty brackets are refused, and so is a dot before the bracket, because the list
  // is looked up as a top-level key.
  if (open == std::string::npos || close == std::string::npos || close < open + 2 ||
      f.path.substr(0, open).find('.') != std::string::npos) {
    return "";
  }
  const std::string digits = f.path.substr(open + 1, close - open - 1);
  // Nine digits at most, and nothing but digits, so std::stoul below cannot throw.
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return "";
  const Value& list = list_of(ctx.file(f.file), f.path.substr(0, open));
  const size_t index = std::stoul(digits);
  return index < list.size() ? text_of(list[index], "id") : "";
}

}  // namespace

Findings located(const LintContext& ctx, const Findings& found) {
  Findings out;
  for (const Finding& f : found.all()) {
    std::string file = f.file;
    std::string path = f.path;
    if (auto o = ctx.origins.find(f.file); o != ctx.origins.end()) {
      const ContentOrigin origin = origin_of(o->second, f.path);
      if (!origin.pack.empty()) {
        file = join_path(origin.pack, f.file);
        path = origin.path;
      }
    }
    // The id is looked up with f's merged path, because ctx.files holds the merged lists; the
    // index in path may by now be the one in the pack's own file.
    if (const std::string id = entry_id(ctx, f); !id.empty()) path.insert(path.find(']') + 1, " (" + id + ")");
    if (f.severity == Severity::error) {
      out.error(file, path, f.message);
    } else {
      out.warning(file, path, f.message);
    }
  }
  return out;
}

}  // namespace cupid::lint
