/*
 * Puts shapes, gradients and images on a Cairo context that the painter borrows and does not
 * destroy. Empty shapes, and fully transparent ones where a single colour or opacity is given,
 * return before touching the context. Colour, line width and path are state of that context, so
 * the drawing methods set what they need, and fills and strokes clear the path behind them. The
 * nine-patch is built from draw_image_part, which saves and restores the context around its clip
 * and scaling.
 */
#include "engine/painter.h"

#include <algorithm>
#include <cmath>

namespace cupid {

void Painter::set_color(const Color& c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }

void Painter::fill_rect(const Rect& r, const Color& c) {
  if (r.empty() || c.a <= 0) return;
  set_color(c);
  cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
  cairo_fill(cr_);
}

void Painter::rounded_path(const Rect& r, const double radii[4]) {
  // Radii never exceed half the shorter side, so opposite corners cannot overlap.
  const double limit = std::min(r.w, r.h) / 2;
  double k[4];
  for (int i = 0; i < 4; ++i) k[i] = std::clamp(radii[i], 0.0, limit);
  // Without a new sub-path, cairo_arc would draw a line from the current point to the arc's start;
  // a band's inner outline would then be tied to the outer one.
  cairo_new_sub_path(cr_);
  // With y growing downward the angles run clockwise on screen: this arc goes from the left edge
  // up to the top edge, and Cairo joins the four arcs with straight sides.
  cairo_arc(cr_, r.x + k[0], r.y + k[0], k[0], M_PI, 1.5 * M_PI);
  cairo_arc(cr_, r.right() - k[1], r.y + k[1], k[1], 1.5 * M_PI, 2 * M_PI);
  cairo_arc(cr_, r.right() - k[2], r.bottom() - k[2], k[2], 0, 0.5 * M_PI);
  cairo_arc(cr_, r.x + k[3], r.bottom() - k[3], k[3], 0.5 * M_PI, M_PI);
  cairo_close_path(cr_);
}

void Painter::fill_rounded_rect(const Rect& r, const double radii[4], const Color& c) {
  if (r.empty() || c.a <= 0) return;
  set_color(c);
  rounded_path(r, radii);
  cairo_fill(cr_);
}

void Painter::fill_rounded_band(const Rect& outer, const double outer_radii[4], const Rect& inner,
                                const double inner_radii[4], const Color& c) {
  if (outer.empty() || c.a <= 0) return;
  set_color(c);
  rounded_path(outer, outer_radii);
  if (!inner.empty()) rounded_path(inner, inner_radii);
  // Both outlines run the same way round, so the winding rule would fill the middle too. Under
  // even-odd a point inside both is crossed twice and stays clear; with an empty inner rectangle
  // the whole outer one is filled.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr_);
  // The rule stays on the context, so the later fills need Cairo's default back.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}

void Painter::stroke_rounded_rect(const Rect& r, const double radii[4], double width, const Color& c) {
  if (r.empty() || c.a <= 0 || width <= 0) return;
  // Cairo centres a stroke on its path, so the path is moved in by half the width. With width 4
  // and radius 10 it is inset by 2 with radius 8, and the stroke's outer edge is back at radius
  // 10.
  const double half = width / 2;
  const Rect inner = r.grown(-half, -half, -half, -half);
  double k[4];
  for (int i = 0; i < 4; ++i) k[i] = std::max(0.0, radii[i] - half);
  set_color(c);
  cairo_set_line_width(cr_, width);
  rounded_path(inner, k);
  cairo_stroke(cr_);
}

void Painter::fill_disc(Vec2 center, double radius, const Color& c) {
  if (radius <= 0 || c.a <= 0) return;
  set_color(c);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, center.x, center.y, radius, 0, 2 * M_PI);
  cairo_fill(cr_);
}

void Painter::fill_polygon(const std::vector<Vec2>& points, const Color& c) {
  if (points.size() < 3 || c.a <= 0) return;
  set_color(c);
  cairo_move_to(cr_, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
  cairo_close_path(cr_);
  cairo_fill(cr_);
}

void Painter::stroke_arc(Vec2 center, double radius, double from, double to, double width, const Color& c) {
  if (radius <= 0 || width <= 0 || c.a <= 0) return;
  set_color(c);
  cairo_set_line_width(cr_, width);
  // Round caps reach half the line width beyond both ends of the arc.
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, center.x, center.y, radius, from, to);
  cairo_stroke(cr_);
}

void Painter::stroke_line(Vec2 a, Vec2 b, double width, const Color& c) {
  if (width <= 0 || c.a <= 0) return;
  set_color(c);
  cairo_set_line_width(cr_, width);
  cairo_move_to(cr_, a.x, a.y);
  cairo_line_to(cr_, b.x, b.y);
  cairo_stroke(cr_);
}

void Painter::fill_vertical_gradient(const Rect& r, const std::vector<std::pair<double, Color>>& stops) {
  if (r.empty()) return;
  cairo_pattern_t* p = cairo_pattern_create_linear(0, r.y, 0, r.bottom());
  for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
  cairo_set_source(cr_, p);
  cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
  cairo_fill(cr_);
  // The context keeps its own reference to its source, so this gives up just the one made here.
  cairo_pattern_destroy(p);
}

void Painter::draw_image(const Image& img, const Rect& dest, double alpha) {
  draw_image_part(img, {0, 0, double(img.width()), double(img.height())}, dest, alpha);
}

void Painter::draw_image_part(const Image& img, const Rect& src, const Rect& dest, double alpha) {
  if (src.empty() || dest.empty() || alpha <= 0) return;
  cairo_save(cr_);
  // The clip is set before scaling, in the caller's coordinates. The whole surface is painted
  // below, and the clip keeps the parts outside the source rectangle from showing.
  cairo_rectangle(cr_, dest.x, dest.y, dest.w, dest.h);
  cairo_clip(cr_);
  cairo_translate(cr_, dest.x, dest.y);
  cairo_scale(cr_, dest.w / src.w, dest.h / src.h);
  // One unit is now one source pixel, so this offset brings the source part's corner onto the
  // destination's corner.
  cairo_set_source_surface(cr_, img.surface(), -src.x, -src.y);
  // Pad keeps stretched edges from fading into transparency.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
}

// Rounds in device space and maps back: at a scale of 1.5 with no offset, 5 becomes 7.5, rounds to
// 8 and returns as about 5.33. The other axis is passed as 0, which suits a context that is scaled
// and moved but not rotated.
double Painter::snapped(double v, bool horizontal) const {
  double x = horizontal ? v : 0, y = horizontal ? 0 : v;
  cairo_user_to_device(cr_, &x, &y);
  (horizontal ? x : y) = std::round(horizontal ? x : y);
  cairo_device_to_user(cr_, &x, &y);
  return horizontal ? x : y;
}

void Painter::draw_nine_patch(const Image& img, const Rect& d, const Edges& m, bool draw_center) {
  const double iw = img.width(), ih = img.height();
  // Margins larger than the destination shrink together so the corners still meet.
  const double sx = std::min(1.0, d.w / std::max(1.0, m.left + m.right));
  const double sy = std::min(1.0, d.h / std::max(1.0, m.top + m.bottom));
  // Margins of 20 and 20 in a width of 20 give a factor of 0.5 and corners 10 wide. The source
  // cuts below keep the full margins, so a corner is then squeezed, not cropped.
  const double dl = m.left * sx, dr = m.right * sx, dt = m.top * sy, db = m.bottom * sy;
  const double src_x[4] = {0, m.left, iw - m.right, iw};
  const double src_y[4] = {0, m.top, ih - m.bottom, ih};
  // The inner seams fall on whole pixels of the target: two soft clip edges meeting inside
  // a pixel would let what is beneath show through as a thin line.
  const double dst_x[4] = {d.x, snapped(d.x + dl, true), snapped(d.right() - dr, true), d.right()};
  const double dst_y[4] = {d.y, snapped(d.y + dt, false), snapped(d.bottom() - db, false), d.bottom()};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !draw_center) continue;
      const Rect s{src_x[col], src_y[row], src_x[col + 1] - src_x[col], src_y[row + 1] - src_y[row]};
      const Rect t{dst_x[col], dst_y[row], dst_x[col + 1] - dst_x[col], dst_y[row + 1] - dst_y[row]};
      // A zero margin gives a source cell without width or height, which draw_image_part skips.
      draw_image_part(img, s, t);
    }
  }
}

}  // namespace cupid
