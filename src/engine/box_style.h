#pragma once
// How a panel or a button state is drawn behind its content: a flat box (background, corner
// radius, border, shadow) or a nine-patch picture; both carry content margins.
#include <memory>
#include <string>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/painter.h"

namespace cupid {

struct BoxStyle {
  enum class Kind { none, flat, texture };
  Kind kind = Kind::none;

  // Flat box.
  Color background = Color::transparent();
  double radii[4] = {0, 0, 0, 0};
  Edges border;
  Color border_color = Color::transparent();
  Color shadow_color = Color::transparent();
  double shadow_size = 0;  // drawn up to MAX_SHADOW_SIZE
  // Each pixel of shadow is one ring to draw: far larger shadows would stall the painting.
  static constexpr double MAX_SHADOW_SIZE = 100;
  Vec2 shadow_offset;

  // Nine-patch picture.
  std::shared_ptr<Image> texture;
  Edges patch;
  bool draw_center = true;

  // Space between the box's edge and its content.
  Edges content_margins;

  bool operator==(const BoxStyle&) const = default;

  static BoxStyle flat(const Color& background, double radius = 0);
  static BoxStyle nine_patch(std::shared_ptr<Image> texture, const Edges& patch);

  void set_radius(double r) { radii[0] = radii[1] = radii[2] = radii[3] = r; }
  void set_border(double width, const Color& c) {
    border = {width, width, width, width};
    border_color = c;
  }
  // The shadow as drawn: 0 when none, at most MAX_SHADOW_SIZE.
  double drawn_shadow_size() const;
  // A nine-patch style whose picture is not packaged falls back to its flat values, so a
  // layout can give both: the picture where it exists, a plain box otherwise.
  bool paints_flat() const;
  // Where the drawing of a box of rectangle r reaches (the shadow can leave it).
  Rect extent(const Rect& r) const;
  void paint(Painter& p, const Rect& r) const;

 private:
  void paint_shadow(Painter& p, const Rect& r, double size) const;
};

}  // namespace cupid
