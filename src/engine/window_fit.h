#pragma once
// Where a desktop window goes: whole on the usable desktop (what panels and docks leave free),
// its frame included, centred or where it was asked to stand. Pure arithmetic on window
// points, so it is tested without a window manager.
#include <optional>

namespace cupid {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowRect&) const = default;
};

// What the window manager's frame adds around the client area on each side.
struct FrameBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const FrameBorders&) const = default;
};

struct WindowWish {
  // The client area the window would like.
  int w = 0, h = 0;
  // Its top-left corner; none: centred.
  std::optional<int> x, y;
  // The smallest client area the program would allow.
  int min_w = 0, min_h = 0;
};

struct WindowPlacement {
  // The client area: its frame lies wholly on the usable desktop.
  WindowRect client;
  // The minimum size to set: the program's, unless the desktop is smaller than that.
  int min_w = 0, min_h = 0;
  bool operator==(const WindowPlacement&) const = default;
};

WindowPlacement fit_window(const WindowRect& usable, const FrameBorders& frame, const WindowWish& wish);

}  // namespace cupid
