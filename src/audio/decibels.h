#pragma once
// Volume conversions: the game speaks decibels, mixers take linear gains.
#include <algorithm>
#include <cmath>

namespace cupid {

inline double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }

// A gain on a mixer's integer scale 0..full (SDL_mixer's is 0..128).
inline int db_to_mixer_volume(double db, int full) {
  const long v = std::lround(db_to_gain(db) * full);
  return static_cast<int>(std::clamp<long>(v, 0, full));
}

}  // namespace cupid
