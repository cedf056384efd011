/*
 * Wraps children into lines, with arrange() serving both measuring and placing, so that for the
 * same width the reported height and the real layout break at the same points.
 */
#include "engine/flow_container.h"

#include <algorithm>

#include "engine/property_reader.h"

namespace cupid {

void FlowContainer::set_separation(double h, double v) {
  h_sep_ = h;
  v_sep_ = v;
  queue_layout();
}

double FlowContainer::arrange(double width, bool place_children) {
  double x = 0, y = 0, line_height = 0;
  std::vector<std::pair<Widget*, double>> line;  // child, its x
  // Placing waits until a line is complete, because each cell takes the height of the tallest
  // child in that line.
  auto finish_line = [&] {
    if (place_children) {
      for (auto [c, cx] : line) {
        const Vec2 m = c->minimum_size();
        fit_child(*c, {cx, y, m.x, line_height});
      }
    }
    line.clear();
  };
  for (Widget* c : shown_children()) {
    const Vec2 m = c->minimum_size();
    // A line's first child is accepted even when too wide, so no line stays empty. At width 100
    // with gaps of 4, the third of three children 40 wide would reach 88 + 40 = 128 and wraps.
    if (!line.empty() && x + m.x > width) {
      finish_line();
      y += line_height + v_sep_;
      x = 0;
      line_height = 0;
    }
    line.emplace_back(c, x);
    x += m.x + h_sep_;
    line_height = std::max(line_height, m.y);
  }
  finish_line();
  return y + line_height;
}

Vec2 FlowContainer::content_minimum_size() const {
  double widest = 0;
  for (Widget* c : shown_children()) widest = std::max(widest, c->minimum_size().x);
  const double width = std::max(size().x, widest);
  // With false, arrange() changes no member, which is what lets this const method call it.
  return {widest, const_cast<FlowContainer*>(this)->arrange(width, false)};
}

void FlowContainer::layout_children() { arrange(size().x, true); }

bool FlowContainer::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  double h = h_sep_, vs = v_sep_;
  if (read_separation(key, v, in, h, vs)) {
    set_separation(h, vs);
  } else {
    return Container::set_property(key, v, in);
  }
  return true;
}

}  // namespace cupid
