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
  std::string closed = std::string(300000, '[') + std::string(300000, ']');
  EXPECT_FALSE(parse_value(closed).has_value());
  std::string ok = std::string(100, '[') + std::string(100, ']');
  EXPECT_TRUE(parse_value(ok).has_value());
}

TEST(ParseValue, KeepsKeyOrderAndHugeNumbersAreSafe) {
  auto v = parse_value(R"({"z":1,"a":2,"m":3})");
  ASSERT_TRUE(v.has_value());
  std::string order;
  for (auto it = v->begin(); it != v->end(); ++it) order += it.key();
  EXPECT_EQ(order, "zam");

  auto big = parse_value(R"({"a":123456789012345678901234567890,"b":-1e308,"c":18446744073709551615})");
  ASSERT_TRUE(big.has_value());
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
  const Case cases[] = {
      {"3", "3", 3, 3.0},       {"3.0", "3", 3, 3.0},        {"2.5", "2.5", 2, 2.5},
      {"-2.7", "-2.7", -2, -2.7}, {"\"12\"", "12", 12, 12.0}, {"\"abc\"", "abc", 7, 7.0},
      {"true", "true", 1, 1.0}, {"null", "", 7, 7.0},         {"[1]", "[1]", 7, 7.0},
  };
  for (const Case& c : cases) {
    Value v = Value::parse(c.json);
    EXPECT_EQ(to_text(v), c.text) << c.json;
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
  EXPECT_TRUE(member(Value("text"), "k").is_null());
}

}  // namespace
}  // namespace cupid
