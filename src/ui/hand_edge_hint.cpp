#include "ui/hand_edge_hint.h"

#include <cairo.h>

#include "engine/button.h"
#include "engine/painter.h"
#include "engine/property_reader.h"
#include "platform/text_format.h"

namespace cupid {

HandEdgeHint::HandEdgeHint() {
  // Drags and taps on the cards beneath go through; only the chip takes presses.
  set_mouse_filter(MouseFilter::ignore);
  set_visible(false);
}

void HandEdgeHint::set_side(Side side) {
  if (side == side_) return;
  side_ = side;
  queue_repaint();
}

void HandEdgeHint::set_hidden_count(int count) {
  count_ = std::max(0, count);
  set_visible(count_ > 0);
  if (count_ == 0) return;
  if (auto* chip = find<Button>(CHIP)) {
    chip->set_text(fill(side_ == Side::left ? LEFT_FORMAT : RIGHT_FORMAT, {std::to_string(count_)}));
  }
}

void HandEdgeHint::paint(Painter& painter) const {
  // Opaque at the edge, clear towards the middle: the cards seem to slide under the rim.
  cairo_t* cr = painter.cairo();
  const double w = size().x;
  cairo_pattern_t* fade = side_ == Side::left ? cairo_pattern_create_linear(0, 0, w, 0)
                                              : cairo_pattern_create_linear(w, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0, fade_.r, fade_.g, fade_.b, fade_.a);
  cairo_pattern_add_color_stop_rgba(fade, 0.45, fade_.r, fade_.g, fade_.b, fade_.a * 0.8);
  cairo_pattern_add_color_stop_rgba(fade, 1, fade_.r, fade_.g, fade_.b, 0);
  cairo_rectangle(cr, 0, 0, w, size().y);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
}

bool HandEdgeHint::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "side") {
    int i;
    if (in.choice(v, {"left", "right"}, i)) set_side(Side(i));
  } else if (key == "fade_color") {
    Color c;
    if (in.color(v, c)) {
      fade_ = c;
      queue_repaint();
    }
  } else {
    return Widget::set_property(key, v, in);
  }
  return true;
}

}  // namespace cupid
