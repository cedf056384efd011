#include "layout/layout_rig.h"

#include <functional>

#include "platform/paths.h"
#include "ui/game_screen.h"
#include "ui/overlays/overlay_base.h"
#include "ui/screen_binding.h"
#include "ui/ui_widgets.h"

namespace cupid::testing {

namespace {
constexpr double FRAME = 0.05;
constexpr std::uint64_t RUN_SEED = 20261230;

AppOptions headless(int width, int height) {
  AppOptions o;
  o.window = false;
  o.width = width;
  o.height = height;
  return o;
}
}  // namespace

LayoutRig::LayoutRig(int window_width, int window_height)
    : app(headless(window_width, window_height)),
      config(default_config_dir()),
      game(config, data.path(), package_root()),
      shell(app.tree().root().add<ScreenShell>()) {
  register_ui_widgets();
  app.follow_window_size(true);
  game.seed_source = [] { return RUN_SEED; };
  game.shuffle_rng = &shuffles;
  // Before the binding hands the screen its run, so the first tags already follow the seed.
  seeding = shell.screen_created.connect([](Widget& screen) {
    if (auto* game_screen = dynamic_cast<GameScreen*>(&screen)) game_screen->seed_tag_placement(RUN_SEED);
  });
  binding = bind_screens(shell, context);
}

void LayoutRig::settle(double seconds) {
  for (double t = 0; t < seconds; t += FRAME) app.step(FRAME);
}

void LayoutRig::show_title() {
  shell.start(nullptr, ScreenShell::START);
  settle();
}

GameScreen& LayoutRig::show_game() {
  if (game.persons.empty()) game.new_game("女", 0);
  shell.start(nullptr, ScreenShell::GAME);
  settle(0.5);
  return *game_screen();
}

GameScreen* LayoutRig::game_screen() const { return dynamic_cast<GameScreen*>(shell.current_screen()); }

std::vector<OverlayBase*> LayoutRig::open_overlays() const { return OverlayBase::open_under(shell); }

const Widget* LayoutRig::input_root() const {
  const auto overlays = open_overlays();
  if (!overlays.empty()) return overlays.back();
  return shell.current_screen();
}

OverlayBase* LayoutRig::dismiss_until(std::string_view class_name) {
  for (int guard = 0; guard < 12; ++guard) {
    const auto overlays = open_overlays();
    if (overlays.empty()) return nullptr;
    if (overlays.back()->class_name() == class_name) return overlays.back();
    overlays.back()->dismiss();
    settle(0.5);
  }
  return nullptr;
}

}  // namespace cupid::testing
