/*
 * Checks integer arithmetic that stops at the ends of int instead of overflowing, and the rounding
 * of doubles to int. Overflow of a signed int is undefined in C++, so the tables sit right at the
 * limits.
 */
#include "core/safe_int.h"

#include <gtest/gtest.h>

namespace cupid {
namespace {

TEST(SafeInt, SumsAndDifferencesHoldAtTheEnds) {
  struct Case {
    int a, b, sum, diff;
  };
  // 5 - INT_MIN would be 2147483653, so it stops at INT_MAX, while 5 + INT_MIN fits and stays
  // exact.
  const Case cases[] = {
      {1, 2, 3, -1},
      {INT_MAX, 1, INT_MAX, INT_MAX - 1},
      {1, INT_MAX, INT_MAX, 1 - INT_MAX},
      {INT_MIN, -1, INT_MIN, INT_MIN + 1},
      {5, INT_MIN, INT_MIN + 5, INT_MAX},
      {INT_MAX, INT_MIN, -1, INT_MAX},
      {INT_MIN, INT_MAX, -1, INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saturating_add(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(saturating_sub(c.a, c.b), c.diff) << c.a << " - " << c.b;
  }
  // A card gained on day 1 that "never expires" keeps the largest day, not a negative one.
  EXPECT_EQ(add_days(1, INT_MAX), INT_MAX);
  EXPECT_EQ(add_days(30, 6), 36);
  int n = INT_MAX - 1;
  EXPECT_EQ(saturating_increment(n), INT_MAX);
  EXPECT_EQ(saturating_increment(n), INT_MAX);
}

TEST(SafeInt, DecimalHalvesRoundAwayFromZero) {
  struct Case {
    double x;
    int rounded;
  };
  // The tolerance has to lift 31.499999999999996 to 32 yet leave 31.49 at 31. Values outside int
  // stop at its ends, and NaN, which has no nearest integer, becomes 0.
  const Case cases[] = {
      {45 * 0.7, 32},   // 31.499999999999996 in binary, 31.5 on paper
      {-45 * 0.7, -32},
      {15 * 0.7, 11},   // 10.5
      {2.5, 3},
      {-2.5, -3},
      {31.4, 31},
      {31.49, 31},
      {-0.4, 0},
      {0.5, 1},
      {1e300, INT_MAX},
      {-1e300, INT_MIN},
      {2147483647.4, INT_MAX},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(round_half_away(c.x), c.rounded) << c.x;
}

}  // namespace
}  // namespace cupid
