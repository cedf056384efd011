#include "ui/overlays/pause_overlay.h"

#include "engine/button.h"

namespace cupid {

std::unique_ptr<PauseOverlay> PauseOverlay::create(Actions actions) {
  std::unique_ptr<PauseOverlay> overlay = load_layout<PauseOverlay>(LAYOUT);
  if (!overlay) overlay = std::make_unique<PauseOverlay>();  // still modal and closable by Esc
  PauseOverlay* self = overlay.get();
  auto* resume = overlay->find<Button>("ResumeBtn");
  auto* settings = overlay->find<Button>("SettingsBtn");
  auto* title = overlay->find<Button>("TitleBtn");
  auto* quit = overlay->find<Button>("QuitBtn");
  if (resume) overlay->links_.push_back(resume->pressed.connect([self] { self->dismiss(); }));
  if (settings) {
    overlay->links_.push_back(settings->pressed.connect([self, open = actions.open_settings] {
      if (!self->is_dismissed() && open) open();
    }));
  }
  // Leaving closes the menu first, so the screen it leaves is no longer paused.
  if (title) {
    overlay->links_.push_back(title->pressed.connect([self, to_title = actions.to_title] {
      if (self->is_dismissed()) return;
      self->dismiss();
      if (to_title) to_title();
    }));
  }
  if (quit) {
    quit->set_visible(bool(actions.quit));
    overlay->links_.push_back(quit->pressed.connect([self, end = actions.quit] {
      if (self->is_dismissed() || !end) return;
      end();
    }));
  }
  // Enter goes on playing, as Esc does.
  overlay->set_key_buttons({resume, settings, title, quit}, 0, resume);
  return overlay;
}

void PauseOverlay::on_ready() {
  OverlayBase::on_ready();
  keep_card_centered();
}

}  // namespace cupid
