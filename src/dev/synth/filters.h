#pragma once
// Small filters and room effects that soften raw voices and give them a space.
#include <array>
#include <vector>

#include "sound.h"

namespace synth {

// First-order low-pass; cheap warmth for triangles and noise.
class LowPass {
 public:
  explicit LowPass(double cutoff_hz);
  float process(float x);
  void set_cutoff(double cutoff_hz);

 private:
  double a_ = 0.0;
  double y_ = 0.0;
};

// First-order high-pass; takes the rumble out of noise.
class HighPass {
 public:
  explicit HighPass(double cutoff_hz);
  float process(float x);

 private:
  double a_ = 0.0;
  double x1_ = 0.0;
  double y_ = 0.0;
};

// Two-pole band-pass (constant peak gain) for rustles, swishes and snaps.
class BandPass {
 public:
  BandPass(double centre_hz, double q);
  void set(double centre_hz, double q);
  float process(float x);

 private:
  double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A small stereo room: parallel combs into series all-passes per side, damped.
class Room {
 public:
  explicit Room(double size = 0.8, double damping = 0.35);
  // Reads a mono send, writes the wet stereo pair.
  void process(float in, float& left, float& right);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
  };
  std::array<Comb, 6> combs_[2];
  std::array<AllPass, 3> passes_[2];
  float feedback_;
  float damping_;
};

// A feedback echo of one fixed delay, for bells that should ring on.
class Echo {
 public:
  Echo(double delay_seconds, double feedback);
  float process(float in);

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
  float feedback_;
};

}  // namespace synth
