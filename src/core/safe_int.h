#pragma once
// Integer arithmetic of the rules that stops at the ends of int instead of wrapping. Content
// and saves may hold any number: a length of "never" (the largest integer) must stay never.
#include <climits>
#include <cmath>

namespace cupid {

// a + b, held at INT_MIN / INT_MAX.
constexpr int saturating_add(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

// a - b, held at INT_MIN / INT_MAX.
constexpr int saturating_sub(int a, int b) {
  const long long diff = static_cast<long long>(a) - b;
  return diff > INT_MAX ? INT_MAX : diff < INT_MIN ? INT_MIN : static_cast<int>(diff);
}

// The day `length` days after `day`: expiry, deadline and cooldown days all come from here.
constexpr int add_days(int day, int length) { return saturating_add(day, length); }

// ++n that stops at INT_MAX (sequence numbers and counters read from a save).
constexpr int& saturating_increment(int& n) {
  if (n < INT_MAX) ++n;
  return n;
}

// A real to the nearest integer, halves away from zero, held inside int (NaN gives 0).
// Content writes its factors in decimal: 45 x 0.7 is 31.5 on paper but 31.499999999999996 in
// binary, so a product within a hair of a half counts as that half.
inline int round_half_away(double x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  const double lower = std::floor(x);
  const double tolerance = 1e-9 * std::fmax(1.0, std::fabs(x));
  double rounded = std::round(x);
  if (std::fabs(x - lower - 0.5) <= tolerance) rounded = x >= 0 ? lower + 1 : lower;
  return static_cast<int>(std::fmin(std::fmax(rounded, INT_MIN), INT_MAX));
}

}  // namespace cupid
