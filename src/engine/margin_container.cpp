/*
 * Insets the shown children by four margins, which are added to the minimum size and taken off
 * again when the children are placed.
 */
#include "engine/margin_container.h"

#include <algorithm>
#include <cmath>

#include "engine/property_reader.h"

namespace cupid {

// Children share one area, so each axis takes its own largest value: 10x40 and 30x20 with margins
// of 5 need 40x50.
Vec2 inset_minimum_size(const std::vector<Widget*>& children, const Edges& m) {
  Vec2 out;
  for (Widget* c : children) {
    const Vec2 s = c->minimum_size();
    out = {std::max(out.x, s.x), std::max(out.y, s.y)};
  }
  return {out.x + m.left + m.right, out.y + m.top + m.bottom};
}

void MarginContainer::set_margins(const Edges& m) {
  // Far beyond any screen; keeps sums and differences of margins well inside the numbers.
  static constexpr double LIMIT = 100000;
  // clamp would let a NaN through, so it becomes 0 first. Negative margins are kept and let
  // children reach past the edges.
  auto bounded = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, -LIMIT, LIMIT); };
  margins_ = Edges{bounded(m.left), bounded(m.top), bounded(m.right), bounded(m.bottom)};
  queue_layout();
}

Vec2 MarginContainer::content_minimum_size() const { return inset_minimum_size(shown_children(), margins_); }

void MarginContainer::layout_children() {
  const Rect inner = Rect{0, 0, size().x, size().y}.grown(-margins_.left, -margins_.top, -margins_.right, -margins_.bottom);
  for (Widget* c : shown_children()) fit_child(*c, inner);
}

bool MarginContainer::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "margins") {
    Edges e;
    if (in.edges(v, e)) set_margins(e);
    return true;
  }
  return Container::set_property(key, v, in);
}

}  // namespace cupid
