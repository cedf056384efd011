#pragma once
// The balance counts that drive a loop or an allocation, and the ranges they are held to:
// a designer's 2000000000 must not freeze the day or fill the memory.
#include <string_view>

#include "platform/value.h"

namespace cupid {

struct CountBound {
  std::string_view path;  // dotted path into balance.json; a list has each entry held
  int low;
  int high;
};

// The bounded counts (config/README.md lists them for designers).
inline constexpr CountBound COUNT_BOUNDS[] = {
    {"total_days", 1, 365},                // days of a run: the run loop
    {"ap_per_day", 0, 12},                 // one HUD icon per point
    {"random_rolls", 0, 20},               // random events rolled per day
    {"idle_random_rolls", 0, 20},          // the same on an idle day
    {"pv_chain_boost_multiplier", 0, 10},  // draw entries per boosted definition
    {"night_boost_min_events", 0, 20},     // spawns the night quota may force
};

// Holds each bounded count of balance inside its range; every key that had a value outside
// gets one developer-log warning naming `file` and the key.
void clamp_balance_counts(Value& balance, std::string_view file);

}  // namespace cupid
