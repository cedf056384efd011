/*
 * Raises a button's minimum size until it holds each visible child stretched between all four
 * edges.
 */
#include "ui/slot_box.h"

#include <algorithm>

namespace cupid {

Vec2 SlotBox::content_minimum_size() const {
  Vec2 need = Button::content_minimum_size();
  for (const auto& c : children()) {
    const double* a = c->anchors();
    if (!c->visible() || a[0] != 0 || a[1] != 0 || a[2] != 1 || a[3] != 1) continue;
    const double* o = c->offsets();
    const Vec2 m = c->minimum_size();
    // Far offsets are negative when inset: a child 80 wide with offsets 6 and -6 needs 92.
    need = {std::max(need.x, m.x + o[0] - o[2]), std::max(need.y, m.y + o[1] - o[3])};
  }
  return need;
}

}  // namespace cupid
