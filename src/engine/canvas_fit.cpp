#include "engine/canvas_fit.h"

namespace cupid {

std::optional<CanvasFit> fit_canvas(int w, int h) {
  if (h <= 0 || w <= 0) return std::nullopt;
  CanvasFit fit;
  // The design size fits whole; the axis with room to spare grows (computed without the
  // rounding of a division by the scale, so the fixed axis stays exact).
  if (w * DESIGN_SIZE.y <= h * DESIGN_SIZE.x) {
    fit.scale = w / DESIGN_SIZE.x;
    fit.canvas = {DESIGN_SIZE.x, h * DESIGN_SIZE.x / w};
  } else {
    fit.scale = h / DESIGN_SIZE.y;
    fit.canvas = {w * DESIGN_SIZE.y / h, DESIGN_SIZE.y};
  }
  return fit;
}

}  // namespace cupid
