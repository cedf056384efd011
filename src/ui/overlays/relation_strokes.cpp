/*
 * Draws the relationship lines, halos and hearts straight onto the painter's cairo context. The
 * base is one polyline stroker, which the halo reuses for each of its layers; a wavy line is first
 * resampled into a denser polyline and then stroked like a solid one. Each drawing call brackets
 * its colour, width, dash, cap and join between a cairo save and restore, so none of them carry
 * over into whatever is painted next.
 */
#include "ui/overlays/relation_strokes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <cairo.h>

namespace cupid::relation_strokes {

namespace {

constexpr double DASH_ON = 12;
constexpr double DASH_OFF = 8;
constexpr double DOT_OFF = 7;
// A double on purpose: halo() divides its int layer by it, giving width factors 1, 2/3 and 1/3.
// With an int the quotient would be 0 and the layers would all be equally wide.
constexpr double HALO_LAYERS = 3;
constexpr double HEART_RIM = 2.5;
constexpr double WAVE_LENGTH = 24;
constexpr double WAVE_SWING = 2.5;
constexpr double WAVE_SWING_PER_WIDTH = 0.3;
// Length of the straight pieces a wave is drawn with.
constexpr double WAVE_STEP = 2;

void set_color(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void heart_path(cairo_t* cr, Vec2 c, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, c.x, c.y + 0.42 * s);
  cairo_curve_to(cr, c.x - 0.62 * s, c.y + 0.02 * s, c.x - 0.46 * s, c.y - 0.5 * s, c.x, c.y - 0.22 * s);
  cairo_curve_to(cr, c.x + 0.46 * s, c.y - 0.5 * s, c.x + 0.62 * s, c.y + 0.02 * s, c.x, c.y + 0.42 * s);
  cairo_close_path(cr);
}

// The polyline as a wave around it: a whole number of crests, each about WAVE_LENGTH long,
// swinging further the wider the line.
std::vector<Vec2> wave_through(const std::vector<Vec2>& points, double width) {
  std::vector<double> at(points.size(), 0.0);
  for (size_t i = 1; i < points.size(); ++i) at[i] = at[i - 1] + (points[i] - points[i - 1]).length();
  const double total = at.back();
  if (total <= 0) return points;
  const double waves = std::max(1.0, std::round(total / WAVE_LENGTH));
  const double amplitude = WAVE_SWING + width * WAVE_SWING_PER_WIDTH;
  const int steps = std::max(2, static_cast<int>(std::ceil(total / WAVE_STEP)));
  std::vector<Vec2> out;
  out.reserve(steps + 1);
  size_t piece = 1;
  for (int k = 0; k <= steps; ++k) {
    const double s = total * k / steps;
    while (piece + 1 < points.size() && at[piece] < s) ++piece;
    const Vec2 a = points[piece - 1];
    const Vec2 b = points[piece];
    const double span = at[piece] - at[piece - 1];
    // Repeated points give a piece of zero length; f and the normal then fall back to zero instead
    // of dividing by it.
    const double f = span > 0 ? std::clamp((s - at[piece - 1]) / span, 0.0, 1.0) : 0.0;
    const Vec2 d = b - a;
    const double n = d.length();
    const Vec2 normal = n > 0 ? Vec2{-d.y / n, d.x / n} : Vec2{};
    const double swing = amplitude * std::sin(2 * std::numbers::pi * waves * s / total);
    out.push_back(a + d * f + normal * swing);
  }
  return out;
}

}  // namespace

void line(Painter& painter, const std::vector<Vec2>& given, double width, const Color& color, Stroke stroke,
          bool flat_ends) {
  // wave_through() relies on this check: it reads the last distance and the second point without
  // testing for them.
  if (given.size() < 2 || width <= 0 || color.a <= 0) return;
  const std::vector<Vec2> points = stroke == Stroke::wavy ? wave_through(given, width) : given;
  cairo_t* cr = painter.cairo();
  cairo_save(cr);
  set_color(cr, color);
  cairo_set_line_width(cr, width);
  if (stroke == Stroke::dashed) {
    // Width 6 gives dashes of 12 and gaps of 11. Flat caps keep those gaps, where round ones would
    // reach half a width into them from both sides.
    const double pattern[2] = {DASH_ON, DASH_OFF + width * 0.5};
    cairo_set_dash(cr, pattern, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  } else if (stroke == Stroke::dotted) {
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
    line(painter, points, width * k, color, Stroke::solid);
  }
}

void heart(Painter& painter, Vec2 centre, double size, const Color& fill) {
  if (size <= 0) return;
  cairo_t* cr = painter.cairo();
  cairo_save(cr);
  heart_path(cr, centre, size);
  set_color(cr, Color::rgb(1, 1, 1));
  // The stroke is centred on the outline, so the fill painted afterwards hides its inner half and
  // a rim of 2.5 stays visible.
  cairo_set_line_width(cr, HEART_RIM * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  set_color(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace cupid::relation_strokes
