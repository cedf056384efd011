#include "dev/lint/lint_context.h"

#include "platform/dev_log.h"
#include "platform/files.h"

namespace cupid::lint {

const Value& LintContext::file(const std::string& name) const {
  auto it = files.find(name);
  return it == files.end() ? empty_object() : it->second;
}

int LintContext::total_days() const { return config->b_int("total_days", 30); }

LintContext load_context(const std::string& content_dir, Findings& out) {
  LintContext ctx;
  ctx.content_dir = content_dir;
  {
    // The game's own warnings about these files are the checker's findings below.
    devlog::Capture quiet;
    ctx.config = std::make_unique<GameConfig>(content_dir);
  }
  for (const char* name : CONTENT_FILES) {
    const std::string path = join_path(content_dir, name);
    Value parsed = Value::object();
    if (!file_exists(path)) {
      out.warning(name, "(file)", "missing: the game uses its built-in defaults");
    } else if (auto text = read_file(path); !text) {
      out.error(name, "(file)", "cannot be read: the game uses its built-in defaults");
    } else if (auto value = parse_value(*text); !value || !value->is_object()) {
      out.error(name, "(file)", "not a JSON object: the game uses its built-in defaults");
    } else {
      parsed = std::move(*value);
    }
    ctx.files.emplace(name, std::move(parsed));
  }
  return ctx;
}

}  // namespace cupid::lint
