#pragma once
// Geometric checks of a laid-out tree, as a player would see it: what is shown lies inside the
// canvas (or its scroll area), no text is cut, too small or broken inside a word, and every pressable widget takes
// the presses at its centre.
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace cupid {
class SceneTree;
class Widget;
}  // namespace cupid

namespace cupid::testing {

struct LayoutFault {
  std::string check;  // "outside", "text cut", "text clipped", "text small", "word broken", "hit", "tags"
  std::string path;   // widget names from the screen down
  std::string detail; // the numbers
};

// The names from below the shell down to the widget ("GameScreen/HandBar/HandBox/CharCard_a").
std::string widget_path(const Widget& w);

// Every fault in the visible tree. Pressable widgets are hit-tested only inside input_root
// (the topmost overlay or the screen: what the player can press now).
std::vector<LayoutFault> probe_layout(SceneTree& tree, const Widget* input_root);

// Tags must not overlap one another; each is named by its event.
struct TagBox {
  std::string event;
  const Widget* tag = nullptr;  // nullptr: the live event has no tag
};
std::vector<LayoutFault> probe_tags(const std::vector<TagBox>& tags);

}  // namespace cupid::testing
