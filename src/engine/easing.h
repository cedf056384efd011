#pragma once
// Easing curves of the animations; each maps progress in [0, 1] to [0, 1] (back curves
// overshoot in between).
namespace cupid {

enum class Ease { linear, quad_in, quad_out, cubic_in, cubic_out, cubic_in_out, sine_in_out, back_in, back_out };

double ease(Ease kind, double t);

}  // namespace cupid
