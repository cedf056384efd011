#pragma once
// The strokes of the relationship map, shared by the map and its legend: line pieces in a
// label's colour (dashed for enemies, dotted for strangers), the soft halo of a marked pair
// and the heart of lovers.
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/painter.h"

namespace cupid::relation_strokes {

enum class Dash { solid, dashed, dotted };

// How a pair of that label is stroked.
Dash dash_of(std::string_view label);
// A line through the points; its ends are round unless `flat_ends` (two halves that meet).
void line(Painter& painter, const std::vector<Vec2>& points, double width, const Color& color, Dash dash,
          bool flat_ends = false);
// A wide, soft line under a pair that wants attention.
void halo(Painter& painter, const std::vector<Vec2>& points, double width, const Color& color);
// A heart centred on a point, `size` wide, with a white rim.
void heart(Painter& painter, Vec2 centre, double size, const Color& fill);

}  // namespace cupid::relation_strokes
