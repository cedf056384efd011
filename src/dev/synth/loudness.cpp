/*
 * Measures levels on linear samples and converts to decibels at the end. The levelling functions
 * measure first, then apply one gain to all the channels, which keeps the stereo balance.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// The floor turns silence into -180 dB instead of minus infinity. Levelling a silent sound thus
// gets a finite gain, and its zeros stay zeros rather than becoming NaN.
double to_db(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9)); }

std::vector<const Mono*> as_const(const std::vector<Mono*>& channels) {
  return {channels.begin(), channels.end()};
}

}  // namespace

double peak_db(const std::vector<const Mono*>& channels) {
  double peak = 0.0;
  for (const Mono* c : channels) {
    for (float x : *c) peak = std::max(peak, static_cast<double>(std::fabs(x)));
  }
  return to_db(peak);
}

double rms_db(const std::vector<const Mono*>& channels) {
  double sum = 0.0;
  size_t n = 0;
  for (const Mono* c : channels) {
    for (float x : *c) sum += double(x) * x;
    n += c->size();
  }
  // Pools the samples of all channels; the lower bound of 1 avoids dividing by zero when there are
  // none.
  return to_db(std::sqrt(sum / std::max<size_t>(n, 1)));
}

double loudest_window_db(const std::vector<const Mono*>& channels) {
  const size_t window = frames_for(0.05);
  double loudest = 0.0;
  for (const Mono* c : channels) {
    double sum = 0.0;
    for (size_t i = 0; i < c->size(); ++i) {
      sum += double((*c)[i]) * (*c)[i];
      // Keeps a running sum by dropping the sample that leaves the window. Rounding can push that
      // sum slightly below zero, hence the clamp before the root.
      if (i >= window) sum -= double((*c)[i - window]) * (*c)[i - window];
      // Always over a whole window: a short sound counts as the quieter blip it is.
      loudest = std::max(loudest, std::sqrt(std::max(sum, 0.0) / window));
    }
  }
  return to_db(loudest);
}

void apply_gain_db(const std::vector<Mono*>& channels, double db) {
  const float gain = static_cast<float>(std::pow(10.0, db / 20.0));
  for (Mono* c : channels) {
    for (float& x : *c) x *= gain;
  }
}

void fade_edges(Mono& sound, double in_seconds, double out_seconds) {
  // Fades are cut to the sound's length. The gain is 0 at the outermost sample and 0.5 halfway in;
  // where the two fades overlap, both apply.
  const size_t in = std::min(frames_for(in_seconds), sound.size());
  const size_t out = std::min(frames_for(out_seconds), sound.size());
  for (size_t i = 0; i < in; ++i) {
    sound[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
  }
  for (size_t i = 0; i < out; ++i) {
    sound[sound.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
  }
}

void level_to_window(const std::vector<Mono*>& channels, double window_db, double peak_cap_db) {
  const double gain = window_db - loudest_window_db(as_const(channels));
  const double room = peak_cap_db - peak_db(as_const(channels));
  // The smaller gain wins. With the window at -20 and the peak at -6, targets of -12 and -2 ask
  // for 8 dB but leave room for 4, so 4 is applied.
  apply_gain_db(channels, std::min(gain, room));
}

void level_to_rms(const std::vector<Mono*>& channels, double rms_target_db, double peak_cap_db) {
  const double gain = rms_target_db - rms_db(as_const(channels));
  const double room = peak_cap_db - peak_db(as_const(channels));
  apply_gain_db(channels, std::min(gain, room));
}

}  // namespace synth
