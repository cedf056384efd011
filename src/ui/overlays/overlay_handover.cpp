/*
 * Delays a change of overlays until the arriving widgets have had time to paint. `in()` starts or
 * reuses the layer's handover, `take_out()` and `bring_in()` record widgets together with weak
 * lifetime tokens, and `process()` calls `finish()` once `wait_` is ready. `finish()` does its
 * work once, and from then on `pending()` passes over this handover.
 */
#include "ui/overlays/overlay_handover.h"

#include "engine/key_event.h"
#include "engine/pointer_event.h"
#include "ui/overlays/overlay_base.h"

namespace cupid {

OverlayHandover* OverlayHandover::pending(const Widget& layer) {
  for (const auto& child : layer.children()) {
    auto* h = dynamic_cast<OverlayHandover*>(child.get());
    if (h && !h->finished_ && !h->is_queued_for_deletion()) return h;
  }
  return nullptr;
}

OverlayHandover& OverlayHandover::in(Widget& layer) {
  if (OverlayHandover* h = pending(layer)) return *h;
  auto& h = layer.add<OverlayHandover>();
  h.set_full_rect();
  h.set_processing(true);
  if (h.tree()) h.wait_.start(*h.tree());
  return h;
}

void OverlayHandover::on_ready() {
  if (tree()) wait_.start(*tree());
}

void OverlayHandover::keep_on_top() {
  if (parent()) parent()->raise_child(*this);
}

void OverlayHandover::take_out(OverlayBase& overlay) {
  overlay.hold_on_screen();
  outgoing_.push_back({&overlay, overlay.lifetime()});
}

void OverlayHandover::bring_in(Widget& widget) {
  // The opacity is recorded before it is zeroed, since `finish()` puts back this very value.
  incoming_.push_back({&widget, widget.lifetime(), widget.opacity()});
  widget.set_opacity(0);
  keep_on_top();
  // What just came needs its own frames of painting.
  if (tree()) wait_.start(*tree());
}

void OverlayHandover::at_swap(std::function<void()> fn) { at_swap_.push_back(std::move(fn)); }

void OverlayHandover::process(double) {
  if (tree() && wait_.ready(*tree())) finish();
}

void OverlayHandover::finish() {
  if (finished_) return;
  // Set before anything else, so a `finish()` made from an `at_swap` call returns at once.
  finished_ = true;
  set_processing(false);
  queue_free();
  for (const Outgoing& o : outgoing_) {
    // An expired token means the widget was destroyed during the wait, and its raw pointer must
    // not be touched.
    if (!o.alive.expired()) o.overlay->release_hold();
  }
  for (const Incoming& in : incoming_) {
    if (!in.alive.expired()) in.widget->set_opacity(in.opacity);
  }
  // A call may start the layer's next handover: this one no longer counts as waiting.
  const std::vector<std::function<void()>> calls = std::move(at_swap_);
  for (const auto& fn : calls) fn();
}

void OverlayHandover::on_pointer(PointerEvent& event) { event.accept(); }

void OverlayHandover::on_key(KeyEvent& event) { event.accept(); }

}  // namespace cupid
