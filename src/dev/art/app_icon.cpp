// The launcher icon: the title's winged heart and arrow on a rounded tile. Each size is drawn
// for itself: small sizes drop the fine lines and keep every stroke at least a pixel and a
// half wide, so the badge stays crisp in a 48-pixel menu; large ones gain feathers, fletching
// and sparkles. Only vector paint (no blurred brushes), so the same drawing serves the SVG.
#include <cairo-svg.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "ink.h"
#include "pieces.h"

namespace art {

namespace {

// The drawing's own units: the tile is 64 across whatever the pixel size.
constexpr double UNITS = 64;

struct Pen {
  cairo_t* cr;
  double px;    // pixels per unit
  bool detail;  // room for the fine lines

  // A stroke width in units, never thinner than min_px pixels.
  double width(double units, double min_px = 1.5) const { return std::max(units, min_px / px); }
  // A coordinate rounded to the pixel grid, so that straight edges fall on whole pixels.
  double snap(double units) const { return std::round(units * px) / px; }
};

void vertical_gradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

void tile(const Pen& pen) {
  cairo_t* cr = pen.cr;
  const double border = pen.width(1.4);
  // The tile's outer edge on whole pixels, its stroke centred half a border inside.
  const double lo = pen.snap(3) + border / 2, hi = pen.snap(UNITS - 3) - border / 2;
  rounded_rect(cr, lo, lo, hi - lo, hi - lo, 13);
  vertical_gradient(cr, lo, hi, hex(0xFFF1F4), hex(0xF7B3C8));
  cairo_fill_preserve(cr);
  stroke(cr, hex(0xC9607F), border);
  if (!pen.detail) return;
  // A soft light in the upper half, where the heart sits.
  cairo_pattern_t* g = cairo_pattern_create_radial(32, 28, 2, 32, 28, 26);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.97, 0.85, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.97, 0.85, 0);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
  rounded_rect(cr, lo, lo, hi - lo, hi - lo, 13);
  cairo_fill(cr);
}

// The title badge's wing, a third of its size, on the side of `side` (-1 left, 1 right).
void wing_on(const Pen& pen, double x, double y, double side, void (*path)(cairo_t*)) {
  cairo_save(pen.cr);
  cairo_translate(pen.cr, x, y);
  cairo_scale(pen.cr, side * 0.34, 0.36);
  path(pen.cr);
  cairo_restore(pen.cr);
}

void badge_wing(const Pen& pen, double x, double y, double side) {
  cairo_t* cr = pen.cr;
  wing_on(pen, x, y, side, wing);
  set_source(cr, hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  stroke(cr, hex(0xB86F86), pen.width(1.1));
  if (!pen.detail) return;
  wing_on(pen, x, y, side, wing_feathers);
  stroke(cr, hex(0xE9C4CE), pen.width(0.6, 1));
}

// One stretch of the arrow's shaft: a dark rim under a golden core.
void shaft(const Pen& pen, double x0, double y0, double x1, double y1) {
  cairo_t* cr = pen.cr;
  const Rgba gold = hex(0xF5B84C);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (auto [color, width] : {std::pair{darker(gold, 0.4), pen.width(2.6, 3)}, std::pair{gold, pen.width(1.3)}}) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, color, width);
  }
}

void fletching(const Pen& pen, double x, double y) {
  cairo_t* cr = pen.cr;
  // Two vanes when there is room for them, one when not.
  const int vanes = pen.detail ? 2 : 1;
  for (int i = 0; i < vanes; ++i) {
    const double k = i * 3.2;
    cairo_move_to(cr, x + k, y + k * 0.8);
    cairo_line_to(cr, x - 5 + k, y - 5.5 + k * 0.8);
    cairo_line_to(cr, x + 2.5 + k, y - 4.5 + k * 0.8);
    cairo_close_path(cr);
    set_source(cr, hex(0xFF9BB5));
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x9A3A5A), pen.width(0.7, 1));
  }
}

void heart_body(const Pen& pen, double cx, double cy, double size) {
  cairo_t* cr = pen.cr;
  // A drop shadow without blur: the SVG has no blur, and at 48 pixels none would show.
  heart(cr, cx + 0.6, cy + 1.4, size);
  set_source(cr, hex(0x9A3A5A, 0.28));
  cairo_fill(cr);
  heart(cr, cx, cy, size);
  vertical_gradient(cr, cy - size / 2, cy + size / 2, hex(0xFF9FBC), hex(0xF0507E));
  cairo_fill(cr);
  // The shine on the upper left lobe.
  cairo_save(cr);
  cairo_translate(cr, cx - size * 0.22, cy - size * 0.2);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 1.7, 1);
  cairo_arc(cr, 0, 0, size * 0.07, 0, TURN);
  cairo_restore(cr);
  fill(cr, hex(0xFFFFFF, 0.85));
  heart(cr, cx, cy, size);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  stroke(cr, hex(0x9A3A5A), pen.width(1.6, 2));
}

void arrow_head(const Pen& pen, double x, double y) {
  cairo_t* cr = pen.cr;
  const Rgba gold = hex(0xF5B84C);
  cairo_move_to(cr, x + 4.5, y + 3.6);
  cairo_line_to(cr, x - 3.2, y + 3.4);
  cairo_line_to(cr, x + 1.2, y - 3.8);
  cairo_close_path(cr);
  set_source(cr, gold);
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  stroke(cr, darker(gold, 0.45), pen.width(0.9, 1.2));
}

// The whole badge on a context whose unit is one design unit.
void paint_badge(const Pen& pen) {
  cairo_t* cr = pen.cr;
  const double cx = 32, cy = 34, size = 27;
  tile(pen);
  badge_wing(pen, cx - 9, cy - 3, -1);
  badge_wing(pen, cx + 9, cy - 3, 1);
  // The arrow from the upper left: its tail behind the heart, its head out at the lower right.
  shaft(pen, 14, 17, 26, 27);
  fletching(pen, 14, 17);
  heart_body(pen, cx, cy, size);
  shaft(pen, 39, 38, 47, 45);
  arrow_head(pen, 48, 46);
  if (!pen.detail) return;
  for (auto [x, y, s] : {std::array<double, 3>{50, 15, 6}, {12, 47, 4.5}, {44, 9.5, 3.5}}) {
    sparkle(cr, x, y, s);
    fill(cr, hex(0xFFC95E));
  }
}

// The fine lines need about two pixels per unit's worth of detail: from 128 pixels on.
constexpr int DETAIL_FROM = 128;

}  // namespace

Surface app_icon(int pixels) {
  Surface s = make_surface(pixels, pixels);
  cairo_t* cr = cairo_create(s.get());
  const double px = pixels / UNITS;
  cairo_scale(cr, px, px);
  paint_badge(Pen{cr, px, pixels >= DETAIL_FROM});
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  return s;
}

bool write_app_icon_svg(const std::string& path) {
  constexpr double SIDE = 256;
  cairo_surface_t* svg = cairo_svg_surface_create(path.c_str(), SIDE, SIDE);
  cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(svg);
  cairo_scale(cr, SIDE / UNITS, SIDE / UNITS);
  paint_badge(Pen{cr, SIDE / UNITS, true});
  cairo_destroy(cr);
  cairo_surface_finish(svg);
  const bool ok = cairo_surface_status(svg) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(svg);
  return ok;
}

}  // namespace art
