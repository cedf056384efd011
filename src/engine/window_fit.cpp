#include "engine/window_fit.h"

#include <algorithm>

namespace cupid {

namespace {

// The start of a span of `size` inside [lo, lo + room): where it was asked to be, pulled back
// inside; centred when it was not asked.
int place_along(int lo, int room, int size, std::optional<int> wanted) {
  const int hi = lo + room - size;
  if (!wanted) return lo + (room - size) / 2;
  return std::clamp(*wanted, lo, std::max(lo, hi));
}

}  // namespace

WindowPlacement fit_window(const WindowRect& usable, const FrameBorders& frame, const WindowWish& wish) {
  // Room for the client area once the frame has its share; at least a point each way.
  const int room_w = std::max(1, usable.w - frame.left - frame.right);
  const int room_h = std::max(1, usable.h - frame.top - frame.bottom);
  WindowPlacement out;
  out.min_w = std::clamp(wish.min_w, 1, room_w);
  out.min_h = std::clamp(wish.min_h, 1, room_h);
  out.client.w = std::clamp(wish.w > 0 ? wish.w : room_w, out.min_w, room_w);
  out.client.h = std::clamp(wish.h > 0 ? wish.h : room_h, out.min_h, room_h);
  out.client.x = place_along(usable.x + frame.left, room_w, out.client.w, wish.x);
  out.client.y = place_along(usable.y + frame.top, room_h, out.client.h, wish.y);
  return out;
}

}  // namespace cupid
