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

void BoxStyle::paint(Painter& p, const Rect& r) const {
  if (kind == Kind::texture && texture) {
    p.draw_nine_patch(*texture, r, patch, draw_center);
    return;
  }
  if (!paints_flat()) return;
  if (const double size = drawn_shadow_size(); size > 0) {
    // A soft shadow from rings that fade outward.
    const int rings = std::max(1, int(std::ceil(size)));
    const Rect base{r.x + shadow_offset.x, r.y + shadow_offset.y, r.w, r.h};
    for (int i = rings; i >= 1; --i) {
      const double g = size * i / rings;
      double k[4];
      for (int c = 0; c < 4; ++c) k[c] = radii[c] + g;
      const double falloff = 1.0 - double(i) / (rings + 1);
      p.fill_rounded_rect(base.grown(g, g, g, g), k, shadow_color.with_alpha(shadow_color.a * falloff * 2.0 / rings));
    }
  }
  p.fill_rounded_rect(r, radii, background);
  const double width = std::max({border.left, border.top, border.right, border.bottom});
  if (width > 0 && border_color.a > 0) p.stroke_rounded_rect(r, radii, width, border_color);
}

}  // namespace cupid
