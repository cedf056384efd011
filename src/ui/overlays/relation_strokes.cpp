#include "ui/overlays/relation_strokes.h"

#include <cairo.h>

namespace cupid::relation_strokes {

namespace {

constexpr double DASH_ON = 12;
constexpr double DASH_OFF = 8;
constexpr double DOT_OFF = 7;
constexpr double HALO_LAYERS = 3;
constexpr double HEART_RIM = 2.5;

void set_color(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void heart_path(cairo_t* cr, Vec2 c, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, c.x, c.y + 0.42 * s);
  cairo_curve_to(cr, c.x - 0.62 * s, c.y + 0.02 * s, c.x - 0.46 * s, c.y - 0.5 * s, c.x, c.y - 0.22 * s);
  cairo_curve_to(cr, c.x + 0.46 * s, c.y - 0.5 * s, c.x + 0.62 * s, c.y + 0.02 * s, c.x, c.y + 0.42 * s);
  cairo_close_path(cr);
}

}  // namespace

Dash dash_of(std::string_view label) {
  if (label == "仇人") return Dash::dashed;
  if (label == "陌生人") return Dash::dotted;
  return Dash::solid;
}

void line(Painter& painter, const std::vector<Vec2>& points, double width, const Color& color, Dash dash,
          bool flat_ends) {
  if (points.size() < 2 || width <= 0 || color.a <= 0) return;
  cairo_t* cr = painter.cairo();
  cairo_save(cr);
  set_color(cr, color);
  cairo_set_line_width(cr, width);
  if (dash == Dash::dashed) {
    const double pattern[2] = {DASH_ON, DASH_OFF + width * 0.5};
    cairo_set_dash(cr, pattern, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  } else if (dash == Dash::dotted) {
    // Round caps on zero-length dashes draw dots.
    const double pattern[2] = {0, DOT_OFF + width};
    cairo_set_dash(cr, pattern, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  } else {
    cairo_set_line_cap(cr, flat_ends ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void halo(Painter& painter, const std::vector<Vec2>& points, double width, const Color& color) {
  // Faint layers stacked narrower and narrower: stronger towards the line, a glow without blur.
  for (int layer = 0; layer < HALO_LAYERS; ++layer) {
    const double k = 1.0 - layer / HALO_LAYERS;
    line(painter, points, width * k, color, Dash::solid);
  }
}

void heart(Painter& painter, Vec2 centre, double size, const Color& fill) {
  if (size <= 0) return;
  cairo_t* cr = painter.cairo();
  cairo_save(cr);
  heart_path(cr, centre, size);
  set_color(cr, Color::rgb(1, 1, 1));
  cairo_set_line_width(cr, HEART_RIM * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  set_color(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace cupid::relation_strokes
