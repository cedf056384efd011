// The game screen's keyboard and its pause menu.
#include "audio/sfx.h"
#include "core/game.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "ui/game_screen.h"
#include "ui/overlays/pause_overlay.h"
#include "ui/overlays/settings_overlay.h"

namespace cupid {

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
  actions.to_title = [t] {
    if (ScreenShell* shell = t != nullptr ? ScreenShell::find(*t) : nullptr) shell->show_screen(ScreenShell::START);
  };
  actions.quit = quit_;
  _show_overlay(PauseOverlay::create(std::move(actions)));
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
