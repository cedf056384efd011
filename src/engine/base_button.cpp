/*
 * Turns pointer input and keyboard choice into a button's state and signals; held_ links a press
 * to the release that completes it.
 */
#include "engine/base_button.h"

#include "engine/property_reader.h"

namespace cupid {

ButtonState BaseButton::state() const {
  if (disabled_) return ButtonState::disabled;
  if (!hovered()) return key_focus_ ? ButtonState::hover : ButtonState::normal;
  return held_ ? ButtonState::pressed : ButtonState::hover;
}

void BaseButton::set_disabled(bool disabled) {
  if (disabled == disabled_) return;
  disabled_ = disabled;
  // Drops a press in progress: its release then emits nothing, even if the button is enabled again
  // first.
  held_ = false;
  queue_repaint();
}

void BaseButton::press() {
  if (!disabled_) pressed.emit();
}

void BaseButton::set_key_focus(bool focused) {
  if (focused == key_focus_) return;
  key_focus_ = focused;
  queue_repaint();
}

void BaseButton::on_pointer(PointerEvent& e) {
  if (disabled_) return;
  if (e.is_press()) {
    held_ = true;
    queue_repaint();
    button_down.emit();
    return;
  }
  if (e.is_release() && held_) {
    held_ = false;
    queue_repaint();
    const bool inside = Rect{0, 0, size().x, size().y}.contains(e.local);
    // A button_up handler may destroy this widget, so inside is worked out beforehand and the
    // expired token keeps pressed from being touched afterwards.
    auto alive = lifetime();
    button_up.emit();
    if (inside && !alive.expired()) pressed.emit();
  }
}

bool BaseButton::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "disabled") {
    bool b;
    if (in.flag(v, b)) set_disabled(b);
    return true;
  }
  return Widget::set_property(key, v, in);
}

}  // namespace cupid
