#include "engine/box_style.h"

#include <algorithm>
#include <cmath>

namespace cupid {

BoxStyle BoxStyle::flat(const Color& background, double radius) {
  BoxStyle s;
  s.kind = Kind::flat;
  s.background = background;
  s.set_radius(radius);
  return s;
}

BoxStyle BoxStyle::nine_patch(std::shared_ptr<Image> texture, const Edges& patch) {
  BoxStyle s;
  s.kind = Kind::texture;
  s.texture = std::move(texture);
  s.patch = patch;
  return s;
}

bool BoxStyle::paints_flat() const { return kind == Kind::flat || (kind == Kind::texture && !texture); }

double BoxStyle::drawn_shadow_size() const {
  if (!paints_flat() || shadow_color.a <= 0 || !(shadow_size > 0)) return 0;
  return std::min(shadow_size, MAX_SHADOW_SIZE);
}

Rect BoxStyle::extent(const Rect& r) const {
  const double size = drawn_shadow_size();
  if (size <= 0) return r;
  const Rect shadow = Rect{r.x + shadow_offset.x, r.y + shadow_offset.y, r.w, r.h}.grown(size, size, size, size);
  return r.united(shadow);
}

void BoxStyle::paint_shadow(Painter& p, const Rect& r, double size) const {
  // A soft shadow of nested rings that fade outward. Each pixel is filled once, with the
  // opacity the rings above it build up; the bands are added up in a mask so a pixel shared
  // by two bands' soft edges gets exactly its share of each, and the colour is laid once.
  const int rings = std::max(1, int(std::ceil(size)));
  const Rect base{r.x + shadow_offset.x, r.y + shadow_offset.y, r.w, r.h};
  auto ring = [&](int i, double k[4]) {
    const double g = size * i / rings;
    for (int c = 0; c < 4; ++c) k[c] = radii[c] + g;
    return base.grown(g, g, g, g);
  };
  cairo_t* cr = p.cairo();
  cairo_save(cr);
  const Rect reach = base.grown(size + 1, size + 1, size + 1, size + 1);
  cairo_rectangle(cr, reach.x, reach.y, reach.w, reach.h);
  cairo_clip(cr);
  cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  double clear = 1;  // how much of what is beneath shows through the rings from the outermost in
  for (int i = rings; i >= 1; --i) {
    const double falloff = 1.0 - double(i) / (rings + 1);
    clear *= 1 - std::min(1.0, shadow_color.a * falloff * 2.0 / rings);
    double outer_k[4], inner_k[4];
    const Rect outer = ring(i, outer_k);
    const Rect inner = i > 1 ? ring(i - 1, inner_k) : Rect{};
    p.fill_rounded_band(outer, outer_k, inner, inner_k, Color{0, 0, 0, 1 - clear});
  }
  cairo_pattern_t* mask = cairo_pop_group(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_rgb(cr, shadow_color.r, shadow_color.g, shadow_color.b);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
  cairo_restore(cr);
}

void BoxStyle::paint(Painter& p, const Rect& r) const {
  if (kind == Kind::texture && texture) {
    p.draw_nine_patch(*texture, r, patch, draw_center);
    return;
  }
  if (!paints_flat()) return;
  if (const double size = drawn_shadow_size(); size > 0) paint_shadow(p, r, size);
  p.fill_rounded_rect(r, radii, background);
  const double width = std::max({border.left, border.top, border.right, border.bottom});
  if (width > 0 && border_color.a > 0) p.stroke_rounded_rect(r, radii, width, border_color);
}

}  // namespace cupid
