#include "tracks.h"

namespace synth {

const std::vector<TrackRecipe>& track_recipes() {
  static const std::vector<TrackRecipe> recipes{{"main", main_theme}};
  return recipes;
}

}  // namespace synth
