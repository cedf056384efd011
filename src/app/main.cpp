// The game: the four program-wide objects, made once here and handed to the screens.
#include "audio/audio_system.h"
#include "core/game.h"
#include "core/game_config.h"
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <string>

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

namespace {

// CUPID_STARTUP_PROBE=<fd>: the start-up benchmark's question. The program runs to its first
// presented frame, writes "<monotonic ns> <process cpu ns> <frame width> <frame height>" to
// that descriptor and ends; with CUPID_STARTUP_PNG=<file> it also keeps that frame as a PNG.
int startup_probe_fd() {
  const char* value = getenv("CUPID_STARTUP_PROBE");
  return value != nullptr && *value != '\0' ? atoi(value) : -1;
}

long long clock_ns(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

void run_to_first_present(cupid::App& app, int fd) {
  while (app.has_window() && app.presents() == 0) {
    app.pump_events();
    app.step(0);
  }
  const std::string line = std::to_string(clock_ns(CLOCK_MONOTONIC)) + " " +
                           std::to_string(clock_ns(CLOCK_PROCESS_CPUTIME_ID)) + " " +
                           std::to_string(app.last_presented().frame_w) + " " +
                           std::to_string(app.last_presented().frame_h) + "\n";
  if (write(fd, line.data(), line.size()) < 0) _exit(1);
  if (const char* png = getenv("CUPID_STARTUP_PNG"); png != nullptr && *png != '\0') app.compositor().write_png(png);
}

}  // namespace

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
  if (const int probe = startup_probe_fd(); probe >= 0) {
    run_to_first_present(app, probe);
    return 0;
  }
  app.run();
  preferences.remember_window_size(app.windowed_width(), app.windowed_height());
  return 0;
}
