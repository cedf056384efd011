// The key reference: the committed config/REFERENCE.md is what the checker writes today, every
// key it lists says what it does and what stands in for it, and each file's example is content
// the checker accepts.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "dev/lint/checks.h"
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
  if (!seen.insert(&keys).second) return;
  for (const KeySpec& k : keys) {
    const std::string path = where + "." + std::string(k.name);
    EXPECT_FALSE(k.what.empty()) << path << " says nothing about what it does";
    // Balance keys of the built-in balance take their default from it; records default to their keys'.
    if (!balance && k.nest != Nest::itself) EXPECT_FALSE(k.fallback.empty()) << path << " has no default";
    EXPECT_EQ(k.nest == Nest::none, k.record == nullptr) << path << " nests records without naming them, or the reverse";
    if (k.record) expect_documented(*k.record, path, balance, seen);
  }
}

TEST(Reference, EveryKeyAndTypeIsDocumented) {
  for (const FileDoc& f : file_docs()) {
    std::set<const Schema*> seen;
    if (f.keys) expect_documented(*f.keys, std::string(f.name), f.name == "balance.json", seen);
  }
  for (const auto* specs : {&condition_specs(), &effect_specs()}) {
    for (const TypedSpec& t : *specs) {
      EXPECT_FALSE(t.what.empty()) << t.type << " says nothing about what it does";
      for (const KeySpec& k : t.keys) EXPECT_FALSE(k.fallback.empty()) << t.type << "." << k.name << " has no default";
    }
  }
}

TEST(Reference, EachExampleIsContentTheCheckerAccepts) {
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

}  // namespace
}  // namespace cupid::lint
