/*
 * Runs the game's screens without a window, driven by hand-stepped frames. The constructor builds
 * app, config, game and shell, feeds one seed to the game, its shuffles and each game screen's
 * tags, then binds the screens. show_game starts a run if needed and steps frames until the screen
 * is up.
 */
#include "ui/headless_stage.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "ui/game_screen.h"
#include "ui/screen_binding.h"
#include "ui/ui_widgets.h"

namespace cupid {

namespace {
constexpr double FRAME = 0.05;

AppOptions headless(int width, int height) {
  AppOptions o;
  o.window = false;
  o.width = width;
  o.height = height;
  return o;
}
}  // namespace

// Members are built in the order the header declares them: the shell is added to the app's tree,
// and the context refers to config, game and preferences, so those must come earlier.
HeadlessStage::HeadlessStage(int window_width, int window_height, const std::string& config_dir,
                             const std::string& data_dir, std::uint64_t seed, std::vector<ContentPack> packs)
    : app(headless(window_width, window_height)),
      config(config_dir, std::move(packs)),
      game(config, data_dir, package_root()),
      shuffles(seed),
      preferences(join_path(data_dir, Game::META_PATH)),
      context{config, game, nullptr, &preferences, [] {}},
      shell(app.tree().root().add<ScreenShell>()) {
  register_ui_widgets();
  app.follow_window_size(true);
  game.seed_source = [seed] { return seed; };
  game.shuffle_rng = &shuffles;
  // Before the binding hands the screen its run, so the first tags already follow the seed.
  seeding = shell.screen_created.connect([seed](Widget& screen) {
    if (auto* game_screen = dynamic_cast<GameScreen*>(&screen)) game_screen->seed_tag_placement(seed);
  });
  binding = bind_screens(shell, context);
}

void HeadlessStage::settle(double seconds) {
  for (double t = 0; t < seconds; t += FRAME) app.step(FRAME);
}

GameScreen& HeadlessStage::show_game() {
  if (game.persons.empty()) game.new_game("女", 0);
  shell.start(nullptr, ScreenShell::GAME);
  // The frames let the shell bring up the game screen before the result of game_screen is
  // dereferenced.
  settle(0.5);
  return *game_screen();
}

GameScreen* HeadlessStage::game_screen() const { return dynamic_cast<GameScreen*>(shell.current_screen()); }

}  // namespace cupid
