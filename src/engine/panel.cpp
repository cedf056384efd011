/*
 * Keeps a widget's box style and paints it over the widget's rect; a changed style queues both a
 * layout and a repaint.
 */
#include "engine/panel.h"

#include <algorithm>

#include "engine/property_reader.h"

namespace cupid {

void Panel::set_style(const BoxStyle& style) {
  if (style == style_) return;
  style_ = style;
  queue_layout();
  queue_repaint();
}

bool Panel::paints_solid_rect() const {
  const BoxStyle& s = style_;
  const bool square = s.radii[0] <= 0 && s.radii[1] <= 0 && s.radii[2] <= 0 && s.radii[3] <= 0;
  // A border counts only with visible colour and some width: one 2 wide at alpha 0 is no border.
  const bool bordered = s.border_color.a > 0 && std::max({s.border.left, s.border.top, s.border.right, s.border.bottom}) > 0;
  return s.kind == BoxStyle::Kind::flat && square && !bordered && s.drawn_shadow_size() <= 0;
}

bool Panel::paints_opaque() const { return paints_solid_rect() && style_.background.a >= 1; }

void Panel::paint(Painter& painter) const { style_.paint(painter, {0, 0, size().x, size().y}); }

bool Panel::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "style") {
    BoxStyle s;
    if (in.box_style(v, s)) set_style(s);
    // A style that failed to read still counts as handled, since the reader has reported it.
    return true;
  }
  return Widget::set_property(key, v, in);
}

}  // namespace cupid
