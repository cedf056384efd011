/*
 * Turns counts of out-of-sight cards into a fading edge with a captioned chip. set_hidden_count is
 * the way in: it stores the counts, shows or hides the widget, writes the caption and lets
 * dress_chip pick the colours. Painting depends on the side and fade colour alone, so changes to
 * those queue a repaint.
 */
#include "ui/hand_edge_hint.h"

#include <cairo.h>

#include "engine/button.h"
#include "engine/painter.h"
#include "engine/property_reader.h"
#include "platform/text_format.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {
// The position in this list is also the index into the three-element arrays of ChipLook, so a
// further state needs larger arrays there.
constexpr ButtonState CHIP_STATES[] = {ButtonState::normal, ButtonState::hover, ButtonState::pressed};
}  // namespace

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

void HandEdgeHint::set_hidden_count(int count, int urgent) {
  count_ = std::max(0, count);
  // Clamped against the count already cleaned above: 3 cards with 5 urgent become 3 and 3, and a
  // negative count leaves both at 0.
  urgent_ = std::clamp(urgent, 0, count_);
  set_visible(count_ > 0);
  if (count_ == 0) return;
  auto* chip = find<Button>(CHIP);
  if (!chip) return;
  std::string caption = fill(side_ == Side::left ? LEFT_FORMAT : RIGHT_FORMAT, {std::to_string(count_)});
  if (urgent_ > 0) caption += "\n" + fill(URGENT_FORMAT, {std::to_string(urgent_)});
  chip->set_text(std::move(caption));
  dress_chip(*chip);
}

void HandEdgeHint::dress_chip(Button& chip) {
  // The look is copied once, before any red is written; a later copy could take the warning colour
  // for the layout's own.
  if (!calm_look_) {
    ChipLook look;
    for (size_t i = 0; i < std::size(CHIP_STATES); ++i) {
      look.styles[i] = chip.style(CHIP_STATES[i]);
      look.text[i] = chip.font_color(CHIP_STATES[i]);
    }
    calm_look_ = look;
  }
  // The warning colour the hand's own cards use for "due today or tomorrow".
  for (size_t i = 0; i < std::size(CHIP_STATES); ++i) {
    BoxStyle style = calm_look_->styles[i];
    if (urgent_ > 0) style.border_color = UiTheme::RED;
    // Setting just what differs matters because the strip calls this again whenever its view
    // moves.
    if (!(chip.style(CHIP_STATES[i]) == style)) chip.set_style(CHIP_STATES[i], style);
    const Color text = urgent_ > 0 ? UiTheme::RED : calm_look_->text[i];
    if (chip.font_color(CHIP_STATES[i]) != text) chip.set_font_color(CHIP_STATES[i], text);
  }
}

void HandEdgeHint::paint(Painter& painter) const {
  // Opaque at the edge, clear towards the middle: the cards seem to slide under the rim.
  cairo_t* cr = painter.cairo();
  const double w = size().x;
  // The gradient starts at the outer edge on either side, so one set of stops serves both: at
  // width 100, offset 0.45 falls on x = 45 at the left and x = 55 at the right.
  cairo_pattern_t* fade = side_ == Side::left ? cairo_pattern_create_linear(0, 0, w, 0)
                                              : cairo_pattern_create_linear(w, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0, fade_.r, fade_.g, fade_.b, fade_.a);
  cairo_pattern_add_color_stop_rgba(fade, 0.45, fade_.r, fade_.g, fade_.b, fade_.a * 0.8);
  cairo_pattern_add_color_stop_rgba(fade, 1, fade_.r, fade_.g, fade_.b, 0);
  cairo_rectangle(cr, 0, 0, w, size().y);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  // The cairo context holds its own reference to the source, so this drops the one made here.
  cairo_pattern_destroy(fade);
}

bool HandEdgeHint::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  if (key == "side") {
    int i;
    // The order of the words must match the Side enum, since the index is cast straight to it.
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
