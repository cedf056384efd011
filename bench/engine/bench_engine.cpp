// The cost of a frame on a screen of 300 widgets: at rest, after one label changed, and a
// full composition (with and without repainting every widget).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "engine/app.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/grid_container.h"
#include "engine/label.h"
#include "engine/panel_container.h"

namespace cupid {
namespace {

// A game-screen-like tree: a backdrop, a HUD row and a grid of 24 cards, each a panel with a
// column of a title, two labels and a button with a caption: 300 widgets in all.
struct Screen300 {
  App app{AppOptions{.window = false}};
  Label* hud_label = nullptr;
  int widgets = 0;

  Screen300() {
    Widget& root = app.tree().root();
    auto& back = add<ColorRect>(root, Color::rgb(0.99, 0.91, 0.94));
    back.set_full_rect();
    auto& column = add<VBox>(root);
    column.set_full_rect(20);
    auto& hud = add<HBox>(column);
    for (int i = 0; i < 4; ++i) {
      auto& l = add<Label>(hud, "考核第 " + std::to_string(i + 1) + " / 30 天");
      l.set_font_size(26);
      l.set_color(Color::rgb(0.36, 0.29, 0.25));
      if (i == 0) hud_label = &l;
    }
    auto& grid = add<GridContainer>(column);
    grid.set_columns(6);
    grid.set_separation(12, 12);
    BoxStyle card = BoxStyle::flat(Color::rgb(1, 1, 1, 0.94), 18);
    card.shadow_color = Color::rgb(0.36, 0.27, 0.20, 0.16);
    card.shadow_size = 8;
    card.shadow_offset = {0, 4};
    card.content_margins = {12, 8, 12, 8};
    BoxStyle button = BoxStyle::flat(Color::rgb(1, 0.83, 0.43), 16);
    button.content_margins = {10, 4, 10, 4};
    for (int i = 0; i < 24; ++i) {
      auto& panel = add<PanelContainer>(grid);
      panel.set_style(card);
      panel.set_h_size_flags(SIZE_FILL | SIZE_EXPAND);
      auto& rows = add<VBox>(panel);
      auto& title = add<Label>(rows, "咖啡馆的偶遇 " + std::to_string(i));
      title.set_font_size(22);
      title.set_font_weight(700);
      title.set_color(Color::rgb(0.24, 0.29, 0.40));
      for (const char* text : {"双方 ≥30 · 一男一女", "剩余 2 天 · 需纵情卡"}) {
        auto& l = add<Label>(rows, text);
        l.set_font_size(18);
        l.set_color(Color::rgb(0.55, 0.56, 0.59));
      }
      auto& b = add<Button>(rows, "安排");
      b.set_style(ButtonState::normal, button);
      b.caption().set_font_size(20);
      // The remaining widgets: a colour stripe per card and a few under the first ones.
      add<ColorRect>(rows, Color::rgb(0.91, 0.42, 0.42)).set_custom_minimum_size({0, 4});
      add<Widget>(rows);
      add<Widget>(b).set_full_rect();
      add<Widget>(b);
      add<Widget>(b);
      add<Widget>(b);
    }
    while (widgets < 300) add<Widget>(root);
    app.step(0);
    app.compositor().render(app.tree());
  }

  template <typename T, typename... A>
  T& add(Widget& parent, A&&... args) {
    ++widgets;
    return parent.add<T>(std::forward<A>(args)...);
  }

  void frame() {
    app.step(1.0 / 60);
    app.compositor().render(app.tree());
  }
};

// Runs one frame per iteration after `change`, counting the repaints and compositions.
template <typename Change>
void frames(benchmark::State& state, Screen300& s, Change change, long expected_paints = -1) {
  long paints = 0, composes = 0;
  for (auto _ : state) {
    change();
    s.frame();
    paints += s.app.compositor().last_paints();
    composes += s.app.compositor().last_composes();
  }
  if (expected_paints >= 0 && paints != expected_paints * long(state.iterations())) {
    state.SkipWithError("a frame repainted more than it should");
  }
  state.counters["widgets"] = s.widgets;
  state.counters["paints/frame"] = double(paints) / double(state.iterations());
  state.counters["composes/frame"] = double(composes) / double(state.iterations());
}

void BM_FrameAtRest(benchmark::State& state) {
  Screen300 s;
  frames(state, s, [] {}, 0);
  if (state.counters["composes/frame"] > 0) state.SkipWithError("a frame at rest composed");
}
BENCHMARK(BM_FrameAtRest);

void BM_OneLabelChanged(benchmark::State& state) {
  Screen300 s;
  long n = 0;
  // Days 2 to 31: always a text other than the one shown.
  frames(state, s, [&] { s.hud_label->set_text("考核第 " + std::to_string(n++ % 30 + 2) + " / 30 天"); }, 1);
}
BENCHMARK(BM_OneLabelChanged);

// A tween moving one card: the layout pass and the composition of two small regions.
void BM_OneCardMoving(benchmark::State& state) {
  Screen300 s;
  Widget& card = s.app.tree().root().add<ColorRect>(Color::rgb(1, 1, 1));
  card.set_offsets(0, 0, 270, 76);
  s.frame();
  long n = 0;
  frames(state, s, [&] { card.set_position({double(n++ % 600), 300}); }, 0);
}
BENCHMARK(BM_OneCardMoving);

void BM_FullComposition(benchmark::State& state) {
  Screen300 s;
  frames(state, s, [&] {
    s.app.compositor().invalidate_frame();
    s.app.tree().mark_visual_dirty();
  }, 0);
}
BENCHMARK(BM_FullComposition);

void BM_FullRepaintAndComposition(benchmark::State& state) {
  Screen300 s;
  frames(state, s, [&] {
    s.app.compositor().invalidate_all();
    s.app.tree().mark_visual_dirty();
  });
}
BENCHMARK(BM_FullRepaintAndComposition);

// The real loop with a window (offscreen driver) left at rest for a quarter second: the CPU
// time it uses against the wall time is what the machine spends on an idle game.
void BM_LoopAtRestQuarterSecond(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  App app;
  auto& back = app.tree().root().add<ColorRect>(Color::rgb(1, 1, 1));
  back.set_full_rect();
  app.step(0);
  for (auto _ : state) {
    SDL_TimerID timer = SDL_AddTimer(
        250,
        [](Uint32, void*) -> Uint32 {
          SDL_Event quit{};
          quit.type = SDL_QUIT;
          SDL_PushEvent(&quit);
          return 0;
        },
        nullptr);
    app.run();
    SDL_RemoveTimer(timer);
  }
  state.counters["frames_composed"] = double(app.compositor().total_composes());
}
BENCHMARK(BM_LoopAtRestQuarterSecond)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
}  // namespace cupid

BENCHMARK_MAIN();
