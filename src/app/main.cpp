// The game: the four program-wide objects, made once here and handed to the screens.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_system.h"
#include "core/content_pack.h"
#include "core/game.h"
#include "core/game_config.h"
#include "engine/app.h"
#include "engine/default_font.h"
#include "engine/resources.h"
#include "engine/screen_shell.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "ui/app_context.h"
#include "ui/music_clock.h"
#include "ui/preferences.h"
#include "ui/screen_binding.h"
#include "ui/ui_widgets.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>

#include "app/web_hooks.h"
#else
#include "app/already_running.h"
#endif

namespace {

// CUPID_STARTUP_PROBE=<fd>: the start-up benchmark's question. The program runs to its first
// presented frame, writes "<monotonic ns> <process cpu ns> <this thread's cpu ns> <frame width>
// <frame height>" to that descriptor and ends; with CUPID_STARTUP_PNG=<file> it also keeps
// that frame as a PNG.
int startup_probe_fd() {
  const char* value = getenv("CUPID_STARTUP_PROBE");
  return value != nullptr && *value != '\0' ? atoi(value) : -1;
}

long long clock_ns(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// A frame the window shows at once: a few steps at most, in case it cannot show one yet.
constexpr int FIRST_FRAME_STEPS = 3;

void present_first_frame(cupid::App& app) {
  for (int i = 0; i < FIRST_FRAME_STEPS && app.has_window() && app.presents() == 0; ++i) {
    app.pump_events();
    app.step(0);
  }
}

void answer_startup_probe(cupid::App& app, int fd) {
  const std::string line = std::to_string(clock_ns(CLOCK_MONOTONIC)) + " " +
                           std::to_string(clock_ns(CLOCK_PROCESS_CPUTIME_ID)) + " " +
                           std::to_string(clock_ns(CLOCK_THREAD_CPUTIME_ID)) + " " +
                           std::to_string(app.last_presented().frame_w) + " " +
                           std::to_string(app.last_presented().frame_h) + "\n";
  if (write(fd, line.data(), line.size()) < 0) _exit(1);
  if (const char* png = getenv("CUPID_STARTUP_PNG"); png != nullptr && *png != '\0') app.compositor().write_png(png);
}

// The fonts, the title's images and the content: what start-up reads before the title.
std::unique_ptr<cupid::GameConfig> read_startup_files(std::vector<cupid::ContentPack> packs) {
  using namespace cupid;
  prepare_default_font(package_root());
  Resources::shared().preload_layout_images(ScreenShell::START);
  return std::make_unique<GameConfig>(default_config_dir(), std::move(packs));
}

constexpr const char* USAGE =
    "usage: cupid-intern [--config PACK]...\n"
    "  --config PACK  lay the content pack in the folder PACK over the packaged content, after\n"
    "                 the packs in the mods/ folder of the player's data directory\n";

// The content packs to lay over the packaged content: those in <data>/mods in name order,
// then those of the command line in its order. nullopt for a command line to refuse.
std::optional<std::vector<cupid::ContentPack>> content_packs(int argc, char** argv, const std::string& user_dir) {
  using namespace cupid;
  std::vector<ContentPack> packs = packs_in(join_path(user_dir, "mods"));
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string dir;
    if (arg == "--config" && i + 1 < argc) {
      dir = argv[++i];
    } else if (arg.rfind("--config=", 0) == 0) {
      dir = arg.substr(9);
    } else {
      fprintf(stderr, "cupid-intern: unknown argument \"%s\"\n%s", arg.c_str(), USAGE);
      return std::nullopt;
    }
    if (!is_directory(dir)) {
      fprintf(stderr, "cupid-intern: %s is not a folder\n", dir.c_str());
      return std::nullopt;
    }
    packs.push_back(pack_at(dir));
  }
  return packs;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace cupid;
  if (const std::string missing = missing_package_message(); !missing.empty()) {
    fprintf(stderr, "cupid-intern: %s\n", missing.c_str());
    return 1;
  }
  const std::string user_dir = default_user_data_dir();
  std::optional<std::vector<ContentPack>> packs = content_packs(argc, argv, user_dir);
  if (!packs) return 2;
#ifndef __EMSCRIPTEN__
  // Held until main returns; a second game on the same directory says so and ends.
  const InstanceLock lock(user_dir);
  if (lock.state() == InstanceLock::State::busy) {
    tell_already_running();
    return 1;
  }
#endif
#ifdef __EMSCRIPTEN__
  // The browser gives no thread to spare: the same work, in line.
  std::unique_ptr<GameConfig> loaded = read_startup_files(std::move(*packs));
#else
  // The start-up files are read on a worker while SDL opens the window and its renderer, the
  // longest wait of start-up; nothing else touches them until `content` is ready, and the run
  // is made after that. The worker then opens the default faces, which nobody waits for (it
  // is joined when main ends).
  std::promise<std::unique_ptr<GameConfig>> content_ready;
  std::future<std::unique_ptr<GameConfig>> content = content_ready.get_future();
  std::jthread worker([&content_ready, packs = std::move(*packs)]() mutable {
    try {
      content_ready.set_value(read_startup_files(std::move(packs)));
    } catch (...) {
      content_ready.set_exception(std::current_exception());
      return;
    }
    open_default_faces();
  });
#endif
  // Made before the app, so that they outlive the screens that use them.
  std::unique_ptr<GameConfig> config;
  std::optional<Game> game;
  // The device and the clips wait for the title's first frame (see below).
  AudioSystem audio(SdlMixerBackend::Opening::later);
  register_ui_widgets();
  Preferences preferences(join_path(user_dir, Game::META_PATH));

#ifdef __EMSCRIPTEN__
  // Frames go to the page's canvas as the rectangles that changed (SDL's software renderer
  // puts them there); WebGL would take the whole frame as a texture at every change.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
#endif
  App app;
#ifdef __EMSCRIPTEN__
  config = std::move(loaded);
  // The page's canvas fills the browser window; the canvas follows it by the scaling rule.
  app.follow_window_size(true);
#else
  config = content.get();
#endif
  use_default_font();
  game.emplace(*config, user_dir);
  preferences.attach(&app, &audio.bgm, &audio.sfx);
  preferences.report_to(&*game);
  AppContext context{*config, *game, &audio.bgm, &preferences};
#ifdef __EMSCRIPTEN__
  install_web_hooks(app, *game, audio.bgm);
#endif
  // Every write of the game replaces its file whole, between frames: quitting at any moment
  // leaves each file as it was or as it became, never half written.
  if (!App::is_mobile_or_web()) context.quit = [&app] { app.quit(); };
  app.tree().root().add<MusicClock>(audio.bgm);
  auto& shell = app.tree().root().add<ScreenShell>();
  if (context.quit) app.on_close_request = [&shell, &context] { quit_when_allowed(shell, context); };
  Connection binding = bind_screens(shell, context);
  shell.set_fullscreen_at_start(preferences.values().fullscreen);
  shell.start(&app);
  // The title shows before anything it does not need is opened; its music is heard from the
  // next frame on.
  present_first_frame(app);
  if (const int probe = startup_probe_fd(); probe >= 0) {
    answer_startup_probe(app, probe);
    return 0;
  }
  audio.open();
  app.run();
  preferences.remember_window(app.windowed_width(), app.windowed_height(), app.windowed_x(), app.windowed_y());
  return 0;
}
