// The town map of a crowded run at every supported window size: each live event's tag lies
// on the free map (below the HUD, left of the open detail panel, above the hand), apart
// from the others, and a tap at its centre selects it; a new canvas size moves only the
// tags it no longer holds, and a continued run shows them where they stood.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "core/game.h"
#include "core/game_config.h"
#include "engine/canvas_fit.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "platform/paths.h"
#include "pointer_events.h"
#include "ui/event_tag.h"
#include "ui/game_screen.h"
#include "ui/overlays/overlay_base.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

// More live events than the packaged caps allow on any day.
constexpr size_t LIVE = 10;
constexpr double SLIDE_DONE = 0.4;

// A run with LIVE events on its map, its game screen shown on a canvas of that size.
struct CrowdedMap {
  explicit CrowdedMap(Vec2 canvas) : tree(canvas) {
    register_ui_widgets();
    game.seed_source = [] { return 20261230ULL; };
    game.shuffle_rng = &shuffles;
    game.new_game("女", 0);
    // Half before the screen's first build, the rest join later, as a new day's do.
    spawn_until(LIVE / 2);
    shell.set_full_rect();
    tree.step(0.016);
    screen = GameScreen::show(shell, game, nullptr);
    for (int guard = 0; guard < 12; ++guard) {
      OverlayBase* open = first_overlay();
      if (!open) break;
      open->dismiss();
      frames(2);
    }
    spawn_until(LIVE);
    game.events_changed.emit();
    frames(2);
  }
  void spawn_until(size_t live) {
    for (const Value& def : config.get_all_event_defs()) {
      if (game.active_events.size() >= live) return;
      game._spawn_instance(def);
    }
  }
  OverlayBase* first_overlay() const {
    for (const auto& child : screen->find("OverlayRoot")->children()) {
      auto* o = dynamic_cast<OverlayBase*>(child.get());
      if (o && !o->is_dismissed()) return o;
    }
    return nullptr;
  }
  void frames(int n, double dt = 0.016) {
    for (int i = 0; i < n; ++i) tree.step(dt);
  }
  Rect tag_rect(const EventPtr& ev) const { return screen->tag_of(ev->instance_id)->canvas_rect(); }
  std::map<std::string, Rect> tag_rects() const {
    std::map<std::string, Rect> out;
    for (const EventPtr& ev : game.active_events) out[ev->instance_id] = tag_rect(ev);
    return out;
  }
  // The map as the laid-out screen leaves it free; the panel's edge as it stands open.
  Rect free_map(double panel_left) const {
    double top = 0;
    for (const char* name : {"HUDPanel", "LoveBadge", "HateBadge", "ManualBtn"}) {
      top = std::max(top, screen->find(name)->canvas_rect().bottom());
    }
    return {0, top, panel_left, screen->find("HandBar")->canvas_rect().y - top};
  }

  Rng shuffles{11};
  testing::TempDir user_data;
  GameConfig config{default_config_dir()};
  Game game{config, user_data.path(), package_root()};
  SceneTree tree;
  ScreenShell& shell = tree.root().add<ScreenShell>();
  GameScreen* screen = nullptr;
};

bool contains(const Rect& outer, const Rect& r) {
  return r.x >= outer.x && r.y >= outer.y && r.right() <= outer.right() && r.bottom() <= outer.bottom();
}

void expect_apart_and_on(const std::map<std::string, Rect>& tags, const Rect& map) {
  for (auto a = tags.begin(); a != tags.end(); ++a) {
    EXPECT_TRUE(contains(map, a->second)) << a->first << " at " << a->second.x << "," << a->second.y;
    for (auto b = std::next(a); b != tags.end(); ++b) {
      EXPECT_FALSE(a->second.intersects(b->second)) << a->first << " covers " << b->first;
    }
  }
}

TEST(EventMap, EveryLiveTagIsOnTheFreeMapApartAndTappableAtEveryWindowSize) {
  const std::vector<std::pair<int, int>> windows = {{960, 450},   {1280, 1024}, {1366, 768}, {1624, 750},
                                                    {1920, 1080}, {2520, 1080}, {2560, 1080}, {3440, 1440}};
  for (auto [w, h] : windows) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    CrowdedMap run(fit_canvas(w, h)->canvas);
    ASSERT_EQ(run.game.active_events.size(), LIVE);
    ASSERT_EQ(run.screen->find("TagLayer")->child_count(), static_cast<int>(LIVE));
    // Open the panel first: no tag may hide behind it.
    run.screen->_select_event(run.game.active_events.front());
    run.frames(int(SLIDE_DONE / 0.016) + 1);
    const Rect map = run.free_map(run.screen->find("DetailCard")->canvas_rect().x);
    expect_apart_and_on(run.tag_rects(), map);
    for (const EventPtr& ev : run.game.active_events) {
      const Rect r = run.tag_rect(ev);
      const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
      run.tree.dispatch(testing::press_at(centre));
      run.tree.dispatch(testing::release_at(centre));
      run.frames(2);
      EXPECT_EQ(run.screen->selected_event, ev) << ev->instance_id << " is not reached by a tap at its centre";
    }
  }
}

TEST(EventMap, ANewCanvasSizeMovesTheTagsItNoLongerHoldsAndKeepsTheRestApart) {
  // The shortest canvas there is, as wide as the tall one: growing back holds every tag.
  const Vec2 tall = fit_canvas(1280, 1024)->canvas, low = fit_canvas(1624, 750)->canvas;
  struct Case {
    const char* what;
    // Where the first live events stand on the tall map; the others stand below the low one.
    std::vector<Vec2> on_both;
    bool all_stay;
  };
  const std::vector<Case> cases = {
      {"a row along the top", {{12, 126}, {296, 126}, {580, 126}, {864, 126}}, true},
      // Seen in a run: kept as they were, these four leave room for only five more.
      {"scattered over the middle", {{334, 228.1}, {645.9, 275.6}, {253.4, 330.5}, {646.5, 150.5}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CrowdedMap run(tall);
    for (size_t i = 0; i < LIVE; ++i) {
      const Vec2 below_low{12 + 284.0 * (i % 4), 600 + 100.0 * (i / 4)};
      const std::string& id = run.game.active_events[i]->instance_id;
      run.screen->_tag_positions[id] = i < c.on_both.size() ? c.on_both[i] : below_low;
    }
    run.screen->_rebuild_tags();
    run.frames(1);
    const std::map<std::string, Rect> before = run.tag_rects();

    run.tree.set_canvas_size(low);
    run.frames(1);
    const std::map<std::string, Rect> after = run.tag_rects();
    expect_apart_and_on(after, run.free_map(low.x - 478));
    for (size_t i = 0; i < LIVE; ++i) {
      const std::string& id = run.game.active_events[i]->instance_id;
      if (i >= c.on_both.size()) {
        EXPECT_NE(after.at(id), before.at(id)) << id << " stood below the low map";
      } else if (c.all_stay) {
        EXPECT_EQ(after.at(id), before.at(id)) << id << " still fits, so it stays";
      }
    }
    // Growing back brings home every tag the low map could not hold.
    run.tree.set_canvas_size(tall);
    run.frames(1);
    const std::map<std::string, Rect> back = run.tag_rects();
    expect_apart_and_on(back, run.free_map(tall.x - 478));
    for (size_t i = c.on_both.size(); i < LIVE; ++i) {
      const std::string& id = run.game.active_events[i]->instance_id;
      EXPECT_EQ(back.at(id), before.at(id)) << id << " is back in its place";
    }
    if (c.all_stay) EXPECT_EQ(back, before);
  }
}

// The tags in the order of the live events, whatever their instance ids.
std::vector<Rect> rects_in_order(const CrowdedMap& run) {
  std::vector<Rect> out;
  for (const EventPtr& ev : run.game.active_events) out.push_back(run.tag_rect(ev));
  return out;
}

TEST(EventMap, ANewMapIsSavedWithItsPlacesAtOnce) {
  CrowdedMap run(fit_canvas(1920, 1080)->canvas);
  // The tags of the first build (the run's first morning), as the save holds them.
  std::vector<Rect> first_morning = rects_in_order(run);
  first_morning.resize(LIVE / 2);
  ASSERT_TRUE(run.game.load_game());
  run.screen = GameScreen::show(run.shell, run.game, nullptr);
  run.frames(60);
  EXPECT_EQ(rects_in_order(run), first_morning);
}

TEST(EventMap, ContinuingTheRunShowsEveryTagWhereItStood) {
  CrowdedMap run(fit_canvas(1920, 1080)->canvas);
  // A loaded event is known by its definition and day: keep one of each, as a run has.
  std::set<std::string> defs;
  std::erase_if(run.game.active_events, [&](const EventPtr& ev) { return !defs.insert(ev->def_id()).second; });
  run.game.events_changed.emit();
  run.frames(60);  // new tags have settled
  ASSERT_GT(run.game.active_events.size(), 4u);
  const std::vector<Rect> before = rects_in_order(run);
  ASSERT_TRUE(run.game.save_game());
  ASSERT_TRUE(run.game.load_game());
  run.screen = GameScreen::show(run.shell, run.game, nullptr);
  run.frames(2);
  run.frames(60);
  EXPECT_EQ(rects_in_order(run), before);
}

}  // namespace
}  // namespace cupid
