#pragma once
// A push button that tells a tap from a press-and-hold: every card of the hand is one (a tap
// assigns or removes the card, a hold opens its details). Listen to short_pressed and
// long_pressed only; the inherited `pressed` carries no meaning here.
#include <memory>

#include "engine/button.h"

namespace cupid {

class Tween;

class LongPressButton : public Button {
 public:
  static constexpr const char* CLASS_NAME = "LongPressButton";
  // Seconds held still that make a press a hold.
  static constexpr double HOLD_TIME = 0.45;
  // Pixels the pointer may move from where it went down and still count as held still.
  static constexpr double DRAG_SLOP = 12.0;

  LongPressButton();
  ~LongPressButton() override;
  std::string_view class_name() const override { return CLASS_NAME; }

  // Sent once for a tap, on release.
  Signal<> short_pressed;
  // Sent once for a hold, while the pointer is still down.
  Signal<> long_pressed;

  // Whether a press that began on the button is still down.
  bool is_pressing() const { return pressing_; }

 protected:
  void on_pointer(PointerEvent& event) override;

 private:
  void begin_press(Vec2 at);
  void end_press();
  void hold_elapsed(int token);
  bool is_leaving() const;
  // Voids the pending hold: a timer that remembers an older token does nothing.
  void void_pending_hold();

  // Bumped on every press, release and cancellation.
  int press_token_ = 0;
  bool long_fired_ = false;
  bool dragged_ = false;
  bool pressing_ = false;
  Vec2 press_at_;
  std::shared_ptr<Tween> hold_timer_;
  Connection leaving_;
};

}  // namespace cupid
