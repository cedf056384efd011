#include "ui/long_press_button.h"

#include "engine/scene_tree.h"
#include "engine/tween.h"

namespace cupid {

LongPressButton::LongPressButton() {
  // Presses and motion also reach the parents, so a scrolling hand still drags under a
  // finger that rests on a card; so do releases, or the hand would not know its drag ended.
  set_mouse_filter(MouseFilter::pass);
  // A button taken off the screen before its hold ran out must not report one.
  leaving_ = tree_exiting.connect([this] {
    pressing_ = false;
    void_pending_hold();
  });
}

LongPressButton::~LongPressButton() {
  if (hold_timer_) hold_timer_->kill();
}

void LongPressButton::on_pointer(PointerEvent& e) {
  // Keeps the ordinary held look; its own press notification is not used.
  Button::on_pointer(e);
  if (disabled()) return;
  if (e.is_press()) {
    begin_press(e.local);
  } else if (e.is_release()) {
    end_press();
  } else if (e.kind == PointerKind::motion && pressing_ && !dragged_) {
    if ((e.local - press_at_).length() > DRAG_SLOP) {
      dragged_ = true;
      void_pending_hold();
    }
  }
}

void LongPressButton::begin_press(Vec2 at) {
  long_fired_ = false;
  dragged_ = false;
  pressing_ = true;
  press_at_ = at;
  void_pending_hold();
  if (!tree()) return;
  const int token = press_token_;
  hold_timer_ = tree()->call_after(HOLD_TIME, this, [this, token] { hold_elapsed(token); });
}

void LongPressButton::end_press() {
  const bool was_pressing = pressing_;
  pressing_ = false;
  void_pending_hold();
  if (!was_pressing || long_fired_ || dragged_) return;
  short_pressed.emit();
}

void LongPressButton::hold_elapsed(int token) {
  hold_timer_.reset();
  if (token != press_token_ || long_fired_ || dragged_ || is_leaving()) return;
  long_fired_ = true;
  long_pressed.emit();
}

bool LongPressButton::is_leaving() const {
  // Removal happens at the end of the frame, after timers ran; the button or one of its
  // ancestors may already be on its way out.
  for (const Widget* w = this; w; w = w->parent()) {
    if (w->is_queued_for_deletion()) return true;
  }
  return false;
}

void LongPressButton::void_pending_hold() {
  ++press_token_;
  if (hold_timer_) {
    hold_timer_->kill();
    hold_timer_.reset();
  }
}

}  // namespace cupid
