/*
 * Gives raw voices tone and space, one sample at a time. Each object keeps its past in its own
 * fields, so it serves a single signal and needs its samples in order. Room and Echo allocate
 * their delay lines when built, and processing just walks round them.
 */
#include "filters.h"

#include <cmath>

#include "voices.h"

namespace synth {

LowPass::LowPass(double cutoff_hz) { set_cutoff(cutoff_hz); }

void LowPass::set_cutoff(double cutoff_hz) {
  // Leaves y_ alone, so the cutoff can move in mid-sound without a jump in the output.
  a_ = 1.0 - std::exp(-TAU * cutoff_hz / SAMPLE_RATE);
}

float LowPass::process(float x) {
  y_ += a_ * (x - y_);
  return static_cast<float>(y_);
}

HighPass::HighPass(double cutoff_hz) {
  const double rc = 1.0 / (TAU * cutoff_hz);
  const double dt = 1.0 / SAMPLE_RATE;
  a_ = rc / (rc + dt);
}

float HighPass::process(float x) {
  y_ = a_ * (y_ + x - x1_);
  x1_ = x;
  return static_cast<float>(y_);
}

BandPass::BandPass(double centre_hz, double q) { set(centre_hz, q); }

void BandPass::set(double centre_hz, double q) {
  const double w = TAU * centre_hz / SAMPLE_RATE;
  const double alpha = std::sin(w) / (2.0 * q);
  const double a0 = 1.0 + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2.0 * std::cos(w) / a0;
  a2_ = (1.0 - alpha) / a0;
}

float BandPass::process(float x) {
  // The x1_ coefficient is zero for this shape, so x1_ is kept just to become x2_ on the next
  // call.
  const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

namespace {

// Delay lengths in samples at 44.1 kHz; the right side is spread a little for width.
constexpr std::array<int, 6> COMB_LENGTHS{1116, 1188, 1277, 1356, 1422, 1491};
constexpr std::array<int, 3> PASS_LENGTHS{556, 441, 341};
constexpr int STEREO_SPREAD = 23;

}  // namespace

// The default size of 0.8 gives a feedback of 0.924. It has to stay below 1, or the combs would
// grow instead of dying away.
Room::Room(double size, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * size)), damping_(static_cast<float>(damping)) {
  for (int side = 0; side < 2; ++side) {
    for (size_t i = 0; i < combs_[side].size(); ++i) {
      combs_[side][i].line.assign(COMB_LENGTHS[i] + side * STEREO_SPREAD, 0.0f);
    }
    for (size_t i = 0; i < passes_[side].size(); ++i) {
      passes_[side][i].line.assign(PASS_LENGTHS[i] + side * STEREO_SPREAD, 0.0f);
    }
  }
}

void Room::process(float in, float& left, float& right) {
  float out[2];
  for (int side = 0; side < 2; ++side) {
    float sum = 0.0f;
    for (Comb& c : combs_[side]) {
      const float y = c.line[c.pos];
      // Damping low-passes the recirculated signal, so treble fades sooner than bass with each
      // trip round the line.
      c.store = y * (1.0f - damping_) + c.store * damping_;
      c.line[c.pos] = in + c.store * feedback_;
      c.pos = (c.pos + 1) % c.line.size();
      sum += y;
    }
    for (AllPass& a : passes_[side]) {
      const float buffered = a.line[a.pos];
      const float y = buffered - sum;
      a.line[a.pos] = sum + buffered * 0.5f;
      a.pos = (a.pos + 1) % a.line.size();
      sum = y;
    }
    out[side] = sum * 0.12f;
  }
  left = out[0];
  right = out[1];
}

Echo::Echo(double delay_seconds, double feedback)
    : line_(frames_for(delay_seconds), 0.0f), feedback_(static_cast<float>(feedback)) {}

float Echo::process(float in) {
  // Reads before writing, so a sample returns one full line later. The result is the echo alone,
  // without the dry input.
  const float y = line_[pos_];
  line_[pos_] = in + y * feedback_;
  pos_ = (pos_ + 1) % line_.size();
  return y;
}

}  // namespace synth
