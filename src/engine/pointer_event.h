#pragma once
// One pointer input (mouse or touch) in canvas coordinates, handed up the widget chain.
#include "engine/geometry.h"

namespace cupid {

enum class PointerKind { press, release, motion, wheel };

// Mouse buttons as SDL numbers them; a touch counts as the left button.
enum PointerButton { BUTTON_NONE = 0, BUTTON_LEFT = 1, BUTTON_MIDDLE = 2, BUTTON_RIGHT = 3 };

struct PointerEvent {
  PointerKind kind = PointerKind::motion;
  int button = BUTTON_NONE;
  bool touch = false;
  // Where the pointer is, on the canvas and in the receiving widget's own coordinates.
  Vec2 position;
  Vec2 local;
  // Wheel steps, positive away from the user (scrolls up).
  Vec2 wheel;
  // Set by a handler that has dealt with the event; it then goes no further up.
  bool accepted = false;

  bool is_press(int b = BUTTON_LEFT) const { return kind == PointerKind::press && button == b; }
  bool is_release(int b = BUTTON_LEFT) const { return kind == PointerKind::release && button == b; }
  void accept() { accepted = true; }
};

}  // namespace cupid
