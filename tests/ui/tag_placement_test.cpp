// Where tags go: the safe rectangle and the whole map at each canvas size, the crowded
// fallbacks, and a full map of live events at every supported window size.
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas_fit.h"
#include "ui/tag_placement.h"

namespace cupid {
namespace {

// The window sizes the game is made for, smallest first.
const std::vector<std::pair<int, int>> WINDOWS = {{960, 450},   {1280, 1024}, {1366, 768},  {1624, 750},
                                                  {1920, 1080}, {2520, 1080}, {2560, 1080}, {3440, 1440}};
// The packaged game screen: the HUD's lowest edge and the hand bar 212 above the bottom.
constexpr double HUD_BOTTOM = 116;
constexpr double HAND_FROM_BOTTOM = 212;

TEST(TagPlacementRules, SafeRectAndMapArea) {
  struct Case {
    Vec2 screen;
    double hand_top;
    Rect safe, map;
  };
  const std::vector<Case> cases = {
      {{1624, 750}, 550, {210, 150, 720, 376}, {12, 126, 1126, 414}},
      {{50, 50}, -1, {210, 150, 720, 376}, {12, 126, 1126, 424}},  // not laid out yet: the design size
      {{1000, 500}, 300, {210, 150, 300, 180}, {12, 126, 502, 164}},
      {{1624, 696}, 484, {210, 150, 720, 322}, {12, 126, 1126, 348}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TagPlacement::safe_rect(c.screen, c.hand_top), c.safe);
    EXPECT_EQ(TagPlacement::map_area(c.screen, HUD_BOTTOM, c.hand_top), c.map);
  }
}

TEST(TagPlacementRules, CrowdedSafeRectMovesOnToTheRestOfTheMap) {
  // The safe area's grid is two columns of four rows; leave one cell free, then none.
  const Rect safe{210, 150, 720, 376};
  const Rect map = TagPlacement::map_area({1624, 750}, HUD_BOTTOM, 538);
  std::vector<Rect> grid;
  for (double x : {210.0, 494.0}) {
    for (double y : {150.0, 238.0, 326.0, 414.0}) grid.push_back({x, y, 270, 76});
  }
  struct Placement {
    int free_cell;  // -1: none
    Vec2 expected;
  };
  const std::vector<Placement> crowded = {{6, {494, 326}}, {1, {210, 238}}};
  for (const Placement& c : crowded) {
    std::vector<Rect> placed = grid;
    placed.erase(placed.begin() + c.free_cell);
    Rng rng(3);
    EXPECT_EQ(TagPlacement::random_pos(safe, map, placed, rng), c.expected);
  }
  // A full grid: the nearest free place of the map, a margin clear of every tag.
  Rng rng(3);
  const Vec2 at = TagPlacement::random_pos(safe, map, grid, rng);
  const Rect r{at.x - TagPlacement::MARGIN, at.y - TagPlacement::MARGIN, 270 + 2 * TagPlacement::MARGIN,
               76 + 2 * TagPlacement::MARGIN};
  EXPECT_TRUE(TagPlacement::inside(at, map)) << at.x << "," << at.y;
  for (const Rect& p : grid) EXPECT_FALSE(TagPlacement::overlaps(r, p)) << at.x << "," << at.y;

  Rng open_rng(5);
  const Vec2 open = TagPlacement::random_pos(safe, map, {}, open_rng);
  EXPECT_TRUE(open.x >= 210 && open.x <= 660 && open.y >= 150 && open.y <= 450);
}

TEST(TagPlacementRules, TwelveTagsFitApartOnTheMapAtEveryWindowSize) {
  // More than the content's cap of live events, for every seed: random places fragment the
  // safe rectangle differently each run.
  constexpr int TAGS = 12;
  for (auto [w, h] : WINDOWS) {
    const Vec2 canvas = fit_canvas(w, h)->canvas;
    const double hand_top = canvas.y - HAND_FROM_BOTTOM;
    const Rect safe = TagPlacement::safe_rect(canvas, hand_top);
    const Rect map = TagPlacement::map_area(canvas, HUD_BOTTOM, hand_top);
    for (unsigned seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE(::testing::Message() << w << "x" << h << " seed " << seed);
      Rng rng(seed);
      std::vector<Rect> placed;
      for (int i = 0; i < TAGS; ++i) {
        const Vec2 at = TagPlacement::random_pos(safe, map, placed, rng);
        const Rect r{at.x, at.y, 270, 76};
        ASSERT_TRUE(TagPlacement::inside(at, map)) << "tag " << i;
        for (const Rect& p : placed) ASSERT_FALSE(TagPlacement::overlaps(r, p)) << "tag " << i;
        placed.push_back(r);
      }
    }
  }
}

}  // namespace
}  // namespace cupid
