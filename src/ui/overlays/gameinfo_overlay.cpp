/*
 * Shows a panel whose words come from the layout alone and fades it in once. create() links
 * KnowBtn to dismiss(); on_ready() then makes the dim and the panel transparent, and fade_in()
 * starts when the tree reports the picture shown.
 */
#include "ui/overlays/gameinfo_overlay.h"

#include "engine/button.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"

namespace cupid {

std::unique_ptr<GameInfoOverlay> GameInfoOverlay::create() {
  std::unique_ptr<GameInfoOverlay> overlay = load_layout<GameInfoOverlay>(LAYOUT);
  if (!overlay) overlay = std::make_unique<GameInfoOverlay>();
  GameInfoOverlay* self = overlay.get();
  if (auto* know = overlay->find<Button>("KnowBtn")) {
    overlay->links_.push_back(know->pressed.connect([self] { self->dismiss(); }));
    overlay->set_key_buttons({know}, 0, know);
  }
  return overlay;
}

void GameInfoOverlay::on_ready() {
  OverlayBase::on_ready();
  Widget* dim = find("Dim");
  Widget* panel = find("V");
  if (dim == nullptr || panel == nullptr || !tree()) return;
  dim->set_opacity(0);
  panel->set_self_modulate(Color{1, 1, 1, 0});
  // Painted while the picture before stays; the fade runs from the frame it is first seen in.
  tree()->hold_picture(this);
  tree()->when_picture_shown(this, [this, dim, panel] { fade_in(*dim, *panel); });
}

// The panel fades by the alpha of its self modulate colour, from the 0 set in on_ready() to 1. The
// colour is read again at each step, so red, green and blue stay as they are.
void GameInfoOverlay::fade_in(Widget& dim, Widget& panel_widget) {
  Widget* panel = &panel_widget;
  auto fade = create_tween();
  fade->opacity(dim, 1, 0.2).along().property(
      [panel] { return panel->self_modulate().a; },
      [panel](double a) {
        Color c = panel->self_modulate();
        c.a = a;
        panel->set_self_modulate(c);
      },
      1, 0.25);
}

}  // namespace cupid
