#include "ui/tag_placement.h"

#include <algorithm>

namespace cupid {

Rect TagPlacement::safe_rect(Vec2 screen, double hand_top) {
  if (screen.x < UNLAID || screen.y < UNLAID) screen = DESIGN_SIZE;
  double hand = screen.y - HAND_RESERVE;
  if (hand_top >= 0) hand = std::min(hand, hand_top - HAND_GAP);
  const double h = std::max(std::min(screen.y - BOTTOM_RESERVE, hand - ABOVE_HAND), MIN_H);
  const double w = std::max(screen.x - RIGHT_RESERVE, MIN_W);
  return {LEFT, TOP, w, h};
}

bool TagPlacement::overlaps(const Rect& a, const Rect& b) {
  const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0;
}

namespace {

bool clear_of(const Rect& r, const std::vector<Rect>& placed) {
  return std::none_of(placed.begin(), placed.end(), [&](const Rect& p) { return TagPlacement::overlaps(r, p); });
}

// Uniform in [lo, hi], whole pixels; a range turned inside out collapses onto lo.
double draw(Rng& rng, double lo, double hi) {
  if (hi <= lo) return lo;
  return lo + rng.randf() * (hi - lo);
}

}  // namespace

Vec2 TagPlacement::random_pos(const Rect& safe, const std::vector<Rect>& placed, Rng& rng) {
  const double right = safe.x + safe.w;
  const double bottom = safe.y + safe.h;
  for (int i = 0; i < TRIES; ++i) {
    const Vec2 at{draw(rng, safe.x, right - TAG_SIZE.x), draw(rng, safe.y, bottom - TAG_SIZE.y)};
    const Rect grown{at.x - MARGIN, at.y - MARGIN, TAG_SIZE.x + 2 * MARGIN, TAG_SIZE.y + 2 * MARGIN};
    if (clear_of(grown, placed)) return at;
  }
  for (double x = safe.x; x + TAG_SIZE.x <= right; x += TAG_SIZE.x + MARGIN) {
    for (double y = safe.y; y + TAG_SIZE.y <= bottom; y += TAG_SIZE.y + GRID_ROW_GAP) {
      if (clear_of({x, y, TAG_SIZE.x, TAG_SIZE.y}, placed)) return {x, y};
    }
  }
  return safe.position();
}

}  // namespace cupid
