#pragma once
// The game's nine sound clips, each described in code.
#include <string_view>
#include <vector>

#include "sound.h"

namespace synth {

struct ClipRecipe {
  std::string_view name;
  Mono (*render)();
};

// In the game's clip order.
const std::vector<ClipRecipe>& clip_recipes();

}  // namespace synth
