#include "engine/canvas_fit.h"

#include <algorithm>
#include <cmath>

namespace cupid {

std::optional<CanvasFit> fit_canvas(int w, int h) {
  if (h <= 0 || w <= 0) return std::nullopt;
  CanvasFit fit;
  // Integer comparison, so exactly 21:9 counts as not wider.
  if (static_cast<long long>(w) * 9 > static_cast<long long>(h) * 21) {
    fit.canvas = {DESIGN_SIZE.x, std::round(DESIGN_SIZE.x / ULTRAWIDE_ASPECT)};
    fit.scale = std::min(w / fit.canvas.x, h / fit.canvas.y);
    fit.offset = {(w - fit.canvas.x * fit.scale) / 2, (h - fit.canvas.y * fit.scale) / 2};
    return fit;
  }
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
