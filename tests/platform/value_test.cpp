/*
 * Exercises JSON parsing and the lenient reading of parsed values. parse_value gives an empty
 * optional on failure and can also fill in an error with line, column and message, whereas the
 * conversions and member lookups answer with a fallback. The dictionary test runs the same
 * operations over several sizes, and each test builds its own values, so their order does not
 * matter.
 */
#include "platform/value.h"

#include <gtest/gtest.h>

#include <string>

namespace cupid {
namespace {

TEST(ParseValue, RejectsMalformedAndTooDeepText) {
  EXPECT_FALSE(parse_value("{").has_value());
  EXPECT_FALSE(parse_value("not json").has_value());
  EXPECT_FALSE(parse_value("").has_value());
  // Hundreds of thousands of levels must neither crash nor hang.
  std::string deep(300000, '[');
  EXPECT_FALSE(parse_value(deep).has_value());
  // Balanced brackets, so only the depth can reject this text; the unclosed one above would fail
  // as unfinished anyway.
  std::string closed = std::string(300000, '[') + std::string(300000, ']');
  EXPECT_FALSE(parse_value(closed).has_value());
  std::string ok = std::string(100, '[') + std::string(100, ']');
  EXPECT_TRUE(parse_value(ok).has_value());
  // Puts n arrays around a number. The number adds no level of its own, so exactly MAX_VALUE_DEPTH
  // arrays still parse and one more does not.
  auto nested = [](int n) { return std::string(n, '[') + "1" + std::string(n, ']'); };
  EXPECT_TRUE(parse_value(nested(MAX_VALUE_DEPTH)).has_value());
  EXPECT_FALSE(parse_value(nested(MAX_VALUE_DEPTH + 1)).has_value());
  EXPECT_FALSE(parse_value("{} {}").has_value());
  EXPECT_FALSE(parse_value("\"\xff\"").has_value());  // not UTF-8
}

// A designer fixes a file by its line and column (counted in characters, as editors and
// python's json.tool count them), so the place is that of the token the parser stopped at.
TEST(ParseValue, AnErrorSaysWhereAndWhy) {
  struct Case {
    const char* text;
    int line, column;
    const char* message_part;
  };
  // The third case shows that columns count characters: the string "b" starts at character 12,
  // though at byte 18, because each Chinese character takes three bytes in UTF-8.
  const Case cases[] = {
      {"{\"a\": 1,\n}", 2, 1, "(a trailing comma?)"},
      {"{\"a\": [1, 2, ]}", 1, 14, "(a trailing comma?)"},
      {"{\"标题\": \"好\" \"b\": 1}", 1, 12, "unexpected string literal"},
      {"{\"a\": tru}", 1, 7, "true, false, null"},
      {"{\"a\": [1,\n", 2, 1, "unexpected end of input"},
      {"[1] [2]", 1, 5, "expected end of input"},
  };
  for (const Case& c : cases) {
    ValueParseError error;
    EXPECT_FALSE(parse_value(c.text, &error).has_value()) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text << ": " << describe(error);
    EXPECT_EQ(error.column, c.column) << c.text << ": " << describe(error);
    EXPECT_NE(error.message.find(c.message_part), std::string::npos) << c.text << ": " << error.message;
  }
  ValueParseError deep;
  // The first line already opens one level, so the last bracket of the second line is the one too
  // many. A space precedes the brackets there, which puts it at column MAX_VALUE_DEPTH + 1.
  EXPECT_FALSE(parse_value("[\n " + std::string(MAX_VALUE_DEPTH, '['), &deep).has_value());
  EXPECT_EQ(describe(deep), "line 2, column " + std::to_string(MAX_VALUE_DEPTH + 1) + ": nested deeper than 256 levels");
  ValueParseError empty;
  EXPECT_FALSE(parse_value(" \n", &empty).has_value());
  EXPECT_EQ(describe(empty), "empty");
}

// Big dictionaries get an index; small ones are searched in order. Both must agree on every
// operation, whatever the size.
TEST(ParseValue, DictionariesOfAnySizeKeepOrderAndTheLastOfARepeatedKey) {
  for (int n : {3, 15, 16, 17, 40, 5000}) {
    std::string text = "{";
    // Keys run downwards so that insertion order differs from sorted order. For n = 3 the text
    // holds k2, k1, k0, then k0 again and list: four distinct keys, hence the size n + 1.
    for (int i = n - 1; i >= 0; --i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    text += "\"k0\": \"again\", \"list\": [{\"a\": 1}, {\"a\": 2}]}";
    auto v = parse_value(text);
    ASSERT_TRUE(v.has_value()) << n;
    ASSERT_EQ(v->size(), static_cast<size_t>(n) + 1) << n;
    EXPECT_EQ(v->begin().key(), "k" + std::to_string(n - 1)) << n;
    EXPECT_EQ(std::prev(v->end(), 2).key(), "k0") << n;  // first place, last value
    EXPECT_EQ(text_of(*v, "k0"), "again") << n;
    // Starts at 1 because k0 now holds text. The fallback -1 matches no stored number, so a failed
    // lookup cannot pass unnoticed.
    for (int i = 1; i < n; ++i) ASSERT_EQ(int_of(*v, "k" + std::to_string(i), -1), i) << n;
    EXPECT_TRUE(member(*v, "k" + std::to_string(n)).is_null()) << n;
    EXPECT_EQ(list_of(*v, "list").size(), 2u);

    // Changes after parsing: insert, overwrite, erase, copy.
    Value copy = *v;
    copy["new"] = 1;
    copy["k1"] = "changed";
    EXPECT_EQ(copy.erase("k2"), n > 2 ? 1u : 0u);
    EXPECT_EQ(copy.erase("missing"), 0u);
    EXPECT_EQ(int_of(copy, "new"), 1) << n;
    EXPECT_EQ(text_of(copy, "k1"), "changed") << n;
    EXPECT_FALSE(copy.contains("k2")) << n;
    EXPECT_EQ(text_of(copy, "k0"), "again") << n;
    EXPECT_EQ(std::prev(copy.end()).key(), "new") << n;
    EXPECT_EQ(int_of(*v, "k1"), 1) << n;  // the original is untouched
    Value merged = Value::object();
    merged.insert(v->begin(), v->end());
    merged.update(copy);
    // The parsed value brings n + 1 keys and the update adds only "new". k2 was erased from the
    // copy but stays here, since an update removes nothing: n = 3 gives 5.
    EXPECT_EQ(merged.size(), static_cast<size_t>(n) + 2) << n;
    EXPECT_EQ(text_of(merged, "k1"), "changed") << n;
    EXPECT_EQ(merged.begin().key(), v->begin().key()) << n;
    // Clearing must also forget how keys were found before: k1 has to read as missing, then work
    // again once it is reinserted.
    copy.clear();
    EXPECT_TRUE(member(copy, "k1").is_null());
    copy["k1"] = 5;
    EXPECT_EQ(int_of(copy, "k1"), 5);
  }
}

TEST(ParseValue, KeepsKeyOrderAndHugeNumbersAreSafe) {
  auto v = parse_value(R"({"z":1,"a":2,"m":3})");
  ASSERT_TRUE(v.has_value());
  std::string order;
  for (auto it = v->begin(); it != v->end(); ++it) order += it.key();
  EXPECT_EQ(order, "zam");

  auto big = parse_value(R"({"a":123456789012345678901234567890,"b":-1e308,"c":18446744073709551615})");
  ASSERT_TRUE(big.has_value());
  // Out-of-range numbers clamp to the nearest int limit instead of wrapping. The value of c is the
  // largest unsigned 64-bit number, which a plain narrowing cast would typically turn into -1.
  EXPECT_EQ(int_of(*big, "a"), 2147483647);
  EXPECT_EQ(int_of(*big, "b"), -2147483648);
  EXPECT_EQ(int_of(*big, "c"), 2147483647);
}

TEST(ValueConversions, TextIntRealAndBool) {
  struct Case {
    const char* json;
    std::string text;
    int as_int;
    double as_real;
  };
  // Reals are cut towards zero, so -2.7 becomes -2, and a whole real prints without its fraction.
  // Numeric text converts like a number, while other text, null and lists take the fallback.
  const Case cases[] = {
      {"3", "3", 3, 3.0},       {"3.0", "3", 3, 3.0},        {"2.5", "2.5", 2, 2.5},
      {"-2.7", "-2.7", -2, -2.7}, {"\"12\"", "12", 12, 12.0}, {"\"abc\"", "abc", 7, 7.0},
      {"true", "true", 1, 1.0}, {"null", "", 7, 7.0},         {"[1]", "[1]", 7, 7.0},
  };
  for (const Case& c : cases) {
    Value v = Value::parse(c.json);
    EXPECT_EQ(to_text(v), c.text) << c.json;
    // No case holds 7 as its own value, so a 7 in the table means the fallback was used.
    EXPECT_EQ(to_int(v, 7), c.as_int) << c.json;
    EXPECT_DOUBLE_EQ(to_real(v, 7.0), c.as_real) << c.json;
  }
}

TEST(ValueMembers, MissingOrWrongKindGivesFallbacks) {
  Value d = Value::parse(R"({"n":4,"s":"x","l":[1],"o":{"k":1}})");
  EXPECT_EQ(int_of(d, "n", 9), 4);
  EXPECT_EQ(int_of(d, "missing", 9), 9);
  EXPECT_EQ(text_of(d, "missing", "fb"), "fb");
  EXPECT_TRUE(list_of(d, "s").empty());
  EXPECT_EQ(list_of(d, "l").size(), 1u);
  EXPECT_TRUE(dict_of(d, "l").empty());
  // Looking up a key in something that is not a dictionary gives null, just like a missing key.
  EXPECT_TRUE(member(Value("text"), "k").is_null());
}

}  // namespace
}  // namespace cupid
