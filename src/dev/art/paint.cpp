/*
 * Builds outlines and paints them with Cairo on image surfaces. The path functions append to the
 * current path of a context, and most brushes take the outline as a function so they can replay it
 * on the canvas, on a separate mask, or on both. Shadows and rims draw the shape into an 8-bit
 * alpha mask, blur its bytes in memory and then paint a colour through it in device pixels. Washes
 * and grain draw their randomness from a seeded Rng, so the order of its calls is part of the
 * picture. After Canvas::finish() the canvas has neither context nor surface and must not be drawn
 * on.
 */
#include "paint.h"

#include <array>

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {
constexpr double PI = 3.14159265358979323846;

// One pass of a box blur of radius r over a row or column of 8-bit values (outside is 0).
void box_pass(const uint8_t* in, uint8_t* out, int n, int step, int r) {
  // Keeps a running sum over the window, so the cost does not grow with r. The input {0, 90, 0}
  // with r = 1 has window 3 and a sum of 90 at each position, giving {30, 30, 30}. The two buffers
  // must differ, because values already passed are read again when they leave the window.
  const int window = 2 * r + 1;
  int sum = 0;
  for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? in[i * step] : 0;
  for (int i = 0; i < n; ++i) {
    // Adding half the window rounds to nearest; a window full of 255 still gives 255, so the byte
    // cannot overflow.
    out[i * step] = uint8_t((sum + window / 2) / window);
    const int add = i + r + 1, drop = i - r;
    if (add < n) sum += in[add * step];
    if (drop >= 0) sum -= in[drop * step];
  }
}

// A blur close to a Gaussian of deviation sigma (pixels): three box passes each way.
void blur_a8(cairo_surface_t* s, double sigma) {
  // The radius below is at least 1, so a tiny sigma is skipped rather than blurred too much. For
  // sigma = 4 the radius is lround((sqrt(65) - 1) / 2) = lround(3.53) = 4.
  if (sigma <= 0.3) return;
  // Cairo must finish pending drawing before the bytes are touched directly, and be told
  // afterwards through mark_dirty. The loops assume one byte per pixel, so only A8 surfaces fit
  // here.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  // Box radius for three passes: sigma^2 = 3 * ((2r+1)^2 - 1) / 12.
  const int r = std::max(1, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
  // Sized for the longer side, so the same two buffers serve rows and columns.
  std::vector<uint8_t> line(size_t(std::max(w, h)));
  std::vector<uint8_t> tmp(line.size());
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      uint8_t* row = data + y * stride;
      std::copy(row, row + w, line.begin());
      box_pass(line.data(), tmp.data(), w, 1, r);
      std::copy(tmp.begin(), tmp.begin() + w, row);
    }
    // Columns are gathered into a contiguous line first, which is why the step stays 1 here too.
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) line[size_t(y)] = data[y * stride + x];
      box_pass(line.data(), tmp.data(), h, 1, r);
      for (int y = 0; y < h; ++y) data[y * stride + x] = tmp[size_t(y)];
    }
  }
  cairo_surface_mark_dirty(s);
}

// A mask the size of the canvas, with the canvas's design-unit transform.
Surface mask_like(const Canvas& c) { return make_surface(c.pixel_width(), c.pixel_height(), CAIRO_FORMAT_A8); }

// The caller must destroy the returned context.
cairo_t* design_context(cairo_surface_t* s, double scale) {
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, scale, scale);
  return cr;
}
}  // namespace

Rgba hex(unsigned rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Alpha is mixed along with the colour, and t is not clamped: 0 gives a, 1 gives b.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Moves each channel by the fraction t of its distance to 1: 0.4 with t = 0.5 becomes 0.7, where
// darker() gives 0.2. Both keep the alpha.
Rgba lighter(const Rgba& c, double t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }
Rgba darker(const Rgba& c, double t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }
Rgba with_alpha(const Rgba& c, double alpha) { return {c.r, c.g, c.b, alpha}; }
void set_source(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// A new image surface starts zeroed, so canvases begin transparent and masks begin empty.
Surface make_surface(int width, int height, cairo_format_t format) {
  return Surface(cairo_image_surface_create(format, width, height));
}

// The surface has to be declared before the context in the class, since the context is created
// from it. Pixel sizes are rounded, so a height of 75 at scale 0.5 becomes 38 pixels while
// height() still reports 75.
Canvas::Canvas(int design_width, int design_height, double scale)
    : surface_(make_surface(int(std::lround(design_width * scale)), int(std::lround(design_height * scale)))),
      cr_(design_context(surface_.get(), scale)),
      scale_(scale),
      design_w_(design_width),
      design_h_(design_height) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
}

// Clearing cr_ keeps the destructor from destroying the context a second time.
Surface Canvas::finish() {
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_flush(surface_.get());
  return std::move(surface_);
}

uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the largest
// result stays just below 1.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

// --- Paths ---

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side: a 10 by 40 box asked for r = 8 gets 5 and so has
  // round ends. The straight sides come from Cairo joining one arc to the next.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
  cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
  cairo_close_path(cr);
}

// Runs from the bottom tip up the left side to the dip and back down the mirrored right side. At
// size 100 around the origin the tip is at y = 47.5 and the dip at y = -25.
void heart(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.62, cx - s * 1.05, cy + s * 0.18, cx - s * 1.0, cy - s * 0.32);
  cairo_curve_to(cr, cx - s * 0.96, cy - s * 0.86, cx - s * 0.28, cy - s * 1.02, cx, cy - s * 0.5);
  cairo_curve_to(cr, cx + s * 0.28, cy - s * 1.02, cx + s * 0.96, cy - s * 0.86, cx + s * 1.0, cy - s * 0.32);
  cairo_curve_to(cr, cx + s * 1.05, cy + s * 0.18, cx + s * 0.35, cy + s * 0.62, cx, cy + s * 0.95);
  cairo_close_path(cr);
}

// Corners alternate between the outer and inner radius, starting straight up when turn is 0. Five
// points make ten corners 36 degrees apart; outer 10 with inner 0.4 puts the inner ones at radius
// 4.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    const double a = -PI / 2 + turn + i * PI / points;
    const double r = (i % 2 == 0) ? outer : outer * inner;
    if (i == 0) {
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    } else {
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
  cairo_close_path(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double size) {
  // Both control points of a side coincide close to the centre, which pulls the side inward; a
  // larger k makes a fuller sparkle.
  const double s = size / 2, k = s * 0.16;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - s);
  cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + s, cy);
  cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + s);
  cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - s, cy);
  cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - s);
  cairo_close_path(cr);
}

void crescent(cairo_t* cr, double cx, double cy, double r) {
  // The outer circle less an inner one shifted right: two arcs meeting at the horns.
  const double d = r * 0.55, r2 = r * 0.85;
  // Horns where |p - c| = r and |p - (c + d)| = r2.
  const double x = (r * r - r2 * r2 + d * d) / (2 * d);
  // For r = 10 the horns lie 5.27 right of the centre and 8.50 above and below it.
  const double y = std::sqrt(std::max(0.0, r * r - x * x));
  const double a1 = std::atan2(y, x), a2 = std::atan2(y, x - d);
  cairo_new_sub_path(cr);
  // Goes from the lower horn round the left to the upper one. The inner arc must then run in the
  // negative direction to come back along its own left side; the other direction would trace its
  // right side instead.
  cairo_arc(cr, cx, cy, r, a1, 2 * PI - a1);
  cairo_arc_negative(cr, cx + d, cy, r2, -a2, a2);
  cairo_close_path(cr);
}

void cloud(cairo_t* cr, double x, double base, double w, double h, double grow) {
  // Puffs of a fixed recipe scaled to the box: centre across, radius, as fractions of w and h.
  struct Puff {
    double cx, r;
  };
  const Puff puffs[] = {{0.2, 0.36}, {0.42, 0.6}, {0.66, 0.5}, {0.84, 0.3}};
  for (const Puff& p : puffs) {
    // The centre ignores grow, so an enlarged puff stays concentric with the plain one and the
    // outline has an even width.
    const double r = p.r * h + grow;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + p.cx * w, base - p.r * h, r, 0, 2 * PI);
  }
  // The rounded bar along the baseline closes the gaps between the puffs.
  const double foot = 0.3 * h;
  rounded_rect(cr, x + 0.08 * w - grow, base - foot - grow, 0.84 * w + 2 * grow, foot + 2 * grow, foot / 2 + grow);
}

void petal(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s);
  cairo_curve_to(cr, cx - s * 0.95, cy + s * 0.35, cx - s * 0.75, cy - s * 0.85, cx - s * 0.22, cy - s);
  cairo_line_to(cr, cx, cy - s * 0.72);
  cairo_line_to(cr, cx + s * 0.22, cy - s);
  cairo_curve_to(cr, cx + s * 0.75, cy - s * 0.85, cx + s * 0.95, cy + s * 0.35, cx, cy + s);
  cairo_close_path(cr);
}

// The coordinates are fixed, so size and position come from the caller's transform.
void wing(cairo_t* cr) {
  cairo_move_to(cr, 0, 6);
  cairo_curve_to(cr, 14, -22, 38, -30, 52, -26);
  cairo_curve_to(cr, 50, -16, 46, -12, 40, -10);
  cairo_curve_to(cr, 46, -6, 42, 2, 34, 4);
  cairo_curve_to(cr, 38, 10, 30, 14, 22, 13);
  cairo_curve_to(cr, 16, 18, 8, 16, 0, 14);
  cairo_close_path(cr);
}

void wing_feathers(cairo_t* cr) {
  // These are open segments, meant to be stroked; a fill would show nothing.
  for (auto [x0, y0, x1, y1] : {std::array<double, 4>{14, -2, 36, -14}, {14, 6, 30, 2}, {12, 12, 22, 10}}) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
  }
}

// Starts above the dip and ends below the tip of heart(), so the stroked line crosses both edges.
// A change to the heart's proportions needs the same change here.
void heart_crack(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_move_to(cr, cx + s * 0.02, cy - s * 0.62);
  cairo_line_to(cr, cx - s * 0.2, cy - s * 0.18);
  cairo_line_to(cr, cx + s * 0.16, cy + s * 0.12);
  cairo_line_to(cr, cx - s * 0.08, cy + s * 0.5);
  cairo_line_to(cr, cx + s * 0.02, cy + s * 1.05);
}

void bolt(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx + s * 0.25, cy - s);
  cairo_line_to(cr, cx - s * 0.55, cy + s * 0.1);
  cairo_line_to(cr, cx - s * 0.02, cy + s * 0.1);
  cairo_line_to(cr, cx - s * 0.3, cy + s);
  cairo_line_to(cr, cx + s * 0.6, cy - s * 0.2);
  cairo_line_to(cr, cx + s * 0.06, cy - s * 0.2);
  cairo_close_path(cr);
}

// --- Brushes ---

void drop_shadow(Canvas& c, const PathFn& shape, const Rgba& color, double blur, double dx, double dy) {
  // The shadow also lies under the shape itself, so it has to be painted before the shape. The
  // mask is only as large as the canvas, and whatever falls beyond is cut off.
  Surface mask = mask_like(c);
  cairo_t* m = design_context(mask.get(), c.scale());
  cairo_translate(m, dx, dy);
  shape(m);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  cairo_fill(m);
  cairo_destroy(m);
  // Half the blur in pixels serves as the deviation: a blur of 6 at scale 2 gives sigma 6.
  blur_a8(mask.get(), blur * c.scale() / 2);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  // The mask is already in device pixels; under the design transform it would be scaled a second
  // time.
  cairo_identity_matrix(cr);
  set_source(cr, color);
  cairo_mask_surface(cr, mask.get(), 0, 0);
  cairo_restore(cr);
}

void inner_rim(Canvas& c, const PathFn& shape, const Rgba& color, double width) {
  // Everything outside the shape, blurred inward, then kept only inside it.
  Surface mask = mask_like(c);
  cairo_t* m = design_context(mask.get(), c.scale());
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  cairo_paint(m);
  cairo_set_operator(m, CAIRO_OPERATOR_CLEAR);
  shape(m);
  cairo_fill(m);
  cairo_destroy(m);
  // The blur counts everything beyond the mask as empty, so a shape running up to the canvas
  // border gets no rim along that border.
  blur_a8(mask.get(), width * c.scale() / 2);
  cairo_t* cr = c.cr();
  cairo_save(cr);
  // The clip must be set while the design transform is still active; Cairo then keeps it in place
  // when the matrix is reset.
  shape(cr);
  cairo_clip(cr);
  cairo_identity_matrix(cr);
  set_source(cr, color);
  cairo_mask_surface(cr, mask.get(), 0, 0);
  cairo_restore(cr);
}

void fill_vertical(Canvas& c, const PathFn& shape, const Rgba& top, const Rgba& bottom, double y0, double y1) {
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  // The shape is appended to the current path, so a path left over on the context would be filled
  // with it.
  shape(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void gloss(Canvas& c, const PathFn& shape, double y0, double y1, double alpha) {
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  // Above y0 the gradient continues at full alpha, so the rectangle keeps the gloss out of any
  // part of the shape higher up.
  cairo_rectangle(cr, 0, y0, c.width(), y1 - y0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(g);
}

void glow(Canvas& c, double cx, double cy, double r, const Rgba& color) {
  cairo_t* cr = c.cr();
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, color.a);
  cairo_pattern_add_color_stop_rgba(g, 0.55, color.r, color.g, color.b, color.a * 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 0);
  cairo_arc(cr, cx, cy, r, 0, 2 * PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void wash(Canvas& c, const PathFn& shape, const Rgba& color, int dabs, double min_r, double max_r, uint64_t seed) {
  cairo_t* cr = c.cr();
  Rng rng(seed);
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  for (int i = 0; i < dabs; ++i) {
    // Dabs are scattered over the whole canvas and clipped to the shape, so a small shape on a
    // large canvas shows few of them.
    const double x = rng.range(0, c.width()), y = rng.range(0, c.height());
    const double r = rng.range(min_r, max_r);
    const double stretch = rng.range(1.2, 2.4), turn = rng.range(-0.5, 0.5);
    const double a = color.a * rng.range(0.5, 1.0);
    cairo_save(cr);
    // With this order the dab is stretched along its own tilted axis and then moved into place.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    cairo_scale(cr, stretch, 1);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, color.r, color.g, color.b, a);
    cairo_pattern_add_color_stop_rgba(g, 0.7, color.r, color.g, color.b, a * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, color.r, color.g, color.b, 0);
    cairo_arc(cr, 0, 0, r, 0, 2 * PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

void grain(Canvas& c, int amplitude, uint64_t seed) {
  cairo_surface_t* s = c.surface();
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  Rng rng(seed);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const int a = int(p >> 24);
      // Drawn before the transparency test, so a pixel's grain depends on its position and the
      // seed, not on what was painted elsewhere. Amplitude 3 gives -3 to 3, and amplitude 0
      // changes nothing.
      const int n = int(rng.next() % uint64_t(2 * amplitude + 1)) - amplitude;
      if (a == 0) continue;
      // Premultiplied: the grain scales with the coverage and stays within it.
      const int d = n * a / 255;
      // A premultiplied channel may not exceed its alpha, hence the upper bound a. At a = 128, n =
      // 3 shifts the three channels by 384 / 255 = 1.
      auto ch = [&](int shift) { return uint32_t(std::clamp(int((p >> shift) & 0xFF) + d, 0, a)) << shift; };
      row[x] = (uint32_t(a) << 24) | ch(16) | ch(8) | ch(0);
    }
  }
  cairo_surface_mark_dirty(s);
}

// The target folder must already exist; Cairo does not create it.
bool write_png(cairo_surface_t* surface, const std::string& path) {
  return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace art
