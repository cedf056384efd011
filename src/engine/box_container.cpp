/*
 * Lays out children in a row or a column, one code path serving both through vertical_. The
 * minimum size adds up along the main axis and takes the largest value across it. Layout starts
 * from the same minimums, then either shares the room among expanding children or, when none
 * expands, shifts the whole group by its alignment.
 */
#include "engine/box_container.h"

#include <algorithm>

#include "engine/property_reader.h"

namespace cupid {

void BoxContainer::set_separation(double px) {
  separation_ = px;
  queue_layout();
}

void BoxContainer::set_alignment(BoxAlign align) {
  align_ = align;
  queue_layout();
}

Vec2 BoxContainer::content_minimum_size() const {
  double along = 0, across = 0;
  const auto shown = shown_children();
  for (Widget* c : shown) {
    const Vec2 m = c->minimum_size();
    along += vertical_ ? m.y : m.x;
    across = std::max(across, vertical_ ? m.x : m.y);
  }
  // Gaps lie only between shown children: three of them at the default separation of 4 add 8.
  if (!shown.empty()) along += separation_ * double(shown.size() - 1);
  return vertical_ ? Vec2{across, along} : Vec2{along, across};
}

void BoxContainer::layout_children() {
  const auto shown = shown_children();
  if (shown.empty()) return;
  const double length = vertical_ ? size().y : size().x;
  const double across = vertical_ ? size().x : size().y;
  const size_t n = shown.size();
  std::vector<double> lengths(n);
  std::vector<bool> expands(n);
  double fixed = separation_ * double(n - 1);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 m = shown[i]->minimum_size();
    lengths[i] = vertical_ ? m.y : m.x;
    expands[i] = ((vertical_ ? shown[i]->v_size_flags() : shown[i]->h_size_flags()) & SIZE_EXPAND) != 0;
    fixed += lengths[i];
  }
  // Share the spare room among the expanding children by their ratios; a child whose share
  // would fall below its minimum keeps the minimum and leaves the sharing.
  bool any_expand = std::any_of(expands.begin(), expands.end(), [](bool e) { return e; });
  if (any_expand) {
    std::vector<bool> sharing = expands;
    // A child that drops out takes its minimum from the room, so the others' shares are worked out
    // afresh; each restart removes one sharer, so the loop ends. With length 300, no separation,
    // equal ratios and minimums 200, 50 and 50, the first share of 100 is too small: that child
    // keeps 200 and the next pass gives the others 50 each.
    for (bool settled = false; !settled;) {
      settled = true;
      double room = length - separation_ * double(n - 1), ratio_sum = 0;
      for (size_t i = 0; i < n; ++i) {
        if (sharing[i]) ratio_sum += shown[i]->stretch_ratio();
        else room -= lengths[i];
      }
      // Nobody left to share, or only zero ratios: stop before dividing by zero.
      if (ratio_sum <= 0) break;
      for (size_t i = 0; i < n; ++i) {
        if (!sharing[i]) continue;
        const Vec2 m = shown[i]->minimum_size();
        const double min_len = vertical_ ? m.y : m.x;
        const double share = room * shown[i]->stretch_ratio() / ratio_sum;
        if (share < min_len) {
          lengths[i] = min_len;
          sharing[i] = false;
          settled = false;
          break;
        }
        lengths[i] = share;
      }
    }
  }
  double pos = 0;
  if (!any_expand) {
    // Children longer than the box leave no slack, so they start at 0 and run past the end.
    const double slack = std::max(0.0, length - fixed);
    pos = align_ == BoxAlign::center ? std::floor(slack / 2) : align_ == BoxAlign::end ? slack : 0;
  }
  for (size_t i = 0; i < n; ++i) {
    const Rect cell = vertical_ ? Rect{0, pos, across, lengths[i]} : Rect{pos, 0, lengths[i], across};
    fit_child(*shown[i], cell);
    pos += lengths[i] + separation_;
  }
}

bool BoxContainer::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "separation") {
    double s;
    if (in.number(v, s)) set_separation(s);
  } else if (key == "alignment") {
    int i;
    if (in.choice(v, {"begin", "center", "end"}, i)) set_alignment(BoxAlign(i));
  } else {
    return Container::set_property(key, v, in);
  }
  return true;
}

}  // namespace cupid
