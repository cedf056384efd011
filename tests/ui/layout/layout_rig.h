#pragma once
// One window size with the real app, shell, screens and a seeded run of the packaged content:
// the states of the layout test are built on it.
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_config.h"
#include "engine/app.h"
#include "engine/screen_shell.h"
#include "platform/random.h"
#include "platform/signal.h"
#include "support/temp_dir.h"
#include "ui/app_context.h"
#include "ui/preferences.h"

namespace cupid {
class GameScreen;
class OverlayBase;
}  // namespace cupid

namespace cupid::testing {

struct LayoutRig {
  LayoutRig(int window_width, int window_height);

  // Frames of a fixed clock, long enough for entrances, slides and typing to finish.
  void settle(double seconds = 3.0);
  // The start screen, as the program shows it first.
  void show_title();
  // A new run on the game screen, with the run's first-morning popups still queued.
  GameScreen& show_game();
  GameScreen* game_screen() const;
  // Every overlay still up under the shell, in paint order (topmost last).
  std::vector<OverlayBase*> open_overlays() const;
  // What the player can press now: the topmost overlay, else the screen.
  const Widget* input_root() const;
  // Closes popups until one of the named class is on top (or none is left).
  OverlayBase* dismiss_until(std::string_view class_name);

  App app;
  GameConfig config;
  TempDir data;
  Game game;
  Rng shuffles{11};
  Preferences preferences{data.file("cupid_meta.cfg")};
  // A quit that does nothing, so the desktop's quit buttons show.
  AppContext context{config, game, nullptr, &preferences, [] {}};
  ScreenShell& shell;
  Connection seeding;
  Connection binding;
};

}  // namespace cupid::testing
