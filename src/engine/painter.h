#pragma once
// Drawing primitives on a Cairo context, in the calling widget's own coordinates.
#include <cairo.h>

#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/image.h"

namespace cupid {

// Four edge values in the order left, top, right, bottom.
struct Edges {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Edges&) const = default;
};

class Painter {
 public:
  explicit Painter(cairo_t* cr) : cr_(cr) {}
  cairo_t* cairo() const { return cr_; }

  void fill_rect(const Rect& r, const Color& c);
  // A rectangle with its four corners rounded (top-left, top-right, bottom-right, bottom-left).
  void fill_rounded_rect(const Rect& r, const double radii[4], const Color& c);
  // The band between two such rectangles (the inner one inside the outer): outer minus inner.
  void fill_rounded_band(const Rect& outer, const double outer_radii[4], const Rect& inner,
                         const double inner_radii[4], const Color& c);
  // The outline of such a rectangle, drawn inside it, `width` wide.
  void stroke_rounded_rect(const Rect& r, const double radii[4], double width, const Color& c);
  void fill_disc(Vec2 center, double radius, const Color& c);
  void fill_polygon(const std::vector<Vec2>& points, const Color& c);
  // An arc of a circle as a line; angles in radians, y growing downward.
  void stroke_arc(Vec2 center, double radius, double from, double to, double width, const Color& c);
  void stroke_line(Vec2 a, Vec2 b, double width, const Color& c);
  // A vertical gradient over the rectangle; stops are (offset in [0, 1], colour).
  void fill_vertical_gradient(const Rect& r, const std::vector<std::pair<double, Color>>& stops);
  // The image (or its source part) stretched over the destination.
  void draw_image(const Image& img, const Rect& dest, double alpha = 1);
  void draw_image_part(const Image& img, const Rect& source, const Rect& dest, double alpha = 1);
  // The image cut into nine parts at the patch margins: corners keep their size, edges and
  // centre stretch.
  void draw_nine_patch(const Image& img, const Rect& dest, const Edges& patch, bool draw_center = true);

 private:
  void rounded_path(const Rect& r, const double radii[4]);
  void set_color(const Color& c);
  // A coordinate moved onto the nearest whole pixel of the target, along one axis.
  double snapped(double v, bool horizontal) const;
  cairo_t* cr_;
};

}  // namespace cupid
