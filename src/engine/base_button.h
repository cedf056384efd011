#pragma once
// What every pressable widget shares: normal, hovered, held and disabled states, and a press
// that counts when the primary button is released over the widget. With the pass filter the
// button's input also reaches its parents (a list can be dragged by a finger on a card).
#include "engine/widget.h"

namespace cupid {

enum class ButtonState { normal, hover, pressed, disabled };

class BaseButton : public Widget {
 public:
  BaseButton() = default;
  std::string_view class_name() const override { return "BaseButton"; }

  ButtonState state() const;
  bool is_held() const { return held_; }
  bool disabled() const { return disabled_; }
  void set_disabled(bool disabled);
  // Pressed from the keyboard: as a click would, without the pointer.
  void press();
  // Chosen by the keyboard: drawn as hovered until the choice moves on.
  void set_key_focus(bool focused);
  bool has_key_focus() const { return key_focus_; }

  // A press (down and up over the button).
  Signal<> pressed;
  // The primary button went down on it, and came up again (wherever).
  Signal<> button_down;
  Signal<> button_up;

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  void on_pointer(PointerEvent& event) override;
  void on_hover_changed() override { queue_repaint(); }

 private:
  bool held_ = false;
  bool disabled_ = false;
  bool key_focus_ = false;
};

}  // namespace cupid
