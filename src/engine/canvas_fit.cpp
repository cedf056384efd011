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
  fit.scale = std::min(w / DESIGN_SIZE.x, h / DESIGN_SIZE.y);
  fit.canvas = {w / fit.scale, h / fit.scale};
  return fit;
}

}  // namespace cupid
