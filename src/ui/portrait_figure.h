#pragma once
// The simple figure a portrait draws when a person has no picture: a head with hair, a
// face and clothes on a soft round backdrop, built from discs, rectangles, two polygons and
// one arc so it is cheap to draw on every repaint.
#include <string>

#include "engine/color.h"
#include "engine/geometry.h"
#include "ui/shape_list.h"

namespace cupid {

struct FigureStyle {
  // 0 to 5 (see portrait_figure.cpp); any other value draws the crown only.
  int hair_style = 0;
  Color hair = Color::rgb(0x5A / 255.0, 0x46 / 255.0, 0x32 / 255.0);
  Color cloth = Color::rgb(0xF5 / 255.0, 0xA8 / 255.0, 0xB8 / 255.0);
  // Names of core/look_traits.h; empty (or unknown) draws the plain eyes and no accessory.
  std::string eyes;
  std::string accessory;
  int age_marks = 0;  // 1 smile lines, 2 also lines by the eyes
  bool operator==(const FigureStyle&) const = default;
};

// Fixed colours of the figure.
namespace figure_colors {
inline const Color SKIN = Color::rgb(0xF2 / 255.0, 0xD3 / 255.0, 0xB3 / 255.0);
inline const Color BACKDROP = Color::rgb(0xFF / 255.0, 0xF1 / 255.0, 0xE2 / 255.0);
inline const Color EYES = Color::rgb(0x4A / 255.0, 0x3B / 255.0, 0x30 / 255.0);
inline const Color EYE_LIGHT = Color::rgb(1, 1, 1, 0.9);
inline const Color CHEEKS = Color::rgb(1, 0.62, 0.66, 0.4);
inline const Color MOUTH = Color::rgb(0xB0 / 255.0, 0x6A / 255.0, 0x5E / 255.0);
}  // namespace figure_colors

// The figure for a widget of that size (nothing when a side is below 2 pixels). Parts:
// "backdrop", "body", "shoulder", "neck", "head", "hair", "crown", "face", "eye", "eye_light", "cheek", "mouth",
// then what the style adds: "brow", "lid", "lash", "age_line" and "accessory".
ShapeList draw_figure(Vec2 size, const FigureStyle& style);

}  // namespace cupid
