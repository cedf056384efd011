#pragma once
// Waits, a frame at a time, for what is still transparent to be painted ahead by the
// compositor, so it can be revealed by a frame that only composes. Ready once a render since
// start() left nothing unpainted; with no renders at all (no window) after two frames; at the
// latest after MAX_FRAMES, whatever is left then being painted when it shows.
#include "engine/scene_tree.h"

namespace cupid {

class PaintWait {
 public:
  static constexpr int MAX_FRAMES = 30;

  void start(const SceneTree& tree) {
    renders_ = tree.renders();
    frames_ = 0;
  }
  // Asked once a frame, before that frame's render.
  bool ready(const SceneTree& tree) {
    ++frames_;
    // A start between two frames is first rendered at the end of the next one.
    if (tree.renders() == renders_) return frames_ >= 2;
    return !tree.paints_left() || frames_ >= MAX_FRAMES;
  }

 private:
  long renders_ = 0;
  int frames_ = 0;
};

}  // namespace cupid
