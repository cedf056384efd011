#pragma once
// The program's app, shell and screens without a window, on content from a folder and a run
// whose every draw follows one seed (the rules, the spawning shuffles, the tags' places):
// what the layout test and the developer previews draw the game on, the same each time.
#include <cstdint>
#include <string>

#include "core/game.h"
#include "core/game_config.h"
#include "engine/app.h"
#include "engine/screen_shell.h"
#include "platform/random.h"
#include "platform/signal.h"
#include "ui/app_context.h"
#include "ui/preferences.h"

namespace cupid {

class GameScreen;

struct HeadlessStage {
  // data_dir receives the run's save and settings; it must outlive the stage.
  HeadlessStage(int window_width, int window_height, const std::string& config_dir, const std::string& data_dir,
                std::uint64_t seed, std::vector<ContentPack> packs = {});

  // Frames of a fixed clock, long enough for entrances, slides and typing to finish.
  void settle(double seconds = 3.0);
  // A run (a new one unless one was started) on the game screen, its morning popups queued.
  GameScreen& show_game();
  GameScreen* game_screen() const;

  App app;
  GameConfig config;
  Game game;
  Rng shuffles;
  Preferences preferences;
  // A quit that does nothing, so the desktop's quit buttons show.
  AppContext context;
  ScreenShell& shell;
  Connection seeding;
  Connection binding;
};

}  // namespace cupid
