#include "engine/scroll_container.h"

#include <algorithm>

#include "engine/property_reader.h"

namespace cupid {

namespace {
// Pixels a finger moves before a press on the list becomes a drag of the list.
constexpr double DRAG_THRESHOLD = 10;
// Pixels per wheel step.
constexpr double WHEEL_STEP = 60;
}  // namespace

ScrollContainer::ScrollContainer() {
  set_clip_contents(true);
  set_mouse_filter(MouseFilter::stop);
}

Vec2 ScrollContainer::content_size() const {
  Vec2 out;
  for (Widget* c : shown_children()) {
    const Vec2 m = c->minimum_size();
    out = {std::max(out.x, m.x), std::max(out.y, m.y)};
  }
  return out;
}

Vec2 ScrollContainer::content_minimum_size() const {
  // Along a scrolling axis the content can be any size; across it, it must fit.
  const Vec2 c = content_size();
  return {horizontal_ ? 0 : c.x, vertical_ ? 0 : c.y};
}

Vec2 ScrollContainer::max_scroll() const {
  const Vec2 c = content_size();
  return {horizontal_ ? std::max(0.0, c.x - size().x) : 0, vertical_ ? std::max(0.0, c.y - size().y) : 0};
}

void ScrollContainer::set_scroll(Vec2 offset) {
  const Vec2 limit = max_scroll();
  const Vec2 clamped{std::clamp(offset.x, 0.0, limit.x), std::clamp(offset.y, 0.0, limit.y)};
  if (clamped == scroll_) return;
  scroll_ = clamped;
  place_content();
  // The content's own children may need their places again if its size changed.
  queue_layout();
  notify_if_moved();
}

void ScrollContainer::set_horizontal_enabled(bool enabled) {
  horizontal_ = enabled;
  queue_layout();
}

void ScrollContainer::set_vertical_enabled(bool enabled) {
  vertical_ = enabled;
  queue_layout();
}

void ScrollContainer::layout_children() {
  // Content may have shrunk or the viewport grown: keep the offset within reach.
  const Vec2 limit = max_scroll();
  scroll_ = {std::min(scroll_.x, limit.x), std::min(scroll_.y, limit.y)};
  place_content();
  notify_if_moved();
}

void ScrollContainer::place_content() {
  const Vec2 c = content_size();
  const Vec2 inner{horizontal_ ? std::max(c.x, size().x) : size().x, vertical_ ? std::max(c.y, size().y) : size().y};
  for (Widget* child : shown_children()) fit_child(*child, {-scroll_.x, -scroll_.y, inner.x, inner.y});
}

void ScrollContainer::notify_if_moved() {
  const Vec2 c = content_size();
  if (scroll_ == notified_scroll_ && c == notified_content_ && size() == notified_view_) return;
  notified_scroll_ = scroll_;
  notified_content_ = c;
  notified_view_ = size();
  view_changed.emit();
}

void ScrollContainer::on_pointer(PointerEvent& e) {
  switch (e.kind) {
    case PointerKind::wheel: {
      // Sideways turns are positive to the right, upward turns positive away from the user.
      // A row that only scrolls sideways takes the ordinary wheel as sideways too: down is right.
      const Vec2 turn = horizontal_ && !vertical_ ? Vec2{e.wheel.x - e.wheel.y, 0} : Vec2{e.wheel.x, -e.wheel.y};
      const Vec2 step = wheel_step();
      set_scroll(scroll_ + Vec2{turn.x * step.x, turn.y * step.y});
      e.accept();
      break;
    }
    case PointerKind::press:
      if (e.button != BUTTON_LEFT) break;
      pressing_ = true;
      dragging_ = false;
      press_at_ = e.position;
      scroll_at_press_ = scroll_;
      break;
    case PointerKind::motion:
      if (!pressing_) break;
      if (!dragging_ && (e.position - press_at_).length() > DRAG_THRESHOLD) dragging_ = true;
      if (dragging_) {
        set_scroll(scroll_at_press_ - (e.position - press_at_));
        e.accept();
      }
      break;
    case PointerKind::release:
      if (e.button != BUTTON_LEFT) break;
      if (dragging_) e.accept();
      pressing_ = dragging_ = false;
      break;
  }
}

Vec2 ScrollContainer::wheel_step() const {
  const Vec2 fixed{WHEEL_STEP, WHEEL_STEP};
  const std::vector<Widget*> shown = shown_children();
  if (!wheel_by_row_ || shown.empty()) return fixed;
  // The rows are the children of the first widget below the wrappers (margins, panels)
  // that holds more than one.
  const Widget* list = shown.front();
  for (;;) {
    const Widget* only = nullptr;
    int count = 0;
    for (const auto& c : list->children()) {
      if (!c->visible()) continue;
      ++count;
      only = c.get();
    }
    if (count != 1) break;
    list = only;
  }
  int rows = 0;
  for (const auto& c : list->children()) rows += c->visible() ? 1 : 0;
  if (rows == 0) return fixed;
  // One notch moves about one row, but never more than half a view, so nothing is skipped.
  const Vec2 row = list->minimum_size() * (1.0 / rows);
  const Vec2 half = size() * 0.5;
  return {std::max(WHEEL_STEP, std::min(row.x, half.x)), std::max(WHEEL_STEP, std::min(row.y, half.y))};
}

bool ScrollContainer::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  bool b;
  if (key == "wheel_by_row") {
    if (in.flag(v, b)) wheel_by_row_ = b;
  } else if (key == "horizontal") {
    if (in.flag(v, b)) set_horizontal_enabled(b);
  } else if (key == "vertical") {
    if (in.flag(v, b)) set_vertical_enabled(b);
  } else {
    return Container::set_property(key, v, in);
  }
  return true;
}

}  // namespace cupid
