// The key reference: the committed config/REFERENCE.md is what the checker writes today, every
// key it lists says what it does and what stands in for it, every list of allowed values it
// prints is one the checker holds the content to, and each file's example is content the
// checker accepts.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>

#include "../support/temp_dir.h"
#include "dev/lint/checks.h"
#include "dev/lint/file_docs.h"
#include "dev/lint/lint_main.h"
#include "dev/lint/reference.h"
#include "platform/files.h"

namespace cupid::lint {
namespace {

std::string line_at(const std::string& text, size_t line) {
  std::istringstream in(text);
  std::string s;
  for (size_t i = 0; i <= line && std::getline(in, s); ++i) {
  }
  return s;
}

TEST(Reference, TheCommittedFileIsUpToDate) {
  std::ostringstream out, err;
  ASSERT_EQ(lint_main({"--reference"}, out, err), 0);
  const std::optional<std::string> committed = read_file(REFERENCE_FILE);
  ASSERT_TRUE(committed) << "config/REFERENCE.md is missing: run `make reference`";
  if (*committed == out.str()) return;
  // Walks the part both texts share and counts its newlines. If they part within the third line,
  // two newlines have passed, line is 2, and the message says 3. The bound on the shorter text
  // covers the case where one text merely continues the other.
  size_t line = 0;
  const std::string& fresh = out.str();
  for (size_t i = 0; i < std::min(fresh.size(), committed->size()) && fresh[i] == (*committed)[i]; ++i) {
    if (fresh[i] == '\n') ++line;
  }
  FAIL() << "config/REFERENCE.md is stale: run `make reference` (or `cupid-lint --reference > config/REFERENCE.md`) "
            "and commit it.\nFirst difference at line "
         << line + 1 << ":\n  committed: " << line_at(*committed, line) << "\n  generated: " << line_at(fresh, line);
}

// A key without a meaning or a default would leave a blank in the reference.
void expect_documented(const Schema& keys, const std::string& where, bool balance, std::set<const Schema*>& seen) {
  // Remembers schemas by address, so one shared by several keys is checked once, and one that
  // nests itself does not recurse for ever.
  if (!seen.insert(&keys).second) return;
  for (const KeySpec& k : keys) {
    const std::string path = where + "." + std::string(k.name);
    EXPECT_FALSE(k.what.empty()) << path << " says nothing about what it does";
    // Balance keys of the built-in balance take their default from it; records default to their keys'.
    if (!balance && k.nest != Nest::itself) EXPECT_FALSE(k.fallback.empty()) << path << " has no default";
    // The two fields have to agree: a nesting kind needs a record to nest, and a record needs a
    // kind that says how it is held. collect_word_keys relies on this when it builds documents.
    EXPECT_EQ(k.nest == Nest::none, k.record == nullptr) << path << " nests records without naming them, or the reverse";
    if (k.record) expect_documented(*k.record, path, balance, seen);
  }
}

TEST(Reference, EveryFileKeyAndTypeIsDocumented) {
  std::vector<std::string_view> documented;
  for (const FileDoc& f : file_docs()) documented.push_back(f.name);
  // Compares order as well as names, so a content file added to CONTENT_FILES has to get its
  // FileDoc at the same position.
  EXPECT_EQ(documented, std::vector<std::string_view>(std::begin(CONTENT_FILES), std::end(CONTENT_FILES)));
  for (const FileDoc& f : file_docs()) {
    // Fresh for each file, because the balance file is excused from the default check: a schema it
    // shared with another file must still be checked there under the stricter rule.
    std::set<const Schema*> seen;
    if (f.keys) expect_documented(*f.keys, std::string(f.name), f.name == "balance.json", seen);
  }
  for (const auto* specs : {&condition_specs(), &effect_specs()}) {
    for (const TypedSpec& t : *specs) {
      EXPECT_FALSE(t.what.empty()) << t.type << " says nothing about what it does";
      // These keys get no exemption: every key of a condition or an effect needs a default.
      for (const KeySpec& k : t.keys) EXPECT_FALSE(k.fallback.empty()) << t.type << "." << k.name << " has no default";
    }
  }
}

TEST(Reference, EachExampleIsContentTheCheckerAccepts) {
  // Filled by hand from the examples instead of being loaded from a folder. All examples go in
  // before the check, and only check_structure runs on them, not the full check_all.
  LintContext ctx;
  for (const FileDoc& f : file_docs()) {
    std::optional<Value> example = parse_value(f.example);
    ASSERT_TRUE(example && example->is_object()) << f.name << ": the example is not a JSON object";
    ctx.files.emplace(std::string(f.name), std::move(*example));
  }
  Findings found;
  check_structure(ctx, found);
  std::ostringstream listing;
  found.print(listing);
  EXPECT_EQ(listing.str(), "");
}

// One key that allows only certain words, and the smallest file that gives it a word outside them.
struct WordKey {
  std::string file;
  std::string path;  // where the checker should report it
  Value doc;
};

using Wrap = std::function<Value(Value)>;

// Puts the word where a key of this kind holds it: a list gets it as its only element, a dict as a
// key with an empty list beneath, and anything else as the plain value.
Value with_word(Value record, const KeySpec& k, const std::string& word) {
  if (k.kind == Kind::list) {
    record[std::string(k.name)] = Value::array({word});
  } else if (k.kind == Kind::dict) {
    record[std::string(k.name)] = Value::object();
    record[std::string(k.name)][word] = Value::array();
  } else {
    record[std::string(k.name)] = word;
  }
  return record;
}

// Walks the schema and, for each key limited to certain words, adds a whole document with a bad
// word in that key. wrap carries the way back to the root: for a key K holding a list of records,
// the path grows to K[0], and the inner wrap turns {"x": word} into {"K": [{"x": word}]} before
// handing it to the outer one.
void collect_word_keys(const std::string& file, const Schema& keys, const std::string& path, const Wrap& wrap,
                       std::set<const Schema*>& seen, std::vector<WordKey>& out) {
  // A schema reached along two paths is tried only on the first, which also ends the recursion for
  // one that contains itself.
  if (!seen.insert(&keys).second) return;
  for (const KeySpec& k : keys) {
    const std::string key_path = path.empty() ? std::string(k.name) : path + "." + std::string(k.name);
    if (k.words) out.push_back({file, key_path, wrap(with_word(Value::object(), k, "不存在的词"))});
    if (!k.record) continue;
    const std::string name(k.name);
    // Holders named by a word the checker knows, so only the planted word is wrong.
    const std::string holder = name == "player_looks" ? "女" : "cupid_ending";
    const Wrap inner = [wrap, name, holder, nest = k.nest](Value record) {
      Value parent = Value::object();
      switch (nest) {
        case Nest::entries: parent[name] = Value::array({record}); break;
        case Nest::itself: parent[name] = record; break;
        case Nest::values: parent[name] = Value::object({{holder, record}}); break;
        case Nest::value_lists: parent[name] = Value::object({{holder, Value::array({record})}}); break;
        case Nest::none: break;
      }
      return wrap(parent);
    };
    // Has to name the same place the switch above builds, holder included; if the two drift apart,
    // the checker's report will not match the path expected for it.
    const std::string inner_path = k.nest == Nest::entries  ? key_path + "[0]"
                                   : k.nest == Nest::itself ? key_path
                                   : k.nest == Nest::values ? key_path + "." + holder
                                                            : key_path + "." + holder + "[0]";
    collect_word_keys(file, *k.record, inner_path, inner, seen, out);
  }
}

TEST(Reference, EveryListOfAllowedValuesIsOneTheCheckerEnforces) {
  std::vector<WordKey> keys;
  for (const FileDoc& f : file_docs()) {
    std::set<const Schema*> seen;
    if (f.keys) collect_word_keys(std::string(f.name), *f.keys, "", [](Value v) { return v; }, seen, keys);
  }
  // Effect keys are listed per effect type, not in a file's schema, so each gets a document of its
  // own: one event with one success effect that has just its type and the bad word.
  for (const TypedSpec& effect : effect_specs()) {
    for (const KeySpec& k : effect.keys) {
      if (!k.words) continue;
      Value e = with_word(Value::object({{"type", std::string(effect.type)}}), k, "不存在的词");
      Value doc = Value::object({{"events", Value::array({Value::object({{"success_effects", Value::array({e})}})})}});
      keys.push_back({"events.json", "events[0].success_effects[0]." + std::string(k.name), doc});
    }
  }
  // Without this, an empty list would let the loop below pass with nothing checked.
  ASSERT_FALSE(keys.empty());
  for (const WordKey& key : keys) {
    testing::TempDir dir;
    dir.write(key.file, dump_value(key.doc));
    Findings found;
    check_all(load_context(dir.path(), found), found);
    bool reported = false;
    // Matches the start of the path only, because the report may point deeper than the key, at a
    // list element for instance. Other findings are ignored, since such bare documents may well
    // lack things the checker also asks for.
    for (const Finding& f : found.all()) reported = reported || (f.file == key.file && f.path.rfind(key.path, 0) == 0);
    EXPECT_TRUE(reported) << key.file << ": " << key.path << " lets an unknown word through: " << dump_value(key.doc);
  }
}

}  // namespace
}  // namespace cupid::lint
