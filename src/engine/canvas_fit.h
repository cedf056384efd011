#pragma once
// The scaling rule: how the design canvas maps onto a window of any size.
#include <optional>

#include "engine/geometry.h"

namespace cupid {

// Every layout and pixel constant is in these units.
inline constexpr Vec2 DESIGN_SIZE{1624, 750};
// The widest window shape filled without side bars (21:9).
inline constexpr double ULTRAWIDE_ASPECT = 21.0 / 9.0;

struct CanvasFit {
  // The logical canvas the screens lay themselves out on.
  Vec2 canvas;
  // Window pixels per canvas unit, and where the canvas's top-left corner lands.
  double scale = 1;
  Vec2 offset;
};

// Up to 21:9 the canvas keeps the design width or height and grows along the axis with
// room to spare, so the whole window is used; wider windows get a fixed 1624 x 696 canvas
// with bars at the sides. A window of no height gives nothing (nothing changes).
std::optional<CanvasFit> fit_canvas(int window_width, int window_height);

}  // namespace cupid
