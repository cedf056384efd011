// The town backdrop: what it paints by day and by night, with and without the town picture,
// and when it repaints. Read from the recorded drawing, not from pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/compositor.h"
#include "engine/layout_loader.h"
#include "engine/scene_tree.h"
#include "engine/temp_package.h"
#include "ui/test_pictures.h"
#include "ui/town_background.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

using testing::TempPackage;

constexpr Vec2 DESIGN{1624, 750};

Color hex(const char* code) { return *Color::from_hex(code); }

std::shared_ptr<Image> a_picture() { return Image::blank(64, 32); }

// A backdrop filling a canvas of that size, composed once.
struct Stage {
  SceneTree tree;
  Compositor compositor;
  TownBackground& town;
  // A frame is already composed here, so a test that depends on package contents has to create its
  // TempPackage and files before the Stage. The int casts cut a fractional size down to whole
  // pixels.
  explicit Stage(Vec2 size = DESIGN) : tree(size), town(tree.root().add<TownBackground>()) {
    town.set_full_rect();
    compositor.set_frame(int(size.x), int(size.y), 1, {});
    frame();
  }
  // Gives the number of widgets painted in this frame. The backdrop is the only widget added to
  // the tree, so 1 means that it repainted and 0 that it did not.
  int frame() {
    tree.step(0.016);
    compositor.render(tree);
    return compositor.last_paints();
  }
};

// The limit applies to each side by itself and to the unrounded size: 9.5 is still too small,
// while exactly 10 by 10 paints. It also comes before the choice of picture, since having a
// picture does not make a 9 pixel wide canvas paint.
TEST(TownBackground, BelowTenPixelsASidePaintsNothing) {
  for (bool night : {false, true}) {
    EXPECT_TRUE(TownBackground::scene({9, 750}, night, nullptr).empty());
    EXPECT_TRUE(TownBackground::scene({1624, 9.5}, night, nullptr).empty());
    EXPECT_TRUE(TownBackground::scene({9, 750}, night, a_picture()).empty());
    EXPECT_FALSE(TownBackground::scene({10, 10}, night, nullptr).empty());
  }
  Stage s({8, 300});
  EXPECT_TRUE(s.town.drawing().empty());
}

TEST(TownBackground, SameSizeSameTown) {
  for (bool night : {false, true}) {
    const ShapeList a = TownBackground::scene(DESIGN, night, nullptr);
    EXPECT_EQ(a, TownBackground::scene(DESIGN, night, nullptr));
    EXPECT_GT(a.count("house"), 10);
    EXPECT_GT(a.count("tree_trunk"), 3);
  }
  Stage s;
  const ShapeList first = s.town.drawing();
  // Going to night and back asks for the town again. If its varying sizes came from a generator
  // that kept running between builds, the second day would differ from the first. No frame runs in
  // between, so drawing() must already follow set_night.
  s.town.set_night(true);
  s.town.set_night(false);
  EXPECT_EQ(s.town.drawing(), first);
  // The night changes the light, not the town: the same houses and trees.
  const ShapeList day = TownBackground::scene(DESIGN, false, nullptr);
  const ShapeList night = TownBackground::scene(DESIGN, true, nullptr);
  for (const char* part : {"house", "roof", "window", "door", "tree", "tree_trunk", "tower"}) {
    ASSERT_EQ(day.count(part), night.count(part)) << part;
    for (size_t i = 0; i < day.parts(part).size(); ++i) EXPECT_EQ(*day.parts(part)[i], *night.parts(part)[i]) << part;
  }
}

TEST(TownBackground, NightRepaintsOnlyWhenItChanges) {
  Stage s;
  EXPECT_FALSE(s.town.night());
  const unsigned v = s.town.paint_version();
  s.town.set_night(false);
  // Setting the value it already has must not raise the version, so of the three calls here only
  // the change from day to night counts: v + 1, not v + 3.
  EXPECT_EQ(s.town.paint_version(), v);
  s.town.set_night(true);
  s.town.set_night(true);
  EXPECT_EQ(s.town.paint_version(), v + 1);
  EXPECT_EQ(s.frame(), 1);
  EXPECT_EQ(s.frame(), 0);
  s.town.set_night(true);
  EXPECT_EQ(s.frame(), 0);
  s.town.set_night(false);
  EXPECT_EQ(s.frame(), 1);
}

TEST(TownBackground, TheTownPictureReplacesTheWholeScene) {
  for (bool night : {false, true}) {
    const auto picture = a_picture();
    const ShapeList d = TownBackground::scene(DESIGN, night, picture);
    ASSERT_EQ(d.count("picture"), 1);
    EXPECT_EQ(d.first("picture")->rect, (Rect{0, 0, 1624, 750}));
    EXPECT_EQ(d.first("picture")->image, picture);
    for (const char* part : {"house", "tree", "tree_trunk", "star", "moon", "sky", "tower", "window_light"}) {
      EXPECT_EQ(d.count(part), 0) << part;
    }
    // By day the picture stands alone; by night one veil lies over it. This veil has a colour of
    // its own, slightly darker and thinner than the one laid over the procedural town.
    EXPECT_EQ(d.size(), night ? 2 : 1);
    if (night) {
      EXPECT_EQ(d.first("veil")->color, Color::rgb(0.07, 0.09, 0.20, 0.5));
    }
  }
}

TEST(TownBackground, LoadsThePackagedPictureWhenShown) {
  TempPackage pkg;
  testing::write_png(pkg.root() + "/" + TownBackground::PICTURE, 80, 40);
  Stage s({400, 300});
  ASSERT_NE(s.town.picture(), nullptr);
  EXPECT_EQ(s.town.picture()->width(), 80);
  EXPECT_EQ(s.town.drawing().count("picture"), 1);
  EXPECT_EQ(s.town.drawing().count("house"), 0);
  s.town.set_night(true);
  EXPECT_EQ(s.town.drawing().count("star"), 0);
  EXPECT_EQ(s.town.drawing().count("veil"), 1);
}

TEST(TownBackground, WithoutThePictureTheProceduralTown) {
  // Not read again, but it has to live to the end of the test: it puts a package without files in
  // place of the game's own, so no town picture can be found.
  TempPackage empty;
  Stage s({400, 300});
  EXPECT_EQ(s.town.picture(), nullptr);
  EXPECT_GT(s.town.drawing().count("house"), 0);
}

TEST(TownBackground, SkySunCloudsAndHillsByDay) {
  const ShapeList d = TownBackground::scene(DESIGN, false, nullptr);
  // The sky has two layers under one part name: a flat fill first, then the gradient at index 1
  // painted over it. The gradient starts in the colour of the fill.
  const Shape* fill = d.first("sky");
  EXPECT_EQ(fill->kind, Shape::Kind::rect);
  EXPECT_EQ(fill->color, hex("#FDE8F0"));
  const Shape* gradient = d.parts("sky")[1];
  EXPECT_EQ(gradient->kind, Shape::Kind::gradient);
  EXPECT_EQ(gradient->stops,
            (std::vector<std::pair<double, Color>>{{0.0, hex("#FDE8F0")}, {0.55, hex("#FFF3DC")}, {1.0, hex("#FDF6E8")}}));
  EXPECT_EQ(d.first("sun")->center, (Vec2{0.82 * 1624, 0.16 * 750}));
  EXPECT_EQ(d.first("sun")->radius, 46);
  EXPECT_EQ(d.first("sun_halo")->radius, 64);
  EXPECT_EQ(d.count("cloud"), 12);
  EXPECT_EQ(d.parts("cloud")[4]->center, (Vec2{0.46 * 1624, 0.09 * 750}));
  EXPECT_EQ(d.parts("cloud")[4]->radius, 26 * 0.7);
  ASSERT_EQ(d.count("hill"), 3);
  EXPECT_EQ(d.parts("hill")[2]->radius, 0.22 * 1624);
  EXPECT_EQ(d.parts("hill")[2]->color, hex("#C8DFC0"));
  for (const char* part : {"veil", "star", "moon", "window_light"}) EXPECT_EQ(d.count(part), 0) << part;
}

TEST(TownBackground, HillsStayLowEnoughForTheSunOnWideCanvases) {
  // On a canvas taller than wide the hills stand where their fractions put them.
  const ShapeList tall = TownBackground::scene({800, 1000}, false, nullptr);
  const auto hills = tall.parts("hill");
  ASSERT_EQ(hills.size(), 3u);
  EXPECT_EQ(hills[0]->center, (Vec2{0.2 * 800, 0.72 * 1000}));
  EXPECT_EQ(hills[1]->center, (Vec2{0.62 * 800, 0.74 * 1000}));
  EXPECT_EQ(hills[2]->center, (Vec2{800, 0.76 * 1000}));
  EXPECT_EQ(hills[1]->radius, 0.34 * 800);

  // At the design size they are lowered, keeping their width, so the sun and the clouds
  // stand free in the sky.
  const ShapeList d = TownBackground::scene(DESIGN, false, nullptr);
  // Highest point of each hill as a fraction of the height, in the order of the hill list. The
  // second hill has a radius of 0.34 * 1624 = 552.16, so with its centre at 0.74 * 750 = 555 it
  // would reach up to y 2.84. It is lowered until its top is at 0.22 * 750 = 165, which puts the
  // centre at 717.16. On the tall canvas above its top is at 740 - 272 = 468, already lower than
  // 0.22 * 1000, so it stays.
  const double lowest_tops[3] = {0.30, 0.22, 0.40};
  for (int i = 0; i < 3; ++i) {
    const Shape* hill = d.parts("hill")[i];
    EXPECT_NEAR(hill->center.y - hill->radius, lowest_tops[i] * 750, 1e-9) << i;
  }
  const Shape* sun = d.first("sun_halo");
  for (const Shape* hill : d.parts("hill")) {
    // Two circles are apart when their centres are further from each other than the sum of the
    // radii. For the second hill that is about 680 against 552.16 + 64 = 616.16; unlowered, the
    // distance would be only about 543.
    EXPECT_GT((sun->center - hill->center).length(), hill->radius + sun->radius);
  }
}

TEST(TownBackground, TheClockTowerStandsBehindTheFirstRow) {
  const ShapeList d = TownBackground::scene(DESIGN, false, nullptr);
  ASSERT_GT(d.count("tower"), 0);
  EXPECT_EQ(d.count("clock_face"), 1);
  // The parts are pointers into one contiguous shape list, so comparing addresses compares paint
  // order: a lower address is painted earlier and lies further back. This holds only for shapes of
  // the same ShapeList.
  EXPECT_LT(d.parts("hill").back(), d.first("tower"));
  EXPECT_LT(d.parts("tower_window").back(), d.first("house"));
  // It rises above the rooftops of the first row.
  double highest_roof = 750;
  for (const Shape* roof : d.parts("roof")) highest_roof = std::min(highest_roof, roof->points[2].y);
  EXPECT_LT(d.first("clock_face")->center.y + d.first("clock_face")->radius, highest_roof);
}

TEST(TownBackground, TheClockTowerKeepsItsShapeOnTallerCanvases) {
  const ShapeList design = TownBackground::scene(DESIGN, false, nullptr);
  const Shape* design_tower = design.first("tower");
  for (const Vec2 canvas : {Vec2{1624, 913.5}, Vec2{1624, 1218}, Vec2{1624, 2887.1}}) {
    SCOPED_TRACE(::testing::Message() << canvas.x << "x" << canvas.y);
    const ShapeList d = TownBackground::scene(canvas, false, nullptr);
    const Shape* tower = d.first("tower");
    EXPECT_DOUBLE_EQ(tower->rect.w, design_tower->rect.w);
    EXPECT_DOUBLE_EQ(tower->rect.h, design_tower->rect.h);
    EXPECT_DOUBLE_EQ(tower->rect.bottom(), 0.66 * canvas.y) << "it stands on the first row's ground";
    double highest_roof = canvas.y;
    for (const Shape* roof : d.parts("roof")) highest_roof = std::min(highest_roof, roof->points[2].y);
    EXPECT_LT(d.first("clock_face")->center.y, highest_roof) << "its clock still shows above the roofs";
  }
}

TEST(TownBackground, HousesFollowTheirRowsColoursAndSizes) {
  const ShapeList d = TownBackground::scene(DESIGN, false, nullptr);
  const auto houses = d.parts("house");
  const auto roofs = d.parts("roof");
  ASSERT_EQ(houses.size(), roofs.size());
  const unsigned colours[8] = {0xF5B8A8, 0xA8CBA0, 0xB7D4EC, 0xF2D3A0, 0xD9C3E8, 0xF5C8CE, 0xC4DFC8, 0xF0E0B8};
  double last_first_row = -1e9, last_second_row = -1e9;
  int first_row = 0;
  for (size_t n = 0; n < houses.size(); ++n) {
    const Rect body = houses[n]->rect;
    // The row is told from the lower edge of the body, which reaches 6 pixels below the row's
    // ground line: 0.66 * 750 + 6 = 501 in the first row, 0.76 * 750 + 6 = 576 in the second. That
    // is also why 6 is taken off the height before it is checked.
    const bool second = std::abs(body.bottom() - (0.76 * 750 + 6)) < 1e-9;
    if (!second) {
      ASSERT_FALSE(last_second_row > -1e9) << "the first row comes first";
      EXPECT_NEAR(body.bottom(), 0.66 * 750 + 6, 1e-9);
      EXPECT_GE(body.w, 90);
      EXPECT_LT(body.w, 150);
      EXPECT_GE(body.h - 6, 90);
      EXPECT_LT(body.h - 6, 170);
      EXPECT_GT(body.x, last_first_row);
      if (n == 0) {
        EXPECT_EQ(body.x, -40);
      }
      last_first_row = body.x;
      ++first_row;
    } else {
      if (last_second_row == -1e9) {
        EXPECT_EQ(body.x, -70);
      }
      EXPECT_GE(body.w, 110);
      EXPECT_LT(body.w, 170);
      last_second_row = body.x;
    }
    // The index runs on across both rows, so the second row continues the colour cycle where the
    // first row stopped.
    const unsigned c = colours[n % 8];
    Color expected = Color::rgb((c >> 16) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    if (second) expected = expected.darkened(0.12);
    EXPECT_EQ(houses[n]->color, expected) << n;
    // The roof: a triangle over the body, 8 pixels wider each side, its top 42 above.
    const double top = body.y;
    // For a body at x -40 and 100 wide the points are (-48, top + 2), (68, top + 2) and the apex
    // (10, top - 42). The order matters, as the clock tower tests read the apex as points[2].
    EXPECT_EQ(roofs[n]->points,
              (std::vector<Vec2>{{body.x - 8, top + 2}, {body.right() + 8, top + 2}, {body.x + body.w / 2, top - 42}}));
  }
  EXPECT_GT(first_row, 5);
  // Houses start only left of 1684. The last one may fall short of that by a widest body of 150
  // and 40 more, which gives 1494 as its lowest start.
  EXPECT_GE(last_first_row, 1624 + 60 - 150 - 40);  // the rows run past the right edge
  EXPECT_LT(last_first_row, 1624 + 60);
  EXPECT_LT(last_second_row, 1624 + 60);
  // Windows for houses wider than 100; doors in the first row only.
  int wide = 0;
  for (const Shape* h : houses) wide += h->rect.w > 100;
  EXPECT_EQ(d.count("window"), 2 * wide);
  for (const Shape* door : d.parts("door")) EXPECT_NEAR(door->rect.bottom(), 0.66 * 750, 1e-9);
  EXPECT_EQ(d.first("window")->color, hex("#FFF2C8"));
}

TEST(TownBackground, LawnTreesAndPath) {
  const ShapeList d = TownBackground::scene(DESIGN, false, nullptr);
  EXPECT_EQ(d.first("lawn")->rect, (Rect{0, 0.74 * 750, 1624, 750 - 0.74 * 750}));
  EXPECT_EQ(d.first("lawn_edge")->rect, (Rect{0, 0.74 * 750, 1624, 10}));
  const auto trunks = d.parts("tree_trunk");
  ASSERT_FALSE(trunks.empty());
  double last = -1;
  for (const Shape* t : trunks) {
    // The tree's scale is recovered from the trunk, which is 8 wide at scale 1: a trunk 6 wide
    // gives k = 0.75 and a foot 26 * 0.75 = 19.5 below the trunk's top. Since these values are
    // worked back from the rectangle, the lower limits allow 1e-9 for rounding.
    const double x = t->rect.x + t->rect.w / 2, k = t->rect.w / 8;
    const double y = t->rect.y + 26 * k;  // where the tree stands
    EXPECT_GE(k, 0.7 - 1e-9);
    EXPECT_LT(k, 1.2);
    EXPECT_GE(y, 0.8 * 750 - 1e-9);
    EXPECT_LT(y, 0.94 * 750);
    if (last < 0) {
      EXPECT_NEAR(x, 60, 1e-9);
    } else {
      EXPECT_GE(x - last, 180 - 1e-9);
    }
    last = x;
  }
  EXPECT_EQ(d.count("tree"), 3 * static_cast<int>(trunks.size()));
  EXPECT_EQ(d.first("path")->points,
            (std::vector<Vec2>{{0.1 * 1624, 750}, {0.42 * 1624, 0.76 * 750}, {0.6 * 1624, 0.76 * 750}, {0.34 * 1624, 750}}));
  EXPECT_EQ(&d.shapes().back(), d.first("path"));  // last by day
}

TEST(TownBackground, NightVeilStarsMoonAndLitWindows) {
  const ShapeList d = TownBackground::scene(DESIGN, true, nullptr);
  ASSERT_EQ(d.count("veil"), 1);
  EXPECT_EQ(d.first("veil")->color, Color::rgb(0.09, 0.11, 0.25, 0.52));
  EXPECT_EQ(d.first("veil")->rect, (Rect{0, 0, 1624, 750}));
  const auto stars = d.parts("star");
  ASSERT_EQ(stars.size(), 20u);
  EXPECT_EQ(stars[0]->center, (Vec2{0.05 * 1624, 0.06 * 750}));
  EXPECT_EQ(stars[19]->center, (Vec2{0.93 * 1624, 0.26 * 750}));
  EXPECT_EQ(stars[3]->radius, 2.4);
  EXPECT_NEAR(stars[0]->color.a, 0.55, 1e-12);
  // The opacity varies with the star's index: star 0 has sin(0) = 0 and keeps the base 0.55, star
  // 7 gets 0.55 + 0.35 * 0.618, about 0.766.
  EXPECT_NEAR(stars[7]->color.a, 0.55 + 0.35 * std::abs(std::sin(1.7 * 7)), 1e-12);
  EXPECT_EQ(d.first("moon")->center, (Vec2{0.82 * 1624, 0.16 * 750}));
  EXPECT_EQ(d.first("moon")->color, Color::rgb(0.96, 0.96, 0.88, 0.95));
  EXPECT_EQ(d.first("moon_halo")->color, Color::rgb(0.9, 0.92, 1.0, 0.25));
  const auto lit = d.parts("lit_window");
  ASSERT_EQ(lit.size(), 3u);
  EXPECT_EQ(lit[1]->rect, (Rect{0.545 * 1624, 0.665 * 750, 9, 12}));
  EXPECT_EQ(lit[2]->color, Color::rgb(1.0, 0.85, 0.45, 0.85));

  // Everything of the night comes after the veil.
  const Shape* veil = d.first("veil");
  for (const char* part : {"star", "moon", "lit_window", "window_light"}) {
    for (const Shape* s : d.parts(part)) EXPECT_GT(s, veil) << part;
  }
}

TEST(TownBackground, NightWindowGlowOnlyWhereNothingCoversTheWindow) {
  const ShapeList d = TownBackground::scene(DESIGN, true, nullptr);
  const auto glows = d.parts("window_light");
  ASSERT_GT(glows.size(), 6u);
  // Every pane of light lies on a window of the day scene, and no house, roof or tree
  // painted after that window touches it.
  const auto& shapes = d.shapes();
  int panes = 0;
  for (const Shape* glow : glows) {
    if (glow->color.a < 0.5) continue;  // the soft halo around a pane
    ++panes;
    const Shape* window = nullptr;
    for (const Shape& s : shapes) {
      // A glow does not say which window it belongs to, so the window is found by its geometry.
      // The tower's windows and clock can glow too and are searched along with those of the
      // houses.
      if ((s.part == "window" || s.part == "tower_window" || s.part == "clock_face") && s.kind == glow->kind &&
          s.rect == glow->rect && s.center == glow->center) {
        window = &s;
      }
    }
    ASSERT_NE(window, nullptr);
    if (window->part != "window") continue;
    // Walks the shapes painted after the window, relying on the veil coming later in the list to
    // end the loop. Shapes after the veil belong to the night and cannot hide a window of the day
    // scene.
    for (const Shape* s = window + 1; s->part != "veil"; ++s) {
      if (s->kind == Shape::Kind::rect) {
        EXPECT_FALSE(s->rect.intersects(window->rect)) << s->part;
      }
    }
  }
  EXPECT_GT(panes, 6);
  EXPECT_LT(panes, d.count("window") + 4);  // not every window is lit
}

TEST(TownBackground, IgnoresThePointerAndTakesNightFromLayouts) {
  // Has to run before loading, so that the loader can find the type name TownBackground.
  register_ui_widgets();
  auto root = LayoutLoader().load_text(R"({"type": "TownBackground", "anchors": "full", "night": true})", "test");
  auto* town = dynamic_cast<TownBackground*>(root.get());
  ASSERT_NE(town, nullptr);
  EXPECT_TRUE(town->night());
  EXPECT_EQ(town->mouse_filter(), MouseFilter::ignore);
}

}  // namespace
}  // namespace cupid
