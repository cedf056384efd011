#pragma once
// A line of the relationship map as drawn: a polyline from one bubble's rim to the other's,
// straight for most pairs and bowed towards the middle of the ring for a pair whose straight
// line would pass behind a third person. Measured along its length for the two halves, the
// heart and the chips; tested against points and boxes for presses and placing.
#include <vector>

#include "engine/geometry.h"

namespace cupid {

struct RelationEdgePath {
  std::vector<Vec2> points;

  // A straight line, or a quadratic curve through a control point, from `from` to `to`,
  // with `trim` cut off at both ends (the bubbles' rims); a single point when the two are
  // closer than that.
  static RelationEdgePath straight(Vec2 from, Vec2 to, double trim);
  static RelationEdgePath curved(Vec2 from, Vec2 control, Vec2 to, double trim);

  double length() const;
  // The point at that fraction of the length (clamped to [0, 1]).
  Vec2 at(double fraction) const;
  // The piece between two fractions of the length.
  std::vector<Vec2> part(double from, double to) const;
  double distance_to(Vec2 p) const;
  // Whether any piece of the line passes through the box.
  bool hits(const Rect& box) const;
};

}  // namespace cupid
