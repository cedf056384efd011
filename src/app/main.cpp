// The game: the four program-wide objects, made once here and handed to the screens.
#include "audio/audio_system.h"
#include "core/game.h"
#include "core/game_config.h"
#include "engine/app.h"
#include "engine/default_font.h"
#include "engine/screen_shell.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/app_context.h"
#include "ui/music_clock.h"
#include "ui/preferences.h"
#include "ui/screen_binding.h"
#include "ui/ui_widgets.h"

int main() {
  using namespace cupid;
  GameConfig config;
  setup_default_font(package_root());
  const std::string user_dir = default_user_data_dir();
  Game game(config, user_dir);
  AudioSystem audio;
  register_ui_widgets();
  Preferences preferences(join_path(user_dir, Game::META_PATH));

  App app;
  preferences.attach(&app, &audio.bgm, &audio.sfx);
  AppContext context{config, game, &audio.bgm, &preferences};
  // Every write of the game replaces its file whole, between frames: quitting at any moment
  // leaves each file as it was or as it became, never half written.
  if (!App::is_mobile_or_web()) context.quit = [&app] { app.quit(); };
  app.tree().root().add<MusicClock>(audio.bgm);
  auto& shell = app.tree().root().add<ScreenShell>();
  Connection binding = bind_screens(shell, context);
  shell.set_fullscreen_at_start(preferences.values().fullscreen);
  shell.start(&app);
  app.run();
  preferences.remember_window_size(app.windowed_width(), app.windowed_height());
  return 0;
}
