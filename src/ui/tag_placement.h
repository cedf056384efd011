#pragma once
// Where new event tags stand on the town map: a random free place inside the safe rectangle
// (clear of the HUD, the detail panel and the hand), a grid scan when that is crowded, then
// the whole free map, filled row by row, so every tag stays visible and can be pressed. A
// place in the safe rectangle that would leave the map too cut up for later tags is passed
// over.
#include <vector>

#include "engine/geometry.h"
#include "platform/random.h"

namespace cupid {

struct TagPlacement {
  static constexpr Vec2 TAG_SIZE{270, 76};
  static constexpr Vec2 DESIGN_SIZE{1624, 750};
  static constexpr double LEFT = 210;
  static constexpr double TOP = 150;
  static constexpr double RIGHT_RESERVE = 904;   // 210 left plus 694 for the detail panel
  static constexpr double BOTTOM_RESERVE = 374;  // 150 top plus 224 above the bottom edge
  static constexpr double HAND_RESERVE = 200;
  static constexpr double HAND_GAP = 10;
  static constexpr double ABOVE_HAND = 150;
  static constexpr double MIN_W = 300;
  static constexpr double MIN_H = 180;
  static constexpr int TRIES = 28;
  static constexpr double MARGIN = 14;
  static constexpr double GRID_ROW_GAP = 12;
  static constexpr double UNLAID = 100;
  // The whole map: a small inset from the left edge, a gap under the HUD, and on the right
  // the open detail card (478 from the right edge) plus a gap, so no tag hides behind it.
  static constexpr double MAP_INSET = 12;
  static constexpr double HUD_GAP = 10;
  static constexpr double HUD_BOTTOM = 116;
  static constexpr double PANEL_RESERVE = 486;
  // The closest two tags stand: a selected tag's frame reaches 8 beyond its edges.
  static constexpr double CLOSE_GAP = 8;
  // Placement keeps room on the map for this many tags (more than the content's live events).
  static constexpr int ROOM = 12;

  // The area for new tags on a screen of that size; hand_top < 0 when there is no hand bar.
  static Rect safe_rect(Vec2 screen, double hand_top);
  // Where tags may stand at all: below the HUD's bottom edge, left of the detail panel and
  // above the hand bar (hud_bottom or hand_top < 0 when those are missing).
  static Rect map_area(Vec2 screen, double hud_bottom, double hand_top);
  // A place for one more tag inside the map that keeps clear of the placed rectangles.
  static Vec2 random_pos(const Rect& safe, const Rect& map, const std::vector<Rect>& placed, Rng& rng);
  // Whether a tag standing there lies wholly inside the map.
  static bool inside(Vec2 at, const Rect& map);
  // Shared area of positive size; touching rectangles do not overlap.
  static bool overlaps(const Rect& a, const Rect& b);
};

}  // namespace cupid
