// The game screen's keyboard and its pause menu.
#include "audio/sfx.h"
#include "core/game.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "platform/text_format.h"
#include "ui/game_screen.h"
#include "ui/overlays/info_overlay.h"
#include "ui/overlays/pause_overlay.h"
#include "ui/overlays/settings_overlay.h"

namespace cupid {

namespace {

constexpr const char* DROPPED_ARRANGEMENTS = "今天已确认的 %s 项安排要到日终才会结算，现在离开，这些安排会被丢弃。";

}  // namespace

void GameScreen::set_comforts(Preferences* preferences, std::function<void()> quit) {
  preferences_ = preferences;
  quit_ = std::move(quit);
}

void GameScreen::on_key(KeyEvent& event) {
  // Overlays take every key before the screen hears it; this is the plain game screen.
  if (!game_ || _modal) return;
  if (event.key == Key::escape) {
    event.accept();
    if (event.repeat) return;
    if (selected_event) {
      _deselect_event();
    } else {
      open_pause_menu();
    }
    return;
  }
  if (hud_keys_.handle(event)) event.accept();
}

void GameScreen::open_pause_menu() {
  if (!game_ || _modal) return;
  Sfx::splay("click");
  SceneTree* t = tree();
  PauseOverlay::Actions actions;
  actions.open_settings = [this] { open_settings(); };
  // The run stays as its last save holds it: continuing from the title loads that save.
  actions.to_title = [this, t] {
    leave_run(true, [t] {
      if (ScreenShell* shell = t != nullptr ? ScreenShell::find(*t) : nullptr) shell->show_screen(ScreenShell::START);
    });
  };
  if (quit_) actions.quit = [this] { leave_run(false, quit_); };
  _show_overlay(PauseOverlay::create(std::move(actions)));
}

int GameScreen::unsettled_arrangements() const {
  if (!game_) return 0;
  int count = 0;
  for (const EventPtr& ev : game_->active_events) {
    count += ev->arrange_confirmed && game_->assignment_is_complete(ev.get());
  }
  return count;
}

void GameScreen::leave_run(bool to_title, std::function<void()> leave) {
  const int dropped = unsettled_arrangements();
  const bool asking = !leave_question_alive_.expired() && !leave_question_->is_dismissed();
  if (dropped == 0 || asking) {
    leave();
    return;
  }
  Sfx::splay("page");
  auto ask = InfoOverlay::create_guard(to_title ? "返回标题？" : "退出游戏？", fill(DROPPED_ARRANGEMENTS, {std::to_string(dropped)}),
                                       "继续游戏", nullptr, to_title ? "仍然返回" : "仍然退出", std::move(leave), lifetime());
  leave_question_ = ask.get();
  leave_question_alive_ = ask->lifetime();
  _show_overlay(std::move(ask), true);
}

void GameScreen::open_settings() {
  if (preferences_ == nullptr) return;
  std::unique_ptr<SettingsOverlay> settings = SettingsOverlay::create(*preferences_);
  // One panel at a time: the pause menu it was opened from steps aside until it closes.
  for (OverlayBase* open : OverlayBase::open_under(*this)) {
    auto* pause = dynamic_cast<PauseOverlay*>(open);
    if (pause == nullptr) continue;
    pause->hide();
    overlay_links_.push_back(settings->closed.connect([pause, alive = pause->lifetime()] {
      if (!alive.expired()) pause->show();
    }));
  }
  _show_overlay(std::move(settings));
}

}  // namespace cupid
