#pragma once
// The representative states of every screen and overlay that the layout test looks at.
#include <functional>
#include <string>
#include <vector>

#include "layout/layout_rig.h"

namespace cupid::testing {

struct LayoutState {
  std::string name;
  // Drives the rig into the state through the real screens.
  std::function<void(LayoutRig&)> build;
  // The class of what the player faces in it: the topmost overlay, else the screen.
  std::string shows;
  // The game screen is up and its live events must each have a tag.
  bool has_tags = false;
};

const std::vector<LayoutState>& layout_states();

// The town at its fullest: a full roster with the longest names and jobs, a dozen cards in
// hand, eight live events with the longest titles (a three-slot one among them) and a long log.
void crowd_the_town(Game& game);

}  // namespace cupid::testing
