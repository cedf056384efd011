#pragma once
// The three voices every sound is made of, and the envelopes that shape them.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace synth {

constexpr double TAU = 2.0 * std::numbers::pi;

inline double midi_to_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Waveforms of a phase counted in cycles; both start at zero so a note never starts on a step.
inline double sine(double phase) { return std::sin(TAU * phase); }
inline double triangle(double phase) {
  const double p = phase - std::floor(phase);
  return p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0;
}

// White noise from a fixed seed, so every render is the same.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

// A phase that follows a changing frequency without jumps.
class Phase {
 public:
  explicit Phase(double start = 0.0) : phase_(start) {}
  double advance(double hz, double rate) {
    const double now = phase_;
    phase_ += hz / rate;
    phase_ -= std::floor(phase_);
    return now;
  }

 private:
  double phase_;
};

// A struck sound: a short linear rise, then exponential decay with time constant `tau`,
// tapered to exactly zero at `length` so the tail never stops on a step.
inline double strike(double t, double tau, double length, double rise = 0.002) {
  if (t < 0.0 || t >= length) return 0.0;
  const double up = t < rise ? t / rise : 1.0;
  const double taper_start = length * 0.8;
  const double taper = t < taper_start ? 1.0 : 0.5 + 0.5 * std::cos(std::numbers::pi * (t - taper_start) / (length - taper_start));
  return up * std::exp(-t / tau) * taper;
}

// A held note: rise over `attack`, settle towards `sustain` over `decay`, hold until `held`,
// then a raised-cosine release over `release`.
inline double held_envelope(double t, double held, double attack, double decay, double sustain,
                            double release) {
  if (t < 0.0) return 0.0;
  auto level_at = [&](double u) {
    if (u < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * u / attack);
    return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < held) return level_at(t);
  if (t >= held + release) return 0.0;
  const double x = (t - held) / release;
  return level_at(held) * (0.5 + 0.5 * std::cos(std::numbers::pi * x));
}

}  // namespace synth
