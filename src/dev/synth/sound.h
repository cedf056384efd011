#pragma once
// Sample buffers of the synthesizer: 32-bit float, one fixed rate.
#include <cstddef>
#include <vector>

namespace synth {

constexpr int SAMPLE_RATE = 44100;

using Mono = std::vector<float>;

struct Stereo {
  Mono left;
  Mono right;
  explicit Stereo(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  size_t frames() const { return left.size(); }
};

inline size_t frames_for(double seconds) { return static_cast<size_t>(seconds * SAMPLE_RATE + 0.5); }
inline double seconds_of(size_t frame) { return static_cast<double>(frame) / SAMPLE_RATE; }

// A sound `seconds` long, sample by sample from `at(t)` with t in seconds.
template <typename Sample>
Mono render(double seconds, Sample&& at) {
  Mono out(frames_for(seconds));
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(at(seconds_of(i)));
  return out;
}

// Adds `sound` times `gain` into `into`, starting at frame `at`, growing `into` as needed.
void mix_into(Mono& into, const Mono& sound, size_t at, float gain = 1.0f);

}  // namespace synth
