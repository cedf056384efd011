// What a frame costs to put on the window: one small change and a whole frame, composed and
// presented, beside the same frames composed without a window (the difference is the
// presentation); and a frame of a full-screen dim fading in, composed. The window system and
// renderer come from the environment (SDL_VIDEODRIVER=offscreen or x11, SDL_RENDER_DRIVER=
// software or opengl); offscreen is the default.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <stdlib.h>

#include "engine/app.h"
#include "engine/color_rect.h"
#include "engine/panel.h"

namespace cupid {
namespace {

// A full-screen cached backdrop with a small badge on it that changes colour every frame.
struct Stage {
  App app;
  ColorRect* badge = nullptr;
  bool flip = false;
  ColorRect* dim = nullptr;
  double fade = 0;

  explicit Stage(bool window) : app(AppOptions{.window = window, .width = 1920, .height = 1080}) {
    app.follow_window_size(true);
    auto& back = app.tree().root().add<Panel>();
    back.set_style(BoxStyle::flat(Color::rgb(0.99, 0.91, 0.94), 24));
    back.set_full_rect();
    badge = &app.tree().root().add<ColorRect>(Color::rgb(0.9, 0.4, 0.4));
    badge->set_offsets(100, 100, 300, 160);
    frame();
    frame();
  }
  void small_change() {
    flip = !flip;
    badge->set_color(flip ? Color::rgb(0.4, 0.4, 0.9) : Color::rgb(0.9, 0.4, 0.4));
    frame();
  }
  void dim_fades() {
    if (!dim) {
      dim = &app.tree().root().add<ColorRect>(Color{0.12, 0.08, 0.14, 0.84});
      dim->set_full_rect();
    }
    fade = fade >= 0.95 ? 0.05 : fade + 0.05;
    dim->set_opacity(fade);
    frame();
  }
  void whole_frame() {
    app.compositor().invalidate_frame();
    app.tree().mark_visual_dirty();
    frame();
  }
  // Without a window the app steps the tree only; the frame is composed here.
  void frame() {
    app.step(0);
    if (!app.has_window()) app.compositor().render(app.tree());
  }
};

void BM_SmallChange(benchmark::State& state) {
  Stage stage(state.range(0) != 0);
  for (auto _ : state) stage.small_change();
  state.SetLabel(stage.app.has_window() ? "presented" : "composed only");
}
BENCHMARK(BM_SmallChange)->Arg(0)->Arg(1)->UseRealTime();

void BM_WholeFrame(benchmark::State& state) {
  Stage stage(state.range(0) != 0);
  for (auto _ : state) stage.whole_frame();
  state.SetLabel(stage.app.has_window() ? "presented" : "composed only");
}
BENCHMARK(BM_WholeFrame)->Arg(0)->Arg(1)->UseRealTime();

void BM_DimFading(benchmark::State& state) {
  Stage stage(false);
  for (auto _ : state) stage.dim_fades();
}
BENCHMARK(BM_DimFading)->UseRealTime();

}  // namespace
}  // namespace cupid

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
