// Presentation to a real (offscreen) window: SDL's software renderer gets only the changed
// rectangles, and the window keeps showing exactly the composed frame; an accelerated
// renderer, whose back buffer is undefined after a swap, gets whole frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/app.h"
#include "engine/color_rect.h"
#include "engine/label.h"
#include "window_pixels.h"

namespace cupid {
namespace {

// The renderer SDL picks for the next window; cleared again at the end of the scope.
struct RendererChoice {
  explicit RendererChoice(const char* driver) { SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver); }
  ~RendererChoice() {
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
};

struct Stage {
  App app{AppOptions{.window = true, .width = 640, .height = 360}};
  ColorRect* badge = nullptr;
  Label* caption = nullptr;
  Stage() {
    app.tree().root().add<ColorRect>(Color::rgb(0.95, 0.9, 0.8)).set_full_rect();
    badge = &app.tree().root().add<ColorRect>(Color::rgb(0.8, 0.2, 0.3));
    badge->set_offsets(40, 40, 140, 90);
    caption = &app.tree().root().add<Label>("丘比特");
    caption->set_offsets(300, 200, 500, 260);
    app.step(0);
  }
};

TEST(Present, SoftwareRendererPushesOnlyTheChangedRectanglesAndTheWindowShowsTheFrame) {
  RendererChoice software("software");
  Stage s;
  ASSERT_TRUE(s.app.presents_rectangles());
  ASSERT_TRUE(s.app.last_presented().whole_frame);
  EXPECT_EQ(pixels_unlike_frame(s.app), 0);

  struct Change {
    const char* what;
    std::function<void()> apply;
    size_t rectangles;
  };
  const std::vector<Change> changes = {
      {"a colour", [&] { s.badge->set_color(Color::rgb(0.2, 0.3, 0.8)); }, 1},
      {"a move far away", [&] { s.badge->set_position({1400, 600}); }, 2},
      {"a text", [&] { s.caption->set_text("实习丘比特"); }, 1},
      {"a fade", [&] { s.caption->set_opacity(0.4); }, 1},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    const int before = s.app.presents();
    s.app.step(0);
    ASSERT_EQ(s.app.presents(), before + 1);
    const App::Presented& shown = s.app.last_presented();
    EXPECT_FALSE(shown.whole_frame);
    ASSERT_EQ(shown.pushed.size(), c.rectangles);
    for (const Rect& r : shown.pushed) EXPECT_LT(r.w * r.h, 640 * 360 / 10);
    EXPECT_EQ(pixels_unlike_frame(s.app), 0);
  }

  // Exposed again (uncovered by another window): everything goes up once more.
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(s.app.sdl_window());
  SDL_PushEvent(&exposed);
  s.app.pump_events();
  s.app.step(0);
  EXPECT_TRUE(s.app.last_presented().whole_frame);
  EXPECT_EQ(pixels_unlike_frame(s.app), 0);
  const int before = s.app.presents();
  s.app.step(0);
  EXPECT_EQ(s.app.presents(), before) << "nothing at rest";
}

TEST(Present, AcceleratedRendererRedrawsTheWholeOutputForASmallChange) {
  Stage s;
  if (s.app.presents_rectangles()) GTEST_SKIP() << "no accelerated renderer here";
  s.badge->set_color(Color::rgb(0.2, 0.3, 0.8));
  s.app.step(0);
  const App::Presented& shown = s.app.last_presented();
  EXPECT_FALSE(shown.whole_frame);  // only the change was uploaded...
  ASSERT_EQ(shown.pushed.size(), 1u);  // ...but the whole output drawn and swapped
  EXPECT_EQ(shown.pushed[0], (Rect{0, 0, 640, 360}));
}

}  // namespace
}  // namespace cupid
