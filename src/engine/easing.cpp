/*
 * Turns animation progress into eased progress with one formula per curve, clamping the input
 * first so that progress outside the range gives an end value.
 */
#include "engine/easing.h"

#include <algorithm>
#include <cmath>

namespace cupid {

namespace {
// The usual overshoot of back curves (about 10 %).
constexpr double BACK = 1.70158;
}  // namespace

double ease(Ease kind, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (kind) {
    case Ease::linear: return t;
    case Ease::quad_in: return t * t;
    case Ease::quad_out: return 1 - (1 - t) * (1 - t);
    case Ease::cubic_in: return t * t * t;
    case Ease::cubic_out: { const double u = 1 - t; return 1 - u * u * u; }
    case Ease::cubic_in_out:
      // Two mirrored halves meet at 0.5: t = 0.25 gives 4 * 0.015625 = 0.0625, and t = 0.75 gives
      // 1 - 0.125 / 2 = 0.9375.
      return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::sine_in_out: return -(std::cos(M_PI * t) - 1) / 2;
    case Ease::back_in: return (BACK + 1) * t * t * t - BACK * t * t;
    case Ease::back_out: {
      const double u = t - 1;
      return 1 + (BACK + 1) * u * u * u + BACK * u * u;
    }
  }
  return t;
}

}  // namespace cupid
