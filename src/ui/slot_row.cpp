/*
 * Lays the shown children in one centred line at a common width, which shrinks when the row is too
 * narrow. Both setters queue a layout, which asks box_width_for for the width.
 */
#include "ui/slot_row.h"

#include <algorithm>
#include <cmath>

#include "engine/property_reader.h"

namespace cupid {

void SlotRow::set_separation(double px) {
  separation_ = px;
  queue_layout();
}

void SlotRow::set_box_width(double px) {
  box_width_ = px;
  queue_layout();
}

double SlotRow::box_width_for(int boxes) const {
  if (boxes <= 0) return box_width_;
  // With 400 px, separation 12 and box width 118, three boxes have a share of 125 and stay at 118;
  // four get (400 - 36) / 4 = 91.
  const double share = (size().x - separation_ * (boxes - 1)) / boxes;
  return std::max(0.0, std::min(box_width_, std::floor(share)));
}

Vec2 SlotRow::content_minimum_size() const {
  // The row takes any width; its height is the tallest box's at the width it gets.
  double height = 0;
  for (Widget* c : shown_children()) height = std::max(height, c->minimum_size().y);
  return {0, height};
}

void SlotRow::layout_children() {
  const auto shown = shown_children();
  if (shown.empty()) return;
  const int n = static_cast<int>(shown.size());
  const double width = box_width_for(n);
  const double used = width * n + separation_ * (n - 1);
  // Three boxes of 118 use 378 of 400, so the first starts at 11; an overfull row starts at 0.
  double x = std::floor(std::max(0.0, size().x - used) / 2);
  for (Widget* c : shown) {
    fit_child(*c, {x, 0, width, size().y});
    x += width + separation_;
  }
}

bool SlotRow::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  double px;
  if (key == "separation") {
    if (in.number(v, px)) set_separation(px);
  } else if (key == "box_width") {
    if (in.number(v, px)) set_box_width(px);
  } else {
    return Container::set_property(key, v, in);
  }
  return true;
}

}  // namespace cupid
