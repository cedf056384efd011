#pragma once
// Volume conversions: the game speaks decibels, mixers take linear gains.
#include <algorithm>
#include <cmath>

namespace cupid {

// Far below hearing: a level the mixer turns into exact silence.
inline constexpr double SILENT_DB = -120.0;

// A volume in percent (100 = unchanged) as a level in decibels; 0 % is silent.
inline double percent_to_db(int percent) {
  if (percent <= 0) return SILENT_DB;
  return std::max(SILENT_DB, 20.0 * std::log10(std::min(percent, 100) / 100.0));
}

inline double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }

// A gain on a mixer's integer scale 0..full (SDL_mixer's is 0..128).
inline int db_to_mixer_volume(double db, int full) {
  const long v = std::lround(db_to_gain(db) * full);
  return static_cast<int>(std::clamp<long>(v, 0, full));
}

}  // namespace cupid
