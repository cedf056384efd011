/*
 * Fills the widget's rectangle with one colour, queuing a repaint only when a newly set colour
 * differs.
 */
#include "engine/color_rect.h"

#include "engine/painter.h"
#include "engine/property_reader.h"

namespace cupid {

void ColorRect::set_color(const Color& c) {
  if (c == color_) return;
  color_ = c;
  queue_repaint();
}

void ColorRect::paint(Painter& painter) const { painter.fill_rect({0, 0, size().x, size().y}, color_); }

bool ColorRect::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "color") {
    Color c;
    // An unreadable value leaves the old colour, yet the key still counts as handled.
    if (in.color(v, c)) set_color(c);
    return true;
  }
  return Widget::set_property(key, v, in);
}

}  // namespace cupid
