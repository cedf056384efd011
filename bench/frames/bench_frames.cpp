// bench_frames: plays three days of a run through the real screens, headless, at 1920x1080
// and 2560x1440, presenting through SDL's software renderer, and prints per scene the CPU
// time of every frame that did any work, how many frames were presented while the screen
// waited for the player, and the resident memory as the days went by. Frames that only
// painted ahead, while the picture of a change was held, are listed apart under
// "<scene>: painting ahead".
#include <SDL.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "core/game.h"
#include "core/game_config.h"
#include "engine/app.h"
#include "engine/default_font.h"
#include "engine/screen_shell.h"
#include "frame_stats.h"
#include "platform/paths.h"
#include "ui/app_context.h"
#include "ui/ending_screen.h"
#include "ui/game_screen.h"
#include "ui/overlays/overlay_base.h"
#include "ui/overlays/settlement_overlay.h"
#include "ui/overlays/skit_overlay.h"
#include "ui/screen_binding.h"
#include "ui/setup_screen.h"
#include "ui/start_screen.h"
#include "ui/ui_widgets.h"

namespace cupid::bench {
namespace {

constexpr double FRAME = 1.0 / 60;
// Frames a scene gets to finish its animations before it counts as waiting.
constexpr int SETTLE_LIMIT = 240;
// Frames a skit line gets to type itself out (the longest lines take about 1.3 s) and its tap
// cue to breathe before it rests (4.2 s).
constexpr int LINE_LIMIT = 360;
// Frames counted while a scene waits for the player.
constexpr int REST_WINDOW = 60;

// The process's resident memory now, in MiB (0 where /proc is not there).
double resident_mib() {
  std::ifstream status("/proc/self/status");
  std::string key;
  double kib = 0;
  while (status >> key) {
    if (key == "VmRSS:" && status >> kib) break;
    status.ignore(1 << 10, '\n');
  }
  return kib / 1024;
}

double thread_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

class ScriptedRun {
 public:
  ScriptedRun(int width, int height, const std::string& data_dir)
      : game_(config_, data_dir, package_root()),
        app_(AppOptions{.window = true, .width = width, .height = height}),
        context_{config_, game_, nullptr} {
    game_.seed_source = [] { return 20261230ULL; };
    game_.shuffle_rng = &shuffles_;
    game_.mark_gameinfo_seen();
    shell_ = &app_.tree().root().add<ScreenShell>();
    binding_ = bind_screens(*shell_, context_);
    app_.follow_window_size(true);
  }

  FrameStats play() {
    shell_->start(nullptr);
    frame("title: first frame");
    settle("title");
    rest("title");
    tap({300, 500});
    frame("opening skit: first frame");
    play_skit("opening skit");
    settle("setup");
    rest("setup");
    if (auto* setup = dynamic_cast<SetupScreen*>(shell_->current_screen())) {
      setup->choose_gender("女");
      frames("setup", 20);
      setup->confirm();
    }
    frame("game: first frame");
    resident_at_game_ = resident_mib();
    for (int day = 1; day <= 3 && !game_.game_over; ++day) {
      play_day(day == 3, day == 2);
      resident_peak_ = std::max(resident_peak_, resident_mib());
    }
    play_skit("ending skit");
    settle("ending");
    rest("ending");
    resident_at_end_ = resident_mib();
    return stats_;
  }
  // Resident memory when the game screen opened, at the highest day's end and after the ending.
  void print_memory(std::ostream& out) const {
    char line[160];
    std::snprintf(line, sizeof line,
                  "resident memory: %.1f MiB as the game opened, %.1f MiB at most after a day, %.1f MiB at the end\n",
                  resident_at_game_, resident_peak_, resident_at_end_);
    out << line;
  }

 private:
  // The name a screen's frames are counted under.
  static std::string screen_name(const Widget* screen) {
    if (dynamic_cast<const StartScreen*>(screen)) return "title";
    if (dynamic_cast<const SetupScreen*>(screen)) return "setup";
    if (dynamic_cast<const GameScreen*>(screen)) return "game";
    if (dynamic_cast<const EndingScreen*>(screen)) return "ending";
    return "screen";
  }
  void note_screen() {
    if (shell_->current_screen() == screen_seen_) return;
    screen_seen_ = shell_->current_screen();
    new_screen_ = screen_name(screen_seen_);
  }
  // One frame of the app, timed; counted as work when it composed or presented anything. One
  // that only painted (a change painted ahead while the picture on screen is held) is counted
  // apart, under "<scene>: painting ahead". From a change of screen, frames count as the new
  // screen's until the one that first shows it, its first frame.
  void frame(const std::string& scene) {
    note_screen();
    const long composes = app_.compositor().total_composes();
    const long paints = app_.compositor().total_paints();
    const int presents = app_.presents();
    const double start = thread_ms();
    app_.step(FRAME);
    const double ms = thread_ms() - start;
    note_screen();
    const bool shown = app_.compositor().total_composes() != composes || app_.presents() != presents;
    std::string counted = scene;
    if (!new_screen_.empty()) counted = new_screen_ + ": first frame";
    if (shown) {
      new_screen_.clear();
      stats_.work(counted, ms);
    } else if (app_.compositor().total_paints() != paints) {
      if (!new_screen_.empty()) counted = new_screen_;
      stats_.work(counted + ": painting ahead", ms);
    }
  }
  void frames(const std::string& scene, int n) {
    for (int i = 0; i < n; ++i) frame(scene);
  }
  // Frames until nothing runs any more or `over` says the scene has ended, at most `limit`.
  void settle(const std::string& scene, int limit = SETTLE_LIMIT, const std::function<bool()>& over = {}) {
    for (int i = 0; i < limit; ++i) {
      frame(scene);
      if (app_.tree().is_at_rest() && !app_.tree().needs_composition()) return;
      if (over && over()) return;
    }
  }
  // The player reads: frames that present anything now are wasted.
  void rest(const std::string& scene) {
    for (int i = 0; i < REST_WINDOW; ++i) {
      const int presents = app_.presents();
      app_.step(FRAME);
      stats_.rest(scene, app_.presents() != presents);
    }
  }
  void tap(Vec2 at) {
    PointerEvent e;
    e.kind = PointerKind::press;
    e.button = BUTTON_LEFT;
    e.position = at;
    app_.tree().dispatch(e);
    e.kind = PointerKind::release;
    app_.tree().dispatch(e);
  }

  std::vector<OverlayBase*> open_overlays() { return OverlayBase::open_under(*shell_); }
  template <typename T>
  T* overlay() {
    for (OverlayBase* o : open_overlays()) {
      if (auto* t = dynamic_cast<T*>(o)) return t;
    }
    return nullptr;
  }

  void play_skit(const std::string& scene) {
    for (int taps = 0; taps < 80; ++taps) {
      if (!overlay<SkitOverlay>()) return;
      // Once the skit has closed, what runs beneath it (the setup screen's tips) is the next
      // scene's.
      settle(scene, LINE_LIMIT, [this] { return !overlay<SkitOverlay>(); });
      SkitOverlay* skit = overlay<SkitOverlay>();
      if (!skit) return;
      rest(scene + ": waiting");
      skit->tap();
      frame(scene);
    }
  }

  // Morning popups one at a time, each read and then closed.
  void morning_popups() {
    for (int guard = 0; guard < 8; ++guard) {
      settle("popups");
      std::vector<OverlayBase*> open = open_overlays();
      if (open.empty()) return;
      rest("popups: waiting");
      open.back()->dismiss();
      frame("popups");
    }
  }

  // The player drags the window smaller and back: everything is laid out and painted again.
  void resize_and_back() {
    int width = 0, height = 0;
    SDL_GetWindowSize(app_.sdl_window(), &width, &height);
    for (const auto& [w, h] : {std::pair{width * 4 / 5, height * 4 / 5}, std::pair{width, height}}) {
      SDL_SetWindowSize(app_.sdl_window(), w, h);
      app_.window_resized(w, h);
      frame("resize: first frame");
      settle("resize");
      rest("resize");
    }
  }

  void play_day(bool last, bool resize) {
    morning_popups();
    settle("game screen");
    rest("game screen");
    if (resize) resize_and_back();
    auto* screen = dynamic_cast<GameScreen*>(shell_->current_screen());
    if (!screen) return;
    for (const EventPtr& ev : std::vector<EventPtr>(game_.active_events)) {
      if (game_.available_ap() < ev->ap_cost()) break;
      screen->_select_event(ev);
      settle("select: panel slides in");
      for (const PersonPtr& p : game_.citizens()) {
        if (game_.assignment_is_complete(ev.get())) break;
        if (game_.person_busy_event(p)) continue;
        screen->_on_char_card(p);
        settle("assign a person");
      }
      for (const CardPtr& card : game_.in_hand_cards()) {
        if (ev->assigned_card || game_.card_busy_event(card) || !ev->accepts_card_type(card->card_type)) continue;
        screen->_on_action_card(card);
        settle("assign a card");
      }
      if (game_.assignment_is_complete(ev.get())) {
        screen->_on_confirm_arrange();
        settle("confirm: panel slides out");
      } else {
        screen->_deselect_event();
        settle("deselect");
      }
    }
    // The third day ends the run, so the ending skit and screen are measured too.
    if (last) game_.day = game_.total_days();
    screen->_on_next_day();
    settle("report entrance");
    rest("report: waiting");
    if (auto* report = overlay<SettlementOverlay>()) report->confirm();
    frame("day turnover");
    settle("day turnover");
  }

  GameConfig config_;
  Game game_;
  Rng shuffles_{7};
  App app_;
  AppContext context_;
  ScreenShell* shell_ = nullptr;
  const Widget* screen_seen_ = nullptr;
  std::string new_screen_;
  Connection binding_;
  FrameStats stats_;
  double resident_at_game_ = 0;
  double resident_peak_ = 0;
  double resident_at_end_ = 0;
};

}  // namespace
}  // namespace cupid::bench

int main(int argc, char** argv) {
  using namespace cupid;
  // `--size WxH` measures one of the sizes only (quicker while working on one scene).
  std::string only;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--size") only = argv[i + 1];
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  setup_default_font(package_root());
  register_ui_widgets();
  struct Size {
    int w, h;
    double budget;
  };
  for (const Size size : {Size{1920, 1080, 4.0}, Size{2560, 1440, 8.0}}) {
    if (!only.empty() && only != std::to_string(size.w) + "x" + std::to_string(size.h)) continue;
    char pattern[] = "/tmp/cupid_bench_XXXXXX";
    const std::string data = mkdtemp(pattern) ? pattern : "/tmp";
    bench::ScriptedRun run(size.w, size.h, data);
    const bench::FrameStats stats = run.play();
    std::filesystem::remove_all(data);
    stats.print(std::cout, "Frames at " + std::to_string(size.w) + "x" + std::to_string(size.h) + " (budget " +
                               std::to_string(int(size.budget)) + " ms)", size.budget);
    run.print_memory(std::cout);
  }
  return 0;
}
