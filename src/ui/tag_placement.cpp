#include "ui/tag_placement.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace cupid {

namespace {

// Rounding slack when a stored position is checked against a map of another size.
constexpr double EDGE_SLACK = 0.5;

Rect tag_at(Vec2 at) { return {at.x, at.y, TagPlacement::TAG_SIZE.x, TagPlacement::TAG_SIZE.y}; }

bool clear_of(const Rect& r, const std::vector<Rect>& placed) {
  return std::none_of(placed.begin(), placed.end(), [&](const Rect& p) { return TagPlacement::overlaps(r, p); });
}

Rect grown(const Rect& r, double by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// Uniform in [lo, hi], whole pixels; a range turned inside out collapses onto lo.
double draw(Rng& rng, double lo, double hi) {
  if (hi <= lo) return lo;
  return lo + rng.randf() * (hi - lo);
}

// The left edges (or top edges) worth trying on one axis: the map's two ends and the places
// just clear of each placed tag. Any free place can slide towards the map's top-left corner
// until it meets one of these, so trying them all finds a free place whenever there is one.
std::vector<double> edges(double lo, double hi, double size, double gap, const std::vector<Rect>& placed, bool x_axis) {
  std::vector<double> out{lo, hi - size};
  for (const Rect& p : placed) {
    const double start = x_axis ? p.x : p.y;
    const double end = x_axis ? p.right() : p.bottom();
    out.push_back(end + gap);
    out.push_back(start - gap - size);
  }
  std::erase_if(out, [&](double v) { return v < lo || v > hi - size; });
  if (out.empty()) out.push_back(lo);
  return out;
}

// The free place of the map keeping `gap` from every placed tag, topmost first, then
// leftmost: filling the map row by row from its corner leaves the most room for later tags.
std::optional<Vec2> free_spot(const Rect& map, const std::vector<Rect>& placed, double gap) {
  const Vec2 size = TagPlacement::TAG_SIZE;
  std::optional<Vec2> best;
  for (double x : edges(map.x, map.right(), size.x, gap, placed, true)) {
    for (double y : edges(map.y, map.bottom(), size.y, gap, placed, false)) {
      const Vec2 at{x, y};
      if (best && (y > best->y || (y == best->y && x >= best->x))) continue;
      if (clear_of(grown(tag_at(at), gap), placed)) best = at;
    }
  }
  return best;
}

// Where a tag goes once the safe rectangle has no room: with the usual margin if possible,
// else just clear of the selection frame a neighbour may wear.
std::optional<Vec2> fallback_spot(const Rect& map, const std::vector<Rect>& placed) {
  for (double gap : {TagPlacement::MARGIN, TagPlacement::CLOSE_GAP}) {
    if (auto at = free_spot(map, placed, gap)) return at;
  }
  return std::nullopt;
}

// How many more tags, up to `wanted`, the fallback would still fit beside the placed ones.
int room_left(const Rect& map, std::vector<Rect> placed, int wanted) {
  for (int n = 0; n < wanted; ++n) {
    auto at = fallback_spot(map, placed);
    if (!at) return n;
    placed.push_back(tag_at(*at));
  }
  return wanted;
}

double shared_area(const Rect& a, const Rect& b) {
  const double w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
  const double h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// More tags than the map holds: the place that covers the least of the others.
Vec2 least_covering(const Rect& map, const std::vector<Rect>& placed) {
  Vec2 best = map.position();
  double best_area = std::numeric_limits<double>::infinity();
  for (double x : edges(map.x, map.right(), TagPlacement::TAG_SIZE.x, 0, placed, true)) {
    for (double y : edges(map.y, map.bottom(), TagPlacement::TAG_SIZE.y, 0, placed, false)) {
      double area = 0;
      for (const Rect& p : placed) area += shared_area(tag_at({x, y}), p);
      if (area < best_area) best_area = area, best = {x, y};
    }
  }
  return best;
}

}  // namespace

Rect TagPlacement::safe_rect(Vec2 screen, double hand_top) {
  if (screen.x < UNLAID || screen.y < UNLAID) screen = DESIGN_SIZE;
  double hand = screen.y - HAND_RESERVE;
  if (hand_top >= 0) hand = std::min(hand, hand_top - HAND_GAP);
  const double h = std::max(std::min(screen.y - BOTTOM_RESERVE, hand - ABOVE_HAND), MIN_H);
  const double w = std::max(screen.x - RIGHT_RESERVE, MIN_W);
  return {LEFT, TOP, w, h};
}

Rect TagPlacement::map_area(Vec2 screen, double hud_bottom, double hand_top) {
  if (screen.x < UNLAID || screen.y < UNLAID) screen = DESIGN_SIZE;
  const double top = (hud_bottom >= 0 ? hud_bottom : HUD_BOTTOM) + HUD_GAP;
  double bottom = screen.y - HAND_RESERVE;
  if (hand_top >= 0) bottom = std::min(bottom, hand_top - HAND_GAP);
  const double right = screen.x - PANEL_RESERVE;
  return {MAP_INSET, top, std::max(right - MAP_INSET, TAG_SIZE.x), std::max(bottom - top, TAG_SIZE.y)};
}

bool TagPlacement::inside(Vec2 at, const Rect& map) {
  return at.x >= map.x - EDGE_SLACK && at.y >= map.y - EDGE_SLACK && at.x + TAG_SIZE.x <= map.right() + EDGE_SLACK &&
         at.y + TAG_SIZE.y <= map.bottom() + EDGE_SLACK;
}

bool TagPlacement::overlaps(const Rect& a, const Rect& b) {
  const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0;
}

Vec2 TagPlacement::random_pos(const Rect& safe_in, const Rect& map, const std::vector<Rect>& placed, Rng& rng) {
  // The safe rectangle never reaches outside the map (small windows, a tall hand bar).
  const Rect safe = safe_in.intersected(map);
  const double right = safe.x + safe.w;
  const double bottom = safe.y + safe.h;
  // A place in the safe rectangle is taken only if the map keeps room for as many tags as
  // it could hold before (up to ROOM): a tag dropped anywhere can strand later ones.
  const int count = static_cast<int>(placed.size());
  const int need = std::min(ROOM, count + room_left(map, placed, ROOM - count)) - count - 1;
  std::vector<Rect> with = placed;
  with.emplace_back();
  auto keeps_room = [&](Vec2 at) {
    if (need <= 0) return true;
    with.back() = tag_at(at);
    return room_left(map, with, need) >= need;
  };
  if (safe.w >= TAG_SIZE.x && safe.h >= TAG_SIZE.y) {
    for (int i = 0; i < TRIES; ++i) {
      const Vec2 at{draw(rng, safe.x, right - TAG_SIZE.x), draw(rng, safe.y, bottom - TAG_SIZE.y)};
      if (clear_of(grown(tag_at(at), MARGIN), placed) && keeps_room(at)) return at;
    }
    for (double x = safe.x; x + TAG_SIZE.x <= right; x += TAG_SIZE.x + MARGIN) {
      for (double y = safe.y; y + TAG_SIZE.y <= bottom; y += TAG_SIZE.y + GRID_ROW_GAP) {
        if (clear_of(tag_at({x, y}), placed) && keeps_room({x, y})) return {x, y};
      }
    }
  }
  if (auto at = fallback_spot(map, placed)) return *at;
  return least_covering(map, placed);
}

}  // namespace cupid
