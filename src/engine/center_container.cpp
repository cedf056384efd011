/*
 * Centres every shown child at its minimum size, one over another, with positions rounded down to
 * whole units; the widest and the tallest child set the container's minimum.
 */
#include "engine/center_container.h"

#include <algorithm>
#include <cmath>

namespace cupid {

Vec2 CenterContainer::content_minimum_size() const {
  Vec2 out;
  for (Widget* c : shown_children()) {
    const Vec2 s = c->minimum_size();
    out = {std::max(out.x, s.x), std::max(out.y, s.y)};
  }
  return out;
}

void CenterContainer::layout_children() {
  for (Widget* c : shown_children()) {
    const Vec2 m = c->minimum_size();
    place(*c, {std::floor((size().x - m.x) / 2), std::floor((size().y - m.y) / 2), m.x, m.y});
  }
}

}  // namespace cupid
