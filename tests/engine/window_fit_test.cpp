// A desktop window's frame stays on the usable desktop, whatever size and place it asks for.
#include <gtest/gtest.h>

#include "engine/window_fit.h"

namespace cupid {
namespace {

// A title bar and thin edges, as a typical window manager draws them.
constexpr FrameBorders FRAME{.top = 23, .left = 1, .bottom = 4, .right = 1};
constexpr int MIN_W = 960, MIN_H = 450;

// Grows a client rectangle by the borders: the origin moves by the left and top ones, the size
// gains both of each pair. Client {1, 23, 1278, 693} becomes {0, 0, 1280, 720}.
WindowRect frame_of(const WindowRect& client) {
  return {client.x - FRAME.left, client.y - FRAME.top, client.w + FRAME.left + FRAME.right,
          client.h + FRAME.top + FRAME.bottom};
}

// Shared edges count as inside, so a frame that exactly fills the desktop passes.
bool holds(const WindowRect& outer, const WindowRect& r) {
  return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}

TEST(WindowFit, TheFrameLiesOnTheUsableDesktopAndTheClientIsNoLargerThanAsked) {
  struct Case {
    const char* what;
    WindowRect usable;
    WindowWish wish;
    WindowRect expected;
  };
  // Without x and y the frame is centred, not the client, with halves rounded down: 1920 - 1202
  // leaves 718, so x is 359 + 1 = 360, and 1080 - 767 leaves 313, so y is 156 + 23 = 179. A given
  // place moves only as far as needed: x 2500 becomes 1920 - 1 - 1200 = 719.
  const Case cases[] = {
      {"the design size on a small screen, centred", {0, 0, 1280, 720}, {.w = 1624, .h = 750},
       {1, 23, 1278, 693}},
      {"the design size on the smallest screen", {0, 0, 960, 450}, {.w = 1624, .h = 750}, {1, 23, 958, 423}},
      {"a laptop screen", {0, 0, 1366, 768}, {.w = 1624, .h = 750}, {1, 23, 1364, 741}},
      {"a size that fits is kept, centred", {0, 0, 1920, 1080}, {.w = 1200, .h = 740}, {360, 179, 1200, 740}},
      {"a place half off the left edge", {0, 0, 1366, 768}, {.w = 1200, .h = 740, .x = -128, .y = 0},
       {1, 23, 1200, 740}},
      {"a place kept where it was", {0, 0, 1920, 1080}, {.w = 1200, .h = 740, .x = 300, .y = 100},
       {300, 100, 1200, 740}},
      {"a place on a screen no longer there", {0, 0, 1920, 1080}, {.w = 1200, .h = 700, .x = 2500, .y = 1500},
       {719, 376, 1200, 700}},
      {"a desktop with a panel at the top and one at the left", {64, 32, 1856, 1048}, {.w = 1624, .h = 750},
       {180, 190, 1624, 750}},
      {"a second screen to the right", {1920, 0, 1280, 1024}, {.w = 1624, .h = 750, .x = 1900, .y = 40},
       {1921, 40, 1278, 750}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowWish wish = c.wish;
    wish.min_w = MIN_W;
    wish.min_h = MIN_H;
    const WindowPlacement placed = fit_window(c.usable, FRAME, wish);
    EXPECT_EQ(placed.client, c.expected);
    EXPECT_TRUE(holds(c.usable, frame_of(placed.client)));
    // On the 960 x 450 desktop the client gets 958 x 423, less than the minimum asked for, so the
    // returned minimum has to shrink with it.
    EXPECT_LE(placed.min_w, placed.client.w);
    EXPECT_LE(placed.min_h, placed.client.h);
  }
}

TEST(WindowFit, TheMinimumSizeGivesWayOnlyToADesktopSmallerThanIt) {
  const WindowWish wish{.w = 400, .h = 300, .min_w = MIN_W, .min_h = MIN_H};
  const WindowPlacement roomy = fit_window({0, 0, 1920, 1080}, FRAME, wish);
  EXPECT_EQ(roomy.min_w, MIN_W);
  EXPECT_EQ(roomy.min_h, MIN_H);
  EXPECT_EQ(roomy.client.w, MIN_W) << "a stored size below the minimum grows to it";
  EXPECT_EQ(roomy.client.h, MIN_H);
  // The borders take 2 from the width and 27 from the height, which leaves 958 x 423 as the
  // largest possible client.
  const WindowPlacement tiny = fit_window({0, 0, 960, 450}, FRAME, wish);
  EXPECT_EQ(tiny.min_w, 958);
  EXPECT_EQ(tiny.min_h, 423);
}

TEST(WindowFit, NoFrameAndNoSizeFillTheDesktop) {
  // With empty borders the client and its frame are the same rectangle, and a wish without w and h
  // takes all of it.
  const WindowPlacement placed = fit_window({0, 0, 1366, 768}, {}, {.min_w = MIN_W, .min_h = MIN_H});
  EXPECT_EQ(placed.client, (WindowRect{0, 0, 1366, 768}));
}

}  // namespace
}  // namespace cupid
