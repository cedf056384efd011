/*
 * Fits visible children inside the box style's content margins, using the same children and
 * margins for the minimum size as for the layout.
 */
#include "engine/panel_container.h"

#include "engine/container.h"
#include "engine/margin_container.h"

namespace cupid {

namespace {
// Containers' cell fitting, reachable from a panel.
struct Fitter : Container {
  using Container::fit_child;
};

std::vector<Widget*> visible_children(const Widget& w) {
  std::vector<Widget*> out;
  for (const auto& c : w.children()) {
    if (c->visible()) out.push_back(c.get());
  }
  return out;
}
}  // namespace

PanelContainer::PanelContainer() { set_mouse_filter(MouseFilter::stop); }

Vec2 PanelContainer::content_minimum_size() const {
  return inset_minimum_size(visible_children(*this), style().content_margins);
}

void PanelContainer::layout_children() {
  const Edges& m = style().content_margins;
  // Negative growth shrinks: a 100 by 60 panel with margins of 10 leaves 80 by 40 at (10, 10).
  const Rect inner = Rect{0, 0, size().x, size().y}.grown(-m.left, -m.top, -m.right, -m.bottom);
  // Several children share this one rect, so they can overlap.
  for (Widget* c : visible_children(*this)) Fitter::fit_child(*c, inner);
}

}  // namespace cupid
