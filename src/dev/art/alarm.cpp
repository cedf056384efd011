// A small twin-bell alarm clock in the theme's warning red, with golden bells, a cream face, the
// hands a few minutes short of the hour, and little shake marks: the mark of events and cards
// about to run out.
#include <cmath>

#include "pieces.h"
#include "ui/ui_theme.h"

namespace art {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double CX = 24, CY = 26.5, BODY_R = 15;

Rgba from(const cupid::Color& c) { return {c.r, c.g, c.b, c.a}; }

void fill(cairo_t* cr, const Rgba& c) {
  set_source(cr, c);
  cairo_fill(cr);
}

void stroke(cairo_t* cr, const Rgba& c, double width) {
  set_source(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A bell leaning away from the body by `turn` radians, its rim resting on the body.
void bell(cairo_t* cr, double turn, const Rgba& gold, const Rgba& ink) {
  const double d = BODY_R + 0.6;
  cairo_save(cr);
  cairo_translate(cr, CX + d * std::sin(turn), CY - d * std::cos(turn));
  cairo_rotate(cr, turn);
  // Dome, then rim.
  auto dome = [&] {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -1.6, 7.2, PI, 2 * PI);
    cairo_close_path(cr);
  };
  dome();
  cairo_pattern_t* g = cairo_pattern_create_linear(-7, 0, 7, 0);
  const Rgba light = lighter(gold, 0.45), deep = darker(gold, 0.08);
  cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, -2.8, -5.2, 1.5, 0, 2 * PI);
  fill(cr, with_alpha(hex(0xFFFFFF), 0.75));
  dome();
  stroke(cr, ink, 1.3);
  rounded_rect(cr, -8.6, -2.2, 17.2, 3.0, 1.5);
  fill(cr, darker(gold, 0.12));
  rounded_rect(cr, -8.6, -2.2, 17.2, 3.0, 1.5);
  stroke(cr, ink, 1.1);
  cairo_restore(cr);
}
}  // namespace

Surface alarm_icon(double scale) {
  using cupid::UiTheme;
  const Rgba red = from(UiTheme::RED);
  const Rgba gold = from(UiTheme::YELLOW_DEEP);
  const Rgba cream = from(UiTheme::CREAM);
  const Rgba ink = mix(from(UiTheme::TEXT), darker(red, 0.5), 0.35);
  const Rgba text = from(UiTheme::TEXT);
  Canvas c(ALARM_SIZE, ALARM_SIZE, scale);
  cairo_t* cr = c.cr();
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  // Ground shadow.
  drop_shadow(
      c, [](cairo_t* m) {
        cairo_save(m);
        cairo_translate(m, CX, 44.6);
        cairo_scale(m, 13, 2.2);
        cairo_arc(m, 0, 0, 1, 0, 2 * PI);
        cairo_restore(m);
      },
      {0.36, 0.27, 0.20, 0.3}, 2.4, 0, 0);

  // Legs.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, CX + side * 8.5, CY + 11.5);
    cairo_line_to(cr, CX + side * 11.8, CY + 16.8);
    stroke(cr, ink, 4.2);
    cairo_move_to(cr, CX + side * 8.5, CY + 11.5);
    cairo_line_to(cr, CX + side * 11.8, CY + 16.8);
    stroke(cr, darker(red, 0.18), 2.2);
  }

  // The hammer between the bells.
  cairo_move_to(cr, CX, CY - BODY_R + 1);
  cairo_line_to(cr, CX, 7.4);
  stroke(cr, ink, 3.0);
  cairo_move_to(cr, CX, CY - BODY_R + 1);
  cairo_line_to(cr, CX, 7.4);
  stroke(cr, darker(gold, 0.15), 1.3);
  cairo_arc(cr, CX, 6.2, 2.4, 0, 2 * PI);
  fill(cr, gold);
  cairo_arc(cr, CX, 6.2, 2.4, 0, 2 * PI);
  stroke(cr, ink, 1.1);

  bell(cr, -0.72, gold, ink);
  bell(cr, 0.72, gold, ink);

  // Body: a red ball, lit from the upper left.
  cairo_pattern_t* g = cairo_pattern_create_radial(CX - 5, CY - 6, 2, CX, CY, BODY_R + 1);
  const Rgba hi = lighter(red, 0.35), lo = darker(red, 0.12);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_arc(cr, CX, CY, BODY_R, 0, 2 * PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);

  // Face.
  const double face_r = BODY_R - 3.6;
  const PathFn face = [face_r](cairo_t* m) {
    cairo_new_sub_path(m);
    cairo_arc(m, CX, CY + 0.4, face_r, 0, 2 * PI);
  };
  fill_vertical(c, face, lighter(cream, 0.6), cream, CY - face_r, CY + face_r);
  inner_rim(c, face, {0.36, 0.27, 0.20, 0.3}, 2.4);
  face(cr);
  stroke(cr, darker(red, 0.3), 1.0);
  // Hour marks: dots, longer at the quarters.
  for (int i = 0; i < 12; ++i) {
    const double a = i * PI / 6;
    const double s = std::sin(a), k = -std::cos(a);
    if (i % 3 == 0) {
      cairo_move_to(cr, CX + s * (face_r - 1.6), CY + 0.4 + k * (face_r - 1.6));
      cairo_line_to(cr, CX + s * (face_r - 3.4), CY + 0.4 + k * (face_r - 3.4));
      stroke(cr, from(UiTheme::TEXT_SOFT), 1.3);
    } else {
      cairo_arc(cr, CX + s * (face_r - 2.0), CY + 0.4 + k * (face_r - 2.0), 0.55, 0, 2 * PI);
      fill(cr, with_alpha(from(UiTheme::TEXT_SOFT), 0.8));
    }
  }
  // Hands a few minutes short of the hour.
  const double hour = -PI / 3 + 0.15, minute = -0.35;
  cairo_move_to(cr, CX, CY + 0.4);
  cairo_line_to(cr, CX + 5.0 * std::sin(hour), CY + 0.4 - 5.0 * std::cos(hour));
  stroke(cr, text, 2.0);
  cairo_move_to(cr, CX, CY + 0.4);
  cairo_line_to(cr, CX + 7.4 * std::sin(minute), CY + 0.4 - 7.4 * std::cos(minute));
  stroke(cr, text, 1.5);
  cairo_arc(cr, CX, CY + 0.4, 1.5, 0, 2 * PI);
  fill(cr, red);

  // The light on the rim, and the outline.
  cairo_save(cr);
  cairo_arc(cr, CX, CY, BODY_R - 1.3, PI * 1.05, PI * 1.45);
  set_source(cr, with_alpha(hex(0xFFFFFF), 0.7));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_arc(cr, CX, CY, BODY_R, 0, 2 * PI);
  stroke(cr, ink, 1.5);

  // Shake marks beside the bells.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, CX + side * 19.6, 16.5);
    cairo_line_to(cr, CX + side * 22.2, 15.0);
    cairo_move_to(cr, CX + side * 20.2, 20.6);
    cairo_line_to(cr, CX + side * 22.8, 20.6);
    stroke(cr, with_alpha(red, 0.85), 1.4);
  }
  return c.finish();
}

}  // namespace art
