#pragma once
// The game's music: the title track and one track per ending, each described in code.
#include <string_view>
#include <vector>

#include "score.h"

namespace synth {

struct TrackRecipe {
  std::string_view name;
  Song (*compose)();
};

const std::vector<TrackRecipe>& track_recipes();

// One per file.
Song main_theme();
Song cupid_ending();
Song demon_ending();
Song crash_ending();
Song fail_ending();
Song card_fail_ending();
Song true_ending();

}  // namespace synth
