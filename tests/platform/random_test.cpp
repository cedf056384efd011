#include "platform/random.h"

#include <gtest/gtest.h>

#include <map>

namespace cupid {
namespace {

TEST(Rng, SameSeedSameSequenceAndRangesHold) {
  Rng a(42), b(42);
  std::map<int, int> seen;
  for (int i = 0; i < 3000; ++i) {
    int x = a.randi_range(5, 20);
    EXPECT_EQ(x, b.randi_range(5, 20));
    ASSERT_GE(x, 5);
    ASSERT_LE(x, 20);
    ++seen[x];
    double f = a.randf();
    b.randf();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
  }
  EXPECT_EQ(seen.size(), 16u);  // every value of the closed range turns up
  EXPECT_EQ(a.randi_range(3, 3), 3);
  int r = a.randi_range(9, 2);  // reversed bounds still stay inside
  EXPECT_TRUE(r >= 2 && r <= 9);
}

TEST(Rng, FullIntRangeAndDifferentSeedsDiffer) {
  Rng a(1), b(2);
  int same = 0;
  for (int i = 0; i < 100; ++i) same += a.randi_range(0, 1000000) == b.randi_range(0, 1000000);
  EXPECT_LT(same, 3);
  a.randi_range(INT32_MIN, INT32_MAX);  // must not overflow
}

}  // namespace
}  // namespace cupid
