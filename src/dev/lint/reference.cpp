#include "dev/lint/reference.h"

#include <cctype>
#include <map>
#include <string>

#include "core/balance_bounds.h"
#include "core/game_config.h"
#include "dev/lint/file_docs.h"
#include "dev/lint/text_schema.h"
#include "dev/lint/vocabulary.h"
#include "platform/text_format.h"
#include "platform/value.h"
#include "ui/detail_chips.h"

namespace cupid::lint {

namespace {

// A fixed word list with the heading it has in the reference; those with terms get a section.
struct WordList {
  const std::vector<std::string>* words;
  std::string_view title;
  const std::vector<vocabulary::Term>* terms;
};

const std::vector<WordList>& word_lists() {
  static const std::vector<WordList> lists{
      {&vocabulary::CARD_TYPES, "Card types", &vocabulary::CARD_TYPE_TERMS},
      {&vocabulary::LABELS, "Relationship labels", &vocabulary::LABEL_TERMS},
      {&vocabulary::BIND_MODES, "Binding modes", &vocabulary::BIND_MODE_TERMS},
      {&vocabulary::BEHAVIOR_CONDS, "Behaviour conditions", &vocabulary::BEHAVIOR_COND_TERMS},
      {&vocabulary::CITIZEN_STATES, "Citizen states", &vocabulary::CITIZEN_STATE_TERMS},
      {&vocabulary::ENDING_IDS, "Ending ids", &vocabulary::ENDING_TERMS},
  };
  return lists;
}

std::string_view kind_label(Kind k) {
  switch (k) {
    case Kind::integer: return "whole number";
    case Kind::number: return "number";
    case Kind::flag: return "true/false";
    case Kind::text: return "text";
    case Kind::list: return "list";
    case Kind::dict: return "object";
  }
  return "";
}

// The anchor a Markdown viewer gives a heading: lower case, spaces as dashes, no punctuation.
std::string anchor(std::string_view heading) {
  std::string out;
  for (const char c : heading) {
    if (c == ' ') {
      out += '-';
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

std::string link(std::string_view text, std::string_view heading) {
  return "[" + std::string(text) + "](#" + anchor(heading) + ")";
}

std::string code(std::string_view s) { return "`" + std::string(s) + "`"; }

std::string quoted(const std::string& word) { return "\"" + word + "\""; }

std::string allowed(const KeySpec& k) {
  if (!k.words) return "";
  for (const WordList& list : word_lists()) {
    if (list.words == k.words) return link(list.title, list.title);
  }
  std::vector<std::string> shown;
  for (const std::string& w : *k.words) shown.push_back(quoted(w));
  return join_texts(shown, ", ");
}

// A value as a designer would write it; lists with a space after each comma.
std::string written(const Value& v) {
  if (!v.is_array()) return dump_value(v);
  std::vector<std::string> items;
  for (const Value& item : v) items.push_back(written(item));
  return "[" + join_texts(items, ", ") + "]";
}

const Value* built_in_balance(const std::string& path) {
  const Value* at = &default_balance();
  size_t start = 0;
  while (start <= path.size()) {
    const size_t dot = std::min(path.find('.', start), path.size());
    const std::string part = path.substr(start, dot - start);
    if (!at->is_object() || !at->contains(part)) return nullptr;
    at = &(*at)[part];
    start = dot + 1;
  }
  return at;
}

// A default written as JSON is shown as code, one in words as it is.
std::string shown_default(std::string_view fallback) {
  return parse_value(fallback) ? code(fallback) : std::string(fallback);
}

std::string bound_note(const std::string& path, Kind kind) {
  for (const CountBound& b : COUNT_BOUNDS) {
    if (b.path != path) continue;
    return std::string(kind == Kind::list ? " (each held to " : " (held to ") + std::to_string(b.low) + "–" +
           std::to_string(b.high) + ")";
  }
  return "";
}

// Where a key's records are documented: the path of their section.
std::string nested_path(const std::string& key_path, Nest nest) {
  switch (nest) {
    case Nest::entries: return key_path + "[]";
    case Nest::itself: return key_path;
    case Nest::values: return key_path + ".<name>";
    case Nest::value_lists: return key_path + ".<name>[]";
    case Nest::none: break;
  }
  return key_path;
}

// Writes a file's records, each once: a record that several keys hold (the looks of the player
// and of townspeople) is headed by every path that reaches it.
class FileWriter {
 public:
  FileWriter(std::ostream& out, std::string_view file) : out_(out), balance_(file == "balance.json") {}

  void write(const Schema& top) {
    collect("", top);
    record("", top);
  }

 private:
  void collect(const std::string& path, const Schema& keys) {
    for (const KeySpec& k : keys) {
      if (!k.record) continue;
      std::vector<std::string>& paths = paths_[k.record];
      paths.push_back(nested_path(join(path, k.name), k.nest));
      if (paths.size() == 1) collect(paths.front(), *k.record);
    }
  }

  void record(const std::string& path, const Schema& keys) {
    std::vector<std::string> heading;
    for (const std::string& p : path.empty() ? std::vector<std::string>{} : paths_[&keys]) heading.push_back(code(p));
    out_ << "\n### " << (path.empty() ? "Top level" : join_texts(heading, ", ")) << "\n\n";
    out_ << "| Key | Type | Default | Allowed | What it does |\n|---|---|---|---|---|\n";
    std::vector<const KeySpec*> children;
    for (const KeySpec& k : keys) {
      const std::string key_path = join(path, k.name);
      std::string type(kind_label(k.kind));
      if (k.record) {
        const std::vector<std::string>& paths = paths_[k.record];
        type += ", see " + code(paths.front());
        if (paths.front() == nested_path(key_path, k.nest)) children.push_back(&k);
      }
      out_ << "| " << code(k.name) << " | " << type << " | " << fallback(k, key_path) << " | " << allowed(k) << " | "
           << k.what << (balance_ ? bound_note(key_path, k.kind) : "") << " |\n";
    }
    for (const KeySpec* k : children) record(nested_path(join(path, k->name), k->nest), *k->record);
  }

  static std::string join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
  }

  std::string fallback(const KeySpec& k, const std::string& key_path) const {
    if (balance_) {
      if (const Value* v = built_in_balance(key_path); v && !v->is_object()) return code(written(*v));
    }
    if (k.nest == Nest::itself && k.fallback.empty()) return "its keys' defaults";
    return shown_default(k.fallback);
  }

  std::ostream& out_;
  bool balance_;
  std::map<const Schema*, std::vector<std::string>> paths_;
};

constexpr std::string_view BALANCE_NUMBERS = "Balance numbers in texts";

void write_texts(std::ostream& out) {
  out << "\n| Key | Type | Fallback | Filled in | What it shows |\n|---|---|---|---|---|\n";
  for (const TextRule& r : text_rules()) {
    std::string fills;
    if (r.fills == balance_fills()) {
      fills = link("balance numbers", BALANCE_NUMBERS);
    } else {
      std::vector<std::string> shown;
      for (const std::string& f : r.fills) shown.push_back(code(f));
      fills = join_texts(shown, ", ");
    }
    const std::string fallback = r.key.fallback.empty() ? (r.list ? "none" : "\"\"") : quoted(std::string(r.key.fallback));
    out << "| " << code(r.key.path) << " | " << (r.list ? "list of texts" : "text") << " | " << fallback << " | "
        << fills << " | " << r.what << " |\n";
  }
  out << "\n#### " << BALANCE_NUMBERS << "\n\nHandbook lines (`rules.*`) and an ending's `condition_hint` may name "
         "these; the game writes in the number from balance.json: ";
  std::vector<std::string> shown;
  for (const std::string& f : balance_fills()) shown.push_back(code(f));
  out << join_texts(shown, ", ") << ".\n";
}

std::string typed_keys(const Schema& keys) {
  std::vector<std::string> shown;
  for (const KeySpec& k : keys) {
    std::string s = code(k.name) + " (" + std::string(kind_label(k.kind)) + ", " + shown_default(k.fallback) + ")";
    if (k.words) s += " from " + allowed(k);
    shown.push_back(s);
  }
  return shown.empty() ? "none" : join_texts(shown, "; ");
}

void write_typed(std::ostream& out, const std::vector<TypedSpec>& specs, std::string_view verb) {
  out << "\n| `type` | Keys (type, default) | " << verb << " |\n|---|---|---|\n";
  for (const TypedSpec& s : specs) out << "| " << code(s.type) << " | " << typed_keys(s.keys) << " | " << s.what << " |\n";
}

void write_words(std::ostream& out) {
  out << "\n## Word lists\n";
  for (const WordList& list : word_lists()) {
    out << "\n### " << list.title << "\n\n| Word | Meaning |\n|---|---|\n";
    for (const vocabulary::Term& t : *list.terms) out << "| " << code(quoted(t.word)) << " | " << t.meaning << " |\n";
  }
  out << "\n### Event categories\n\nThe categories with a chip colour of their own: ";
  std::vector<std::string> shown;
  for (const std::string& c : event_categories()) shown.push_back(code(quoted(c)));
  out << join_texts(shown, ", ") << ". Any other category shows on grey.\n";
}

constexpr const char* INTRO =
    "# Content key reference\n"
    "\n"
    "Every key the game reads from the eight files in `config/`, with its type, its default, the values it\n"
    "allows and what it does. This file is written by `cupid-lint --reference` (`make reference`) from the\n"
    "same tables the checker uses, so it says what `cupid-lint` checks; do not edit it by hand.\n"
    "\n"
    "How the game reads a file:\n"
    "- Each file is laid over a built-in default. A key left out takes the default shown here; an object\n"
    "  that the default also holds (such as `fatigue` in balance.json) is merged key by key; a list\n"
    "  replaces the default's list whole.\n"
    "- A value of the wrong type counts as absent (the checker reports it). A key the game does not read\n"
    "  is ignored (the checker warns, with a guess at the key you meant).\n"
    "- Keys beginning with `_` are comments.\n"
    "- Event texts fill `{s0}`, `{s1}`, `{s2}` with the names of the people in those slots (\"你\" for the\n"
    "  player, \"某人\" for an empty slot) and `{player}` with \"你\". Effects name people the same way:\n"
    "  `\"s0\"`, `\"s1\"`, `\"s2\"` or `\"player\"`.\n"
    "\n"
    "Files: ";

}  // namespace

void write_reference(std::ostream& out) {
  out << INTRO;
  std::vector<std::string> links;
  for (const FileDoc& f : file_docs()) links.push_back(link(f.name, f.name));
  out << join_texts(links, ", ")
      << ". Then the [conditions](#conditions), the [effects](#effects) and the [word lists](#word-lists).\n";
  for (const FileDoc& f : file_docs()) {
    out << "\n## " << f.name << "\n\n" << f.what << "\n\nExample:\n\n```json\n" << f.example << "\n```\n";
    if (f.keys) {
      FileWriter(out, f.name).write(*f.keys);
    } else {
      write_texts(out);
    }
  }
  out << "\n## Conditions\n\nThe `spawn_conditions` of an event (judged on the whole town) and of a pair random event "
         "(judged on its pair where the type says so, else on the town). Each is an object with `type` and the keys "
         "below; an unknown type never holds, so the event never appears.\n";
  write_typed(out, condition_specs(), "Holds when");
  out << "\n## Effects\n\nThe `success_effects`, `success_effects_by_card` and `failure_effects` of an event. Each is "
         "an object with `type` and the keys below. People are named `\"s0\"`, `\"s1\"`, `\"s2\"` (the slots) or "
         "`\"player\"`; an effect on nobody does nothing, and an unknown type does nothing at all.\n";
  write_typed(out, effect_specs(), "What it does");
  write_words(out);
}

}  // namespace cupid::lint
