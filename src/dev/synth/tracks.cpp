/*
 * Holds the table pairing each track's name with the function that composes it, built on the first
 * call and returned by reference from then on.
 */
#include "tracks.h"

namespace synth {

const std::vector<TrackRecipe>& track_recipes() {
  static const std::vector<TrackRecipe> recipes{
      {"main", main_theme},           {"card_fail_ending", card_fail_ending},
      {"true_ending", true_ending},   {"crash_ending", crash_ending},
      {"demon_ending", demon_ending}, {"cupid_ending", cupid_ending},
      {"fail_ending", fail_ending}};
  return recipes;
}

}  // namespace synth
