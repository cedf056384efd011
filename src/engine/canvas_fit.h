#pragma once
// The scaling rule: how the design canvas maps onto a window of any size.
#include <optional>

#include "engine/geometry.h"

namespace cupid {

// Every layout and pixel constant is in these units.
inline constexpr Vec2 DESIGN_SIZE{1624, 750};

struct CanvasFit {
  // The logical canvas the screens lay themselves out on.
  Vec2 canvas;
  // Window pixels per canvas unit, and where the canvas's top-left corner lands.
  double scale = 1;
  Vec2 offset;
};

// The canvas keeps the design width or height and grows along the axis with room to spare,
// so the whole window is used at any shape, ultrawide screens too: no bars. A window of no
// height gives nothing (nothing changes).
std::optional<CanvasFit> fit_canvas(int window_width, int window_height);

}  // namespace cupid
