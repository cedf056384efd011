/*
 * Draws a box and a caption to suit the button's current state. The caption is a Label held as a
 * member and driven by hand: fit_caption() places it, paint() translates to its position and draws
 * it, and changes to its text or pixel scale become this button's own layout and repaint requests.
 * Slot 0, the normal state, supplies the content margins for all states and stands in for any
 * style or font colour not set.
 */
#include "engine/button.h"

#include <algorithm>

#include "engine/property_reader.h"

namespace cupid {

namespace {
// In the order of ButtonState, since set_property() casts the index to the enum.
constexpr std::string_view STATE_NAMES[] = {"normal", "hover", "pressed", "disabled"};
}

Button::Button() {
  caption_.set_scale_host(this);
  caption_.set_align(HAlign::center, VAlign::center);
  font_colors_.fill(Color::rgb(1, 1, 1));
}

void Button::set_text(std::string text) {
  caption_.set_text(std::move(text));
  queue_layout();
  queue_repaint();
}

void Button::set_style(ButtonState state, const BoxStyle& style) {
  styles_[size_t(state)] = style;
  has_style_[size_t(state)] = true;
  fit_caption();
  queue_layout();
  queue_repaint();
}

const BoxStyle& Button::style(ButtonState state) const {
  return has_style_[size_t(state)] ? styles_[size_t(state)] : styles_[0];
}

void Button::set_font_color(ButtonState state, const Color& c) {
  font_colors_[size_t(state)] = c;
  has_font_color_[size_t(state)] = true;
  queue_repaint();
}

Vec2 Button::content_minimum_size() const {
  // The normal style's margins alone count, so the minimum size does not change as the pointer
  // enters or presses.
  const Edges& m = styles_[0].content_margins;
  const Vec2 text = caption_.text().empty() ? Vec2{} : caption_.measure(-1);
  return {text.x + m.left + m.right, text.y + m.top + m.bottom};
}

void Button::fit_caption() {
  const Edges& m = styles_[0].content_margins;
  place(caption_, Rect{0, 0, size().x, size().y}.grown(-m.left, -m.top, -m.right, -m.bottom));
}

void Button::on_resized() { fit_caption(); }

void Button::on_pixel_scale_changed() {
  if (!caption_.sync_pixel_scale()) return;
  queue_layout();
  queue_repaint();
}

Rect Button::paint_extent() const {
  Rect r{0, 0, size().x, size().y};
  // Takes in every style that was set, not just the current one, so the extent holds whichever
  // state is drawn, shadows included.
  for (size_t i = 0; i < styles_.size(); ++i) {
    if (has_style_[i]) r = r.united(styles_[i].extent({0, 0, size().x, size().y}));
  }
  return r;
}

void Button::paint(Painter& painter) const {
  const size_t s = size_t(state());
  const BoxStyle& box = style(state());
  box.paint(painter, {0, 0, size().x, size().y});
  if (has_key_focus()) {
    // The keyboard's choice: a ring just inside the edge, so it needs no room of its own.
    const double inset = KEY_RING_WIDTH / 2;
    double radii[4];
    // The ring's path lies 2 units in, half of KEY_RING_WIDTH, so a corner of radius 10 shrinks to
    // 8 to keep the same centre; a radius below 2 becomes 0.
    for (int i = 0; i < 4; ++i) radii[i] = std::max(0.0, box.radii[i] - inset);
    painter.stroke_rounded_rect({inset, inset, size().x - 2 * inset, size().y - 2 * inset}, radii, KEY_RING_WIDTH,
                                KEY_RING_COLOR);
  }
  if (caption_.text().empty()) return;
  cairo_save(painter.cairo());
  cairo_translate(painter.cairo(), caption_.position().x, caption_.position().y);
  caption_.draw_text(painter, has_font_color_[s] ? font_colors_[s] : font_colors_[0]);
  cairo_restore(painter.cairo());
}

bool Button::set_property(std::string_view key, const Value& v, PropertyReader& in) {
  for (size_t i = 0; i < 4; ++i) {
    if (key == "style_" + std::string(STATE_NAMES[i])) {
      BoxStyle s;
      if (in.box_style(v, s)) set_style(ButtonState(i), s);
      return true;
    }
    if (key == "font_color_" + std::string(STATE_NAMES[i])) {
      Color c;
      if (in.color(v, c)) set_font_color(ButtonState(i), c);
      return true;
    }
  }
  if (key == "font_color") {
    Color c;
    if (in.color(v, c)) {
      // Writes all four slots, so a font_color applied after font_color_hover replaces it.
      for (size_t i = 0; i < 4; ++i) set_font_color(ButtonState(i), c);
    }
    return true;
  }
  if (key == "text" || key == "font" || key == "font_size" || key == "weight") {
    const bool known = caption_.set_property(key, v, in);
    queue_layout();
    queue_repaint();
    return known;
  }
  return BaseButton::set_property(key, v, in);
}

}  // namespace cupid
