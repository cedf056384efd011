#pragma once
// Synthetic pointer input for driving widgets in a headless tree.
#include "engine/pointer_event.h"

namespace cupid::testing {

inline PointerEvent pointer(PointerKind kind, Vec2 at, int button) {
  PointerEvent e;
  e.kind = kind;
  e.button = button;
  e.position = at;
  return e;
}
inline PointerEvent press_at(Vec2 at, int button = BUTTON_LEFT) { return pointer(PointerKind::press, at, button); }
inline PointerEvent release_at(Vec2 at, int button = BUTTON_LEFT) {
  return pointer(PointerKind::release, at, button);
}
inline PointerEvent move_to(Vec2 at) { return pointer(PointerKind::motion, at, BUTTON_NONE); }

}  // namespace cupid::testing
