/*
 * Gives overlays their shared behaviour: taking the input, closing once, and keeping the card
 * inside the overlay's margins. Pointer and key events are accepted before any test, so they are
 * spent even when nothing happens. Closing goes through dismiss, whether it starts from a press
 * outside, Esc or a subclass. On each layout pass the card's panel is fitted into card_room and,
 * if asked for, the card is centred afterwards.
 */
#include "ui/overlays/overlay_base.h"

#include <algorithm>

#include "engine/base_button.h"
#include "engine/layout_loader.h"
#include "engine/scroll_container.h"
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
  // Looked up once: overlays without a card (the skit) are not asked again every frame.
  if (!card_looked_up_) {
    // A missing card is remembered too; one added later would not be found.
    card_ = find_node("Card");
    card_looked_up_ = true;
  }
  return card_;
}

std::vector<OverlayBase*> OverlayBase::open_under(const Widget& host) {
  std::vector<OverlayBase*> found;
  // The lambda takes itself as a parameter in order to recurse. Parents come before their
  // children, and a subtree queued for deletion is skipped whole.
  auto walk = [&found](const Widget& w, auto& self) -> void {
    for (const auto& child : w.children()) {
      if (child->is_queued_for_deletion()) continue;
      auto* o = dynamic_cast<OverlayBase*>(child.get());
      if (o && !o->is_dismissed()) found.push_back(o);
      self(*child, self);
    }
  };
  walk(host, walk);
  return found;
}

Widget* OverlayBase::card_panel() {
  if (card_panel_ == nullptr) {
    Widget* w = card();
    while (w != nullptr && w->parent() != this) w = w->parent();
    // The direct child that holds the card: with Card inside a box inside the overlay, it is the
    // box. Without a card it stays null.
    card_panel_ = w;
  }
  return card_panel_;
}

Rect OverlayBase::card_room() const {
  const Vec2 s = size();
  return {CARD_MARGIN, CARD_MARGIN, std::max(0.0, s.x - 2 * CARD_MARGIN), std::max(0.0, s.y - 2 * CARD_MARGIN)};
}

namespace {

// The rectangle moved, and shrunk where it must, to lie inside the room.
Rect fitted_into(Rect r, const Rect& room) {
  auto fit_axis = [](double& at, double& length, double room_at, double room_length) {
    // Shrinking comes first, or the upper bound of clamp could fall below the lower. At 300 with
    // length 200 in a room from 20 of length 400, the bound is 20 + 400 - 200, so it moves to 220.
    length = std::min(length, room_length);
    at = std::clamp(at, room_at, room_at + room_length - length);
  };
  fit_axis(r.x, r.w, room.x, room.w);
  fit_axis(r.y, r.h, room.y, room.h);
  return r;
}

}  // namespace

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
  // An overlay without a card counts each left press as outside.
  if (c != nullptr && c->canvas_rect().contains(event.position)) return;
  dismiss();
}

void OverlayBase::set_key_buttons(std::vector<BaseButton*> choices, int default_choice, BaseButton* escape) {
  keys_.set(std::move(choices), default_choice);
  escape_ = escape;
  // The weak pointer tells on_key whether the button still exists before the raw pointer is used.
  escape_alive_ = escape != nullptr ? escape->lifetime() : std::weak_ptr<void>{};
}

void OverlayBase::on_key(KeyEvent& event) {
  event.accept();
  if (dismissed_) return;
  if (event.key == Key::escape) {
    if (event.repeat) return;
    // A living but hidden escape button swallows Esc; only a missing or destroyed one lets
    // outside_dismiss_ decide.
    if (escape_ != nullptr && !escape_alive_.expired()) {
      if (escape_->is_visible_in_tree()) escape_->press();
    } else if (outside_dismiss_) {
      dismiss();
    }
    return;
  }
  keys_.handle(event);
}

void OverlayBase::center_card() {
  Widget* c = card();
  if (c == nullptr) return;
  const Vec2 declared = c->custom_minimum_size();
  const Vec2 needed = c->minimum_size();
  const Rect room = card_room();
  // Declared 600, needed 700 and room 640 give 640; in an overlay 680 wide the card starts at 20.
  const Vec2 card_size{std::min(std::max(declared.x, needed.x), room.w), std::min(std::max(declared.y, needed.y), room.h)};
  const Vec2 overlay = size();
  c->set_anchors(0, 0, 0, 0);
  c->set_position({(overlay.x - card_size.x) / 2, (overlay.y - card_size.y) / 2});
  c->set_size(card_size);
}

void OverlayBase::fit_scroll_to_content(ScrollContainer& scroll) {
  const Widget* c = card();
  if (c == nullptr || scroll.child_count() == 0) return;
  const double content = scroll.child(0)->minimum_size().y;
  // What the card needs besides this area.
  const double rest = c->minimum_size().y - scroll.minimum_size().y;
  // A card needing 300 with 100 of it from this area has a rest of 200; in a room of 640, content
  // of 900 gets a height of 440.
  const double height = std::max(0.0, std::min(content, card_room().h - rest));
  scroll.set_custom_minimum_size({scroll.custom_minimum_size().x, height});
}

void OverlayBase::keep_card_centered() {
  keep_centered_ = true;
  queue_layout();
}

void OverlayBase::layout_children() {
  Widget* panel = card_panel();
  const Rect room = card_room();
  for (const auto& child : children()) {
    Rect r = anchored_rect(*child, size());
    if (child.get() == panel) r = fitted_into(r, room);
    place(*child, r);
  }
  if (keep_centered_) center_card();
}

void OverlayBase::dismiss() {
  if (dismissed_) return;
  // Set before the signal, so a handler that calls dismiss again returns at once.
  dismissed_ = true;
  closed.emit();
  queue_free();
}

std::unique_ptr<Widget> OverlayBase::load_root(std::string_view path) {
  if (!WidgetRegistry::shared().has(CLASS_NAME)) register_ui_widgets();
  return LayoutLoader().load(path);
}

}  // namespace cupid
