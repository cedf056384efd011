// A real (offscreen) window whose size notices come late, twice, out of order or not at all:
// after every change the whole frame is presented again, over the renderer's whole output,
// at the same fit the pointer is mapped with.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/canvas_fit.h"
#include "engine/color_rect.h"
#include "window_pixels.h"

namespace cupid {
namespace {

void push_size_notice(Uint8 which, int w, int h) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  e.window.data1 = w;
  e.window.data2 = h;
  SDL_PushEvent(&e);
}

struct Change {
  std::string what;
  int w, h;
  // What reaches the app after the window took the size w x h.
  std::function<void(int w, int h)> notices;
};

// With the renderer SDL picks (accelerated where there is one), and with its software
// renderer, which presents rectangles straight from the window's surface.
class WindowResize : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (*GetParam()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
  }
  void TearDown() override {
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
};
INSTANTIATE_TEST_SUITE_P(Renderers, WindowResize, testing::Values("", "software"),
                         [](const auto& info) { return *info.param ? std::string(info.param) : "chosen_by_sdl"; });

TEST_P(WindowResize, EveryChangePresentsTheWholeFrameAtTheHitTestFit) {
  App app(AppOptions{.window = true, .width = 1624, .height = 750});
  ASSERT_TRUE(app.has_window());
  // Where no accelerated renderer exists SDL picks the software one too.
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(app.sdl_window()), &info), 0);
  if (*GetParam()) EXPECT_STREQ(info.name, GetParam());
  EXPECT_EQ(app.presents_rectangles(), std::string(info.name) == "software");
  app.follow_window_size(true);
  app.tree().root().add<ColorRect>(Color::rgb(0, 1, 0)).set_full_rect();
  app.step(0);

  const std::vector<Change> changes = {
      {"no notice at all", 1366, 768, [](int, int) { SDL_FlushEvent(SDL_WINDOWEVENT); }},
      {"a notice with a stale size", 1280, 1024,
       [](int, int) {
         SDL_FlushEvent(SDL_WINDOWEVENT);
         push_size_notice(SDL_WINDOWEVENT_SIZE_CHANGED, 1366, 768);
       }},
      {"the size reported twice, after it was already taken", 960, 450,
       [&app](int w, int h) {
         SDL_FlushEvent(SDL_WINDOWEVENT);
         app.step(0);
         app.step(0);
         push_size_notice(SDL_WINDOWEVENT_SIZE_CHANGED, w, h);
         push_size_notice(SDL_WINDOWEVENT_SIZE_CHANGED, w, h);
       }},
      {"the renderer kept an older viewport", 1920, 1080,
       [&app](int, int) {
         SDL_FlushEvent(SDL_WINDOWEVENT);
         const SDL_Rect old{0, 0, 960, 450};
         SDL_RenderSetViewport(SDL_GetRenderer(app.sdl_window()), &old);
       }},
      {"resized before size changed", 2560, 1080,
       [](int w, int h) {
         SDL_FlushEvent(SDL_WINDOWEVENT);
         push_size_notice(SDL_WINDOWEVENT_RESIZED, w, h);
         push_size_notice(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 1024);
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    SDL_SetWindowSize(app.sdl_window(), c.w, c.h);
    c.notices(c.w, c.h);
    app.pump_events();
    // The picture may lag one swap behind a new surface on some drivers: it goes up whole twice.
    for (int i = 0; i < 2; ++i) {
      const int before = app.presents();
      app.step(0);
      ASSERT_EQ(app.presents(), before + 1) << "presentation " << i + 1;
      const App::Presented& shown = app.last_presented();
      EXPECT_TRUE(shown.whole_frame);
      EXPECT_EQ(shown.output_w, c.w);
      EXPECT_EQ(shown.output_h, c.h);
      EXPECT_EQ(shown.frame_w, shown.output_w);
      EXPECT_EQ(shown.frame_h, shown.output_h);
      EXPECT_EQ(shown.viewport_w, shown.output_w);
      EXPECT_EQ(shown.viewport_h, shown.output_h);
      if (app.presents_rectangles()) {
        EXPECT_EQ(pixels_unlike_frame(app), 0);
      }
    }
    const CanvasFit expected = *fit_canvas(c.w, c.h);
    EXPECT_EQ(app.fit().canvas, expected.canvas);
    EXPECT_EQ(app.tree().canvas_size(), expected.canvas);
    EXPECT_EQ(app.window_to_canvas(expected.offset.x, expected.offset.y), (Vec2{0, 0}));
    const int before = app.presents();
    app.step(0);
    EXPECT_EQ(app.presents(), before) << "then nothing more is presented at rest";
  }
}

}  // namespace
}  // namespace cupid
