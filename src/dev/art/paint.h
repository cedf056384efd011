#pragma once
// The brushes of cupid-art: surfaces, colours, soft shadows, inner rims, gloss, paper grain and
// washes, on top of Cairo. Everything is deterministic: the same calls give the same pixels.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace art {

// A straight (not premultiplied) colour.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
Rgba hex(unsigned rgb, double alpha = 1.0);
// From the straight colour a toward b by t.
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba lighter(const Rgba& c, double t);  // toward white
Rgba darker(const Rgba& c, double t);   // toward black
Rgba with_alpha(const Rgba& c, double alpha);
void set_source(cairo_t* cr, const Rgba& c);

// An image surface owned by a handle.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
Surface make_surface(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32);

// A picture being drawn: a pixel surface and a context scaled so that one unit is one design
// pixel (`scale` device pixels).
class Canvas {
 public:
  Canvas(int design_width, int design_height, double scale);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_.get(); }
  double scale() const { return scale_; }
  double width() const { return design_w_; }
  double height() const { return design_h_; }
  int pixel_width() const { return cairo_image_surface_get_width(surface_.get()); }
  int pixel_height() const { return cairo_image_surface_get_height(surface_.get()); }
  // Hands the finished surface over (the canvas is spent).
  Surface finish();

 private:
  Surface surface_;
  cairo_t* cr_;
  double scale_;
  double design_w_, design_h_;
};

// Builds a path in design units on the context it is given.
using PathFn = std::function<void(cairo_t*)>;

// A seeded generator with a fixed sequence on every platform (splitmix64).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  double uniform();                       // [0, 1)
  double range(double lo, double hi);     // [lo, hi)

 private:
  uint64_t state_;
};

// --- Paths (design units) ---
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// A heart whose top dip sits at (cx, cy - size * 0.25), about `size` wide.
void heart(cairo_t* cr, double cx, double cy, double size);
// A star of n points; inner is the ratio of the inner radius to the outer one.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
// A four-pointed sparkle with concave sides.
void sparkle(cairo_t* cr, double cx, double cy, double size);
// A crescent moon opening to the right.
void crescent(cairo_t* cr, double cx, double cy, double r);
// A puffy cloud resting on a baseline from x to x + w, up to h tall: a union of round puffs
// (fill it with the nonzero rule). `grow` widens every puff, for an outline drawn beneath.
void cloud(cairo_t* cr, double x, double base, double w, double h, double grow = 0);
// A cherry-blossom petal, notched at the tip, pointing up, about `size` long.
void petal(cairo_t* cr, double cx, double cy, double size);
// The zigzag crack down the middle of a heart drawn by heart() with the same arguments.
void heart_crack(cairo_t* cr, double cx, double cy, double size);
// A small zigzag bolt, pointing down.
void bolt(cairo_t* cr, double cx, double cy, double size);
// A feathered wing, its root at the origin, reaching about 52 to the right (a negative x scale
// turns it left); wing_feathers() adds the lines of its three feathers.
void wing(cairo_t* cr);
void wing_feathers(cairo_t* cr);

// --- Brushes ---
// A soft shadow of the shape, offset and blurred (blur in design units).
void drop_shadow(Canvas& c, const PathFn& shape, const Rgba& color, double blur, double dx, double dy);
// A soft darkening just inside the shape's edge, `width` design units deep.
void inner_rim(Canvas& c, const PathFn& shape, const Rgba& color, double width);
// A vertical gradient fill of the shape, from top colour at y0 to bottom colour at y1.
void fill_vertical(Canvas& c, const PathFn& shape, const Rgba& top, const Rgba& bottom, double y0, double y1);
// A gloss: white fading downward from the shape's top, between y0 and y1.
void gloss(Canvas& c, const PathFn& shape, double y0, double y1, double alpha);
// Translucent soft dabs of the colour inside the shape: the unevenness of a wash of paint.
void wash(Canvas& c, const PathFn& shape, const Rgba& color, int dabs, double min_r, double max_r, uint64_t seed);
// Fine paper grain over everything drawn so far (amplitude in 0..255 levels).
void grain(Canvas& c, int amplitude, uint64_t seed);
// A radial glow: the colour at the centre fading to nothing at radius r.
void glow(Canvas& c, double cx, double cy, double r, const Rgba& color);

// Writes a PNG; false on failure.
bool write_png(cairo_surface_t* surface, const std::string& path);

}  // namespace art
