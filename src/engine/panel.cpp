#include "engine/panel.h"

#include "engine/property_reader.h"

namespace cupid {

void Panel::set_style(const BoxStyle& style) {
  if (style == style_) return;
  style_ = style;
  queue_layout();
  queue_repaint();
}

void Panel::paint(Painter& painter) const { style_.paint(painter, {0, 0, size().x, size().y}); }

bool Panel::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "style") {
    BoxStyle s;
    if (in.box_style(v, s)) set_style(s);
    return true;
  }
  return Widget::set_property(key, v, in);
}

}  // namespace cupid
