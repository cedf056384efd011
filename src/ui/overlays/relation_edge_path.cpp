/*
 * Builds the polylines of the map and answers questions about them. `straight()` and `curved()`
 * both pass their points through `trimmed()`, which leaves one point when the ends are too close.
 * `at()` and `part()` turn fractions into distances walked along the pieces, while `distance_to()`
 * and `hits()` test piece by piece.
 */
#include "ui/overlays/relation_edge_path.h"

#include <algorithm>

namespace cupid {

namespace {

// Pieces a curve is drawn with: smooth at the map's sizes.
constexpr int CURVE_PIECES = 28;

double distance_to_segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const double len2 = ab.x * ab.x + ab.y * ab.y;
  // `t` is where `p` projects onto the segment, clamped to its ends; a segment of no length uses
  // `a`.
  const double t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0, 1.0) : 0.0;
  return (p - (a + ab * t)).length();
}

// Whether the segment passes through the box (Liang-Barsky clipping).
bool segment_hits(Vec2 a, Vec2 b, const Rect& r) {
  const Vec2 d = b - a;
  double t0 = 0, t1 = 1;
  // One entry per side: left, right, top, bottom. `t0` and `t1` bound the part still inside. From
  // (0,5) to (10,5) with a box spanning x 4 to 6 and y 0 to 10, they end at 0.4 and 0.6, a hit.
  const double p[4] = {-d.x, d.x, -d.y, d.y};
  const double q[4] = {a.x - r.x, r.right() - a.x, a.y - r.y, r.bottom() - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side: the segment is either wholly beyond it or not limited by it, and
    // dividing by zero is avoided.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// The points with `trim` cut off both ends, measured as straight distance from each end point.
std::vector<Vec2> trimmed(const std::vector<Vec2>& pts, double trim) {
  const Vec2 first = pts.front();
  const Vec2 last = pts.back();
  // Past this check the two end circles cannot overlap, so both scans below stop in time and
  // `start` never exceeds `end`.
  if ((last - first).length() <= 2 * trim) return {(first + last) * 0.5};
  auto crossing = [trim](Vec2 centre, Vec2 inside, Vec2 outside) {
    // Where the piece leaves the circle of radius trim, by halving.
    for (int i = 0; i < 30; ++i) {
      const Vec2 mid = (inside + outside) * 0.5;
      ((mid - centre).length() < trim ? inside : outside) = mid;
    }
    return outside;
  };
  size_t start = 1;
  while (start < pts.size() && (pts[start] - first).length() < trim) ++start;
  size_t end = pts.size() - 1;
  while (end > 0 && (pts[end - 1] - last).length() < trim) --end;
  std::vector<Vec2> out;
  // With `trim` 20, a line from (0,0) to (100,0) becomes about (20,0) to (80,0).
  out.push_back(crossing(first, pts[start - 1], pts[start]));
  for (size_t i = start; i < end; ++i) out.push_back(pts[i]);
  out.push_back(crossing(last, pts[end], pts[end - 1]));
  return out;
}

}  // namespace

RelationEdgePath RelationEdgePath::straight(Vec2 from, Vec2 to, double trim) { return {trimmed({from, to}, trim)}; }

RelationEdgePath RelationEdgePath::curved(Vec2 from, Vec2 control, Vec2 to, double trim) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= CURVE_PIECES; ++i) {
    const double t = double(i) / CURVE_PIECES;
    const double u = 1 - t;
    // The curve is pulled towards `control` without reaching it: from (0,0) by (50,40) to (100,0),
    // its middle is (50,20).
    pts.push_back(from * (u * u) + control * (2 * u * t) + to * (t * t));
  }
  return {trimmed(pts, trim)};
}

double RelationEdgePath::length() const {
  double total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).length();
  return total;
}

Vec2 RelationEdgePath::at(double fraction) const {
  if (points.empty()) return {};
  double left = std::clamp(fraction, 0.0, 1.0) * length();
  for (size_t i = 1; i < points.size(); ++i) {
    const double piece = (points[i] - points[i - 1]).length();
    // Pieces of no length are passed over, as they would divide by zero.
    if (left <= piece && piece > 0) return points[i - 1] + (points[i] - points[i - 1]) * (left / piece);
    left -= piece;
  }
  // Reached by a single point, or when rounding leaves a little distance over after the last
  // piece.
  return points.back();
}

std::vector<Vec2> RelationEdgePath::part(double from, double to) const {
  std::vector<Vec2> out;
  if (points.size() < 2) return out;
  const double total = length();
  const double a = std::clamp(from, 0.0, 1.0) * total;
  const double b = std::clamp(to, 0.0, 1.0) * total;
  out.push_back(at(from));
  double walked = 0;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    walked += (points[i] - points[i - 1]).length();
    // Only corners strictly between the two distances are added, since `at()` supplies both ends.
    // With corners at 0, 10 and 40, `part(0, 0.5)` yields the points at 0, 10 and 20.
    if (walked > a && walked < b) out.push_back(points[i]);
  }
  out.push_back(at(to));
  return out;
}

double RelationEdgePath::distance_to(Vec2 p) const {
  if (points.empty()) return 1e18;
  if (points.size() == 1) return (p - points.front()).length();
  double best = 1e18;
  for (size_t i = 1; i < points.size(); ++i) best = std::min(best, distance_to_segment(p, points[i - 1], points[i]));
  return best;
}

bool RelationEdgePath::hits(const Rect& box) const {
  // A lone point has no pieces, so the loop below would miss it.
  if (points.size() == 1) return box.contains(points.front());
  for (size_t i = 1; i < points.size(); ++i) {
    if (segment_hits(points[i - 1], points[i], box)) return true;
  }
  return false;
}

}  // namespace cupid
