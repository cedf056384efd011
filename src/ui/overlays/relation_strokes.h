#pragma once
// The strokes of the relationship map, shared by the map and its legend: line pieces in a
// label's colour and stroke (the theme's relationship looks), the soft halo of a marked pair
// and the heart of lovers.
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/painter.h"
#include "ui/ui_theme.h"

namespace cupid::relation_strokes {

using Stroke = UiTheme::RelationStroke;

// A line through the points; its ends are round unless `flat_ends` (two halves that meet).
// A wavy line starts and ends on the points, so two halves meet without a step.
void line(Painter& painter, const std::vector<Vec2>& points, double width, const Color& color, Stroke stroke,
          bool flat_ends = false);
// A wide, soft line under a pair that wants attention.
void halo(Painter& painter, const std::vector<Vec2>& points, double width, const Color& color);
// A heart centred on a point, `size` wide, with a white rim.
void heart(Painter& painter, Vec2 centre, double size, const Color& fill);

}  // namespace cupid::relation_strokes
