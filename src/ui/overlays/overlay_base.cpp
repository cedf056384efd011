#include "ui/overlays/overlay_base.h"

#include "engine/layout_loader.h"
#include "engine/pointer_event.h"
#include "ui/ui_widgets.h"
#include "engine/widget_registry.h"

namespace cupid {

OverlayBase::OverlayBase() {
  // Modal: presses stop here, so nothing beneath can be pressed while the overlay is up.
  set_mouse_filter(MouseFilter::stop);
}

void OverlayBase::on_ready() { card(); }

Widget* OverlayBase::card() {
  if (card_ == nullptr) card_ = find("Card");
  return card_;
}

void OverlayBase::enable_click_outside_dismiss() {
  if (outside_dismiss_) return;
  outside_dismiss_ = true;
  // Presses on the dimming layer reach the overlay itself.
  if (Widget* dim = find("Dim")) dim->set_mouse_filter(MouseFilter::ignore);
}

void OverlayBase::on_pointer(PointerEvent& event) {
  event.accept();
  if (!outside_dismiss_ || dismissed_) return;
  if (!event.is_press(BUTTON_LEFT)) return;  // a touch arrives as the primary button
  Widget* c = card();
  if (c != nullptr && c->canvas_rect().contains(event.position)) return;
  dismiss();
}

void OverlayBase::center_card() {
  Widget* c = card();
  if (c == nullptr) return;
  const Vec2 declared = c->custom_minimum_size();
  const Vec2 needed = c->minimum_size();
  const Vec2 card_size{std::max(declared.x, needed.x), std::max(declared.y, needed.y)};
  const Vec2 overlay = size();
  c->set_anchors(0, 0, 0, 0);
  c->set_position({(overlay.x - card_size.x) / 2, (overlay.y - card_size.y) / 2});
  c->set_size(card_size);
}

void OverlayBase::keep_card_centered() {
  keep_centered_ = true;
  queue_layout();
}

void OverlayBase::layout_children() {
  Widget::layout_children();
  if (keep_centered_) center_card();
}

void OverlayBase::dismiss() {
  if (dismissed_) return;
  dismissed_ = true;
  closed.emit();
  queue_free();
}

std::unique_ptr<Widget> OverlayBase::load_root(std::string_view path) {
  if (!WidgetRegistry::shared().has(CLASS_NAME)) register_ui_widgets();
  return LayoutLoader().load(path);
}

}  // namespace cupid
