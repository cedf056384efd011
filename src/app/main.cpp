// The game: the four program-wide objects, made once here and handed to the screens.
#include "audio/audio_system.h"
#include "core/game.h"
#include "core/game_config.h"
#include "engine/app.h"
#include "engine/default_font.h"
#include "engine/screen_shell.h"
#include "platform/paths.h"
#include "ui/app_context.h"
#include "ui/music_clock.h"
#include "ui/screen_binding.h"
#include "ui/ui_widgets.h"

int main() {
  using namespace cupid;
  GameConfig config;
  setup_default_font(package_root());
  Game game(config, default_user_data_dir());
  AudioSystem audio;
  register_ui_widgets();

  App app;
  AppContext context{config, game, &audio.bgm};
  app.tree().root().add<MusicClock>(audio.bgm);
  auto& shell = app.tree().root().add<ScreenShell>();
  Connection binding = bind_screens(shell, context);
  shell.start(&app);
  app.run();
  return 0;
}
