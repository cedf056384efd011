#pragma once
// Measuring and setting levels, in dBFS, the way sox's `stats` reports them.
#include <vector>

#include "sound.h"

namespace synth {

double peak_db(const std::vector<const Mono*>& channels);
double rms_db(const std::vector<const Mono*>& channels);
// The loudest 50 ms window (sox's "RMS Pk").
double loudest_window_db(const std::vector<const Mono*>& channels);

// Multiplies every sample by the gain for `db`.
void apply_gain_db(const std::vector<Mono*>& channels, double db);

// Raised-cosine fades at both ends, so a sound always starts and stops at silence.
void fade_edges(Mono& sound, double in_seconds, double out_seconds);

// Brings the loudest window to `window_db`, or less when the peak would pass `peak_cap_db`.
void level_to_window(const std::vector<Mono*>& channels, double window_db, double peak_cap_db);
// Brings the overall level to `rms_target_db`, or less when the peak would pass `peak_cap_db`.
void level_to_rms(const std::vector<Mono*>& channels, double rms_target_db, double peak_cap_db);

}  // namespace synth
