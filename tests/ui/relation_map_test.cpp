// The relationship map: the graph read from a run (which pairs get lines, their colours and
// strength both ways, the week's exam, the latest breakthroughs), places that stay put from
// day to day and when a newcomer joins, presses on persons and lines, hover, cached painting,
// and pictures of the map on the supported window shapes for eyes (relation_map_shots/).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "engine/app.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "platform/paths.h"
#include "pointer_events.h"
#include "support/temp_dir.h"
#include "support/town.h"
#include "ui/game_screen.h"
#include "ui/overlays/manual_overlay.h"
#include "ui/overlays/person_detail_overlay.h"
#include "ui/overlays/relation_graph.h"
#include "ui/overlays/relation_map_overlay.h"
#include "ui/overlays/relation_map_view.h"
#include "ui/ui_theme.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

// Checks the relationship map at two levels. RelationGraph::build turns a game into nodes and
// edges without any window, while OpenMap shows the overlay in a headless app, sends it pointer
// events and reads the view back. Both work on a Town, whose persons are addressed by roster index
// and whose affections, exams and report rows are set before the graph is built or the map opened.
// The later tests open the map from other screens, play a whole run day by day and save pictures.
constexpr double FRAME = 0.016;
// No text is drawn below 12 window pixels: on small windows fonts grow to that.
constexpr double MIN_TEXT_PIXELS = 12;

struct WindowSize {
  int w;
  int h;
};
// The window shapes the layout test writes pictures of, and the tall and ultrawide extremes.
constexpr WindowSize WINDOWS[] = {{960, 450}, {1624, 750}, {2560, 1080}, {1280, 1024}, {3440, 1440}};

// A seeded run of the packaged content.
struct Town {
  // Order matters: the game is constructed from the config and the data path, so both are declared
  // first. Tests also edit config.balance later and expect the graph to follow.
  GameConfig config{default_config_dir()};
  testing::TempDir data;
  Game game{config, data.path()};
  Rng shuffles{11};

  // The seed and the shuffle generator are fixed before new_game, so draws made from them repeat
  // on each execution. The game keeps a pointer to the `shuffles` member, so a Town must not be
  // moved or copied.
  Town() {
    game.seed_source = [] { return 11; };
    game.shuffle_rng = &shuffles;
    game.new_game("女", 0);
  }
  // Index 0 is the player and the townspeople follow in roster order. `at` throws when the town is
  // smaller than a test assumes.
  PersonPtr person(int n) const { return game.persons.at(n); }
  const std::string& id(int n) const { return game.persons.at(n)->id; }
  // Takes recruits until the town holds `size` persons (or nobody is left to offer).
  void grow_to(size_t size) {
    // Each pass builds a fresh offer and takes its first candidate, so growing from four to eight
    // needs at least four passes. The cap of 20 ends the loop if joins stop raising the count; a
    // caller that depends on the size has to check it.
    for (int tries = 0; tries < 20 && game.persons.size() < size; ++tries) {
      game._build_join_offer();
      if (game.current_join_offer().empty()) break;
      game.accept_join(0);
    }
  }
  // `ab` is what a feels for b and `ba` the reverse, so one call can make a one-sided pair.
  void set_aff(int a, int b, int ab, int ba) { testing::set_aff(game, id(a), id(b), ab, ba); }
  // Writes only the report row; affection and label stay as they were. The day decides whether the
  // graph still takes the row as news.
  void log_rel(int day, int a, int b) {
    game.event_log.push_back(Value{{"day", day}, {"kind", "rel"}, {"title", "关系突破"},
                                   {"text", "变了"}, {"pids", Value::array({id(a), id(b)})}});
  }
  ExamPtr add_exam(int a, int b, int exam_day) {
    auto exam = std::make_shared<ExamRecord>();
    // Announced six days ahead but not before day 1: an exam on day 14 is announced on day 8, one
    // on day 3 on day 1.
    exam->announce_day = std::max(1, exam_day - 6);
    exam->exam_day = exam_day;
    exam->a_id = id(a);
    exam->b_id = id(b);
    // The label is taken as it stands now, so affections should be set before the exam is added.
    exam->snapshot = game.pair_label(id(a), id(b));
    game.exams.push_back(exam);
    return exam;
  }
  // A town of eight with every kind of line: lovers confirmed, a one-sided crush, flirting,
  // friends, enemies, the exam pair and two breakthroughs of last night's report.
  void dress_up() {
    // The persons must exist before the calls below look them up by index.
    grow_to(8);
    game.day = 9;
    // The blanket value comes first because it would overwrite the pairs set below. At 12 both
    // ways, the pairs not named afterwards remain strangers.
    testing::set_all_aff(game, 12);
    set_aff(1, 2, 80, 74);
    game.set_label(id(1), id(2), "恋人", true);
    set_aff(0, 3, 46, 52);  // the player flirts
    set_aff(3, 4, 30, 28);
    set_aff(4, 5, 5, 18);   // enemies, one of them bitter
    set_aff(2, 6, 95, 30);  // a one-sided crush reads as friends
    set_aff(5, 7, 44, 41);
    set_aff(6, 7, 27, 60);
    // Drops relation rows still waiting from this setup, so the two logged below are the only
    // news.
    game._pending_rel.clear();
    // Persons 3 and 7 were left at 12, so this is the one pair of strangers that still has a line.
    add_exam(3, 7, 14);
    // The town is at day 9, so rows of day 8 belong to last night's report.
    log_rel(8, 5, 7);
    log_rel(8, 3, 4);
  }
};

// A map open in a headless app of a window size, settled; fonts raised to the engine's least.
struct OpenMap {
  // Owns the tree that `host` and `overlay` point into. Once a test closes the map and steps a
  // frame, `overlay` must no longer be used.
  App app;
  Widget* host = nullptr;
  RelationMapOverlay* overlay = nullptr;

  OpenMap(const Game& game, WindowSize window) : app(AppOptions{.window = false, .width = window.w, .height = window.h}) {
    app.follow_window_size(true);
    host = &app.tree().root().add<Widget>();
    host->set_full_rect();
    overlay = OverlayBase::show_over(*host, RelationMapOverlay::create(game));
    // Converts window pixels to canvas units: at a scale of 0.5 a font needs 24 units to show as
    // 12 pixels. It runs before settling, so the layout is measured with the larger text.
    grow_fonts(*overlay, MIN_TEXT_PIXELS / app.fit().scale);
    settle();
  }
  // Walks the whole subtree and only ever raises a size. Labels added after the call are not
  // reached.
  static void grow_fonts(Widget& w, double least) {
    if (auto* label = dynamic_cast<Label*>(&w); label != nullptr && label->font_size() < least) label->set_font_size(least);
    for (const auto& child : w.children()) grow_fonts(*child, least);
  }
  // The default of 20 frames is 0.32 seconds of app time.
  void settle(int frames = 20) {
    for (int i = 0; i < frames; ++i) app.step(FRAME);
  }
  RelationMapView& view() const { return *overlay->view(); }
  // Bubble centres and line paths are in the view's coordinates, while pointer events take canvas
  // points, so positions go through here before a tap or hover.
  Vec2 on_canvas(Vec2 in_view) const { return view().canvas_transform().map(in_view); }
  void tap(Vec2 canvas_point) {
    app.tree().dispatch(testing::press_at(canvas_point));
    app.tree().dispatch(testing::release_at(canvas_point));
    settle(3);
  }
  // Sends motion without a press, so it can light a person but opens nothing.
  void hover(Vec2 canvas_point) {
    PointerEvent move;
    move.kind = PointerKind::motion;
    move.position = canvas_point;
    app.tree().dispatch(move);
    settle(2);
  }
  // A point on a line away from any bubble.
  Vec2 on_edge(int edge) const {
    // Tries fixed fractions of the path and takes the first where the view itself reports this
    // edge and no bubble, which rules out crossings that belong to another line. If none fits, a
    // failure is recorded and the origin returned, but the test goes on.
    const RelationEdgePath& path = view().edge_path(edge);
    for (double t : {0.2, 0.8, 0.3, 0.7, 0.4, 0.6}) {
      const Vec2 p = path.at(t);
      if (view().edge_at(p) == edge && view().node_at(p) < 0) return on_canvas(p);
    }
    ADD_FAILURE() << "no free point on edge " << edge;
    return {};
  }
  void shot(const std::string& name) {
    // Pictures land under the directory the test is started from. An existing folder is reused.
    const std::filesystem::path dir = std::filesystem::current_path() / "relation_map_shots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(app.save_png((dir / name).string())) << name;
  }
};

std::string size_name(WindowSize w) { return std::to_string(w.w) + "x" + std::to_string(w.h); }

// --- The graph ---

TEST(RelationMap, EveryPairMoreThanStrangersGetsALineInItsLabelsColour) {
  Town run;
  run.dress_up();
  const RelationGraph graph = RelationGraph::build(run.game);
  ASSERT_EQ(graph.nodes.size(), run.game.persons.size());
  // The exam pair and the two news pairs must have a line whatever their label. Of the three, only
  // 3 and 7 are strangers.
  const std::set<std::string> marked = {Game::_pkey(run.id(3), run.id(7)), Game::_pkey(run.id(5), run.id(7)),
                                        Game::_pkey(run.id(3), run.id(4))};
  for (size_t i = 0; i < run.game.persons.size(); ++i) {
    for (size_t j = i + 1; j < run.game.persons.size(); ++j) {
      const std::string& a = run.id(i);
      const std::string& b = run.id(j);
      const std::string label = run.game.pair_label(a, b);
      // A null result means the pair has no line, which is required for strangers without an exam
      // or news.
      const RelationEdge* edge = graph.edge_between(a, b);
      SCOPED_TRACE(a + "|" + b + " " + label);
      if (label == "陌生人" && !marked.contains(Game::_pkey(a, b))) {
        EXPECT_EQ(edge, nullptr);
        continue;
      }
      ASSERT_NE(edge, nullptr);
      EXPECT_EQ(edge->label, label);
      EXPECT_EQ(edge->color, UiTheme::relationship_color(label));
      // a is the earlier in the roster, and each direction is its own.
      EXPECT_EQ(graph.nodes[edge->a].person->id, a);
      // The edge stores the roster's order, so aff_ab must match a towards b, not merely one of
      // the two values.
      EXPECT_EQ(edge->aff_ab, run.game.get_aff(a, b));
      EXPECT_EQ(edge->aff_ba, run.game.get_aff(b, a));
      EXPECT_EQ(edge->confirmed, run.game.is_confirmed_pair(a, b));
    }
  }
  // Asked with the later person first: the lookup has to find the pair in either order.
  const RelationEdge* lovers = graph.edge_between(run.id(2), run.id(1));
  ASSERT_NE(lovers, nullptr);
  EXPECT_TRUE(lovers->lovers());
  EXPECT_TRUE(lovers->confirmed);
  EXPECT_TRUE(graph.edge_between(run.id(4), run.id(5))->enemies());
  EXPECT_EQ(graph.edge_between(run.id(0), run.id(3))->label, "暧昧");
}

TEST(RelationMap, LinesGrowWithSummedAffectionAndEachHalfShowsOneDirection) {
  Town run;
  run.dress_up();
  const RelationGraph graph = RelationGraph::build(run.game);
  // Person 2 comes earlier in the roster and is therefore a, so the 95 belongs to half a and the
  // 30 to half b.
  const RelationEdge& crush = *graph.edge_between(run.id(2), run.id(6));  // 95 against 30
  EXPECT_GT(crush.half_width_a(), 2 * crush.half_width_b());
  const RelationEdge& lovers = *graph.edge_between(run.id(1), run.id(2));  // 80 + 74
  const RelationEdge& friends = *graph.edge_between(run.id(3), run.id(4));  // 30 + 28
  // The sums are 154, 125 and 58, so the widths must fall in that order. The crush outranks the
  // friends although one side of it is only 30.
  EXPECT_GT(lovers.width(), crush.width());
  EXPECT_GT(crush.width(), friends.width());
  // The ends of the scale, and values out of range clamped to them.
  EXPECT_DOUBLE_EQ(RelationEdge::half_width(0), RelationEdge::MIN_HALF_WIDTH);
  EXPECT_DOUBLE_EQ(RelationEdge::half_width(-5), RelationEdge::MIN_HALF_WIDTH);
  EXPECT_DOUBLE_EQ(RelationEdge::half_width(140), RelationEdge::half_width(100));
}

// dress_up sets the exam for day 14 and only the game's day varies: 9 lies before it, 14 is still
// shown and marked as today, 15 is past it.
TEST(RelationMap, TheExamPairIsTheFirstExamNotYetPastWithBothPersonsInTown) {
  struct Case {
    const char* what;
    int day;
    bool shown;
    bool today;
  };
  const Case cases[] = {
      {"the week it was announced", 9, true, false},
      {"on the exam day itself", 14, true, true},
      {"after the exam day", 15, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh town per case, so nothing carries over from the previous day setting.
    Town run;
    run.dress_up();
    run.game.day = c.day;
    const RelationGraph graph = RelationGraph::build(run.game);
    ASSERT_EQ(graph.exam.has_value(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(graph.nodes[graph.exam->a].person->id, run.id(3));
    EXPECT_EQ(graph.nodes[graph.exam->b].person->id, run.id(7));
    EXPECT_EQ(graph.exam->exam_day, 14);
    EXPECT_EQ(graph.exam->today, c.today);
    // Exam pairs are cold: strangers still get their line, and only they are marked.
    const RelationEdge* edge = graph.edge_between(run.id(7), run.id(3));
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(edge->strangers());
    // Compares addresses within the graph's own list, so exactly the edge found above may carry
    // the exam mark.
    for (const RelationEdge& e : graph.edges) EXPECT_EQ(e.exam, &e == edge);
  }
  Town gone;
  gone.dress_up();
  // An id that is not in the roster stands for a partner who has left, and the exam must then
  // vanish from the graph.
  gone.game.exams.back()->b_id = "left_town";
  EXPECT_FALSE(RelationGraph::build(gone.game).exam.has_value());
}

TEST(RelationMap, BreakthroughsAreTheRelRowsOfLastNightsReportAndOfToday) {
  Town run;
  // With the game at day 9, only relation rows of days 8 and 9 count. The rows added below probe
  // each limit: too old, today, another kind and a person not in town.
  run.dress_up();  // day 9; rows of day 8 for (5, 7) and (3, 4)
  run.log_rel(7, 1, 2);  // an older report
  run.log_rel(9, 0, 3);  // today, before tonight's report
  run.game.event_log.push_back(Value{{"day", 9}, {"kind", "event"}, {"text", "x"},
                                     {"pids", Value::array({run.id(1), run.id(6)})}});
  // Kind and day are right here, but one id has no node to attach a line to, so the row must be
  // ignored.
  run.game.event_log.push_back(Value{{"day", 9}, {"kind", "rel"}, {"text", "x"},
                                     {"pids", Value::array({run.id(1), "left_town"})}});
  const RelationGraph graph = RelationGraph::build(run.game);
  std::set<std::string> changed;
  for (const RelationEdge& e : graph.edges) {
    if (!e.changed) continue;
    changed.insert(Game::_pkey(graph.nodes[e.a].person->id, graph.nodes[e.b].person->id));
  }
  // Two pairs from day 8 and one from day 9 remain. Pairs 1 and 2 and 1 and 6 must not appear.
  EXPECT_EQ(changed, (std::set<std::string>{Game::_pkey(run.id(5), run.id(7)), Game::_pkey(run.id(3), run.id(4)),
                                            Game::_pkey(run.id(0), run.id(3))}));
  EXPECT_EQ(graph.changed_count(), 3);
  // Each edge keeps the day of its own row, not the current day.
  EXPECT_EQ(graph.edge_between(run.id(3), run.id(4))->changed_day, 8);
  EXPECT_EQ(graph.edge_between(run.id(0), run.id(3))->changed_day, 9);
}

TEST(RelationMap, ARealBreakthroughIsMarkedTheNextMorningEvenWhenItEndsInStrangers) {
  Town run;
  run.grow_to(5);
  run.set_aff(1, 2, 30, 30);  // friends
  run.set_aff(3, 4, 30, 30);
  // Goes through the game's own affection changes instead of log_rel, so this also covers how the
  // rows are produced. Pair 1 and 2 rises from 30 to 50 both ways.
  run.game.change_aff(run.id(1), run.id(2), 20);
  run.game.change_aff(run.id(2), run.id(1), 20);  // flirting now
  // Only one direction drops, to 20 against 30, and that is enough to turn friends back into
  // strangers.
  run.game.change_aff(run.id(3), run.id(4), -10);  // strangers again
  run.game._flush_rel_rows();
  // Three changes over two pairs give two rows.
  ASSERT_EQ(run.game.today_rows.size(), 2u);
  run.game.advance_day();
  const RelationGraph graph = RelationGraph::build(run.game);
  const RelationEdge* flirt = graph.edge_between(run.id(1), run.id(2));
  const RelationEdge* cooled = graph.edge_between(run.id(3), run.id(4));
  ASSERT_TRUE(flirt && cooled);
  EXPECT_TRUE(flirt->changed);
  EXPECT_EQ(flirt->label, "暧昧");
  EXPECT_TRUE(cooled->changed);
  // This line exists only because of the news; strangers without a mark have none.
  EXPECT_TRUE(cooled->strangers());
  // A day later the news is old.
  run.game.advance_day();
  EXPECT_EQ(RelationGraph::build(run.game).changed_count(), 0);
  // With the mark gone, the pair of strangers loses its line altogether.
  EXPECT_EQ(RelationGraph::build(run.game).edge_between(run.id(3), run.id(4)), nullptr);
}

// --- Places ---

TEST(RelationMap, PlacesAreHandedOutSpreadRoundTheRingAndNeverMove) {
  // Places 0 and 4 face each other and 2 and 6 lie midway between them, so a half-filled ring is
  // already balanced.
  EXPECT_EQ(RelationGraph::slot_order(8), (std::vector<int>{0, 4, 2, 6, 1, 3, 5, 7}));
  // The first four of twelve stand at the quarters, the next in the middles of the gaps.
  EXPECT_EQ(RelationGraph::slot_order(12), (std::vector<int>{0, 6, 3, 9, 1, 4, 7, 10, 2, 5, 8, 11}));
  EXPECT_EQ(RelationGraph::slot_order(1), std::vector<int>{0});
  EXPECT_TRUE(RelationGraph::slot_order(0).empty());
  for (int capacity : {3, 8, 12}) {
    // Sorting must give exactly 0 to capacity - 1, so a place left out or handed out twice would
    // show.
    std::vector<int> order = RelationGraph::slot_order(capacity);
    std::sort(order.begin(), order.end());
    std::vector<int> all(capacity);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(order, all) << capacity;  // every place once
  }
  // Evenly spaced along a wide ellipse, the first at the top, clockwise.
  const std::vector<Vec2> ring = RelationGraph::ring_points(8, {600, 200});
  ASSERT_EQ(ring.size(), 8u);
  EXPECT_NEAR(ring[0].x, 0, 1e-6);
  // Points are relative to the centre and y grows downwards, so -200 is the top of the ellipse.
  EXPECT_NEAR(ring[0].y, -200, 1e-6);
  EXPECT_NEAR(ring[2].x, 600, 1);  // a quarter of the way round: the right end
  EXPECT_GT(ring[1].x, 0);
  EXPECT_LT(ring[1].y, 0);
}

TEST(RelationMap, TheRingHasAPlaceForTheLargestTownTheContentAllows) {
  struct Case {
    Value max_roster;
    int capacity;
  };
  // Limits of 2 and -3 still give four places, enough for the four persons in this town. A limit
  // that is text instead of a number gives 8.
  const Case cases[] = {{Value(8), 8}, {Value(12), 12}, {Value(2), 4}, {Value(-3), 4}, {Value("many"), 8}};
  for (const Case& c : cases) {
    Town run;  // the player and three townspeople
    // Changed after the run has started: the capacity must come from the config at the time the
    // graph is built.
    run.config.balance["max_roster"] = c.max_roster;
    EXPECT_EQ(RelationGraph::build(run.game).capacity, c.capacity) << dump_value(c.max_roster);
  }
}

TEST(RelationMap, EveryoneKeepsTheirPlaceFromDayToDayAndWhenANewcomerJoins) {
  Town run;
  // The same window size is used throughout, because places are compared in view units.
  OpenMap first(run.game, {1624, 750});
  std::map<std::string, Vec2> places;
  for (size_t i = 0; i < run.game.persons.size(); ++i) places[run.id(i)] = first.view().node_center(i);
  for (int day = 0; day < 6; ++day) {
    run.game.settle_day();
    run.game.advance_day();
    // At most one recruit a day. From four persons, one on each of the first four days fills the
    // town, and the remaining days check that a full ring stays put.
    if (run.game.persons.size() < 8) run.grow_to(run.game.persons.size() + 1);
    OpenMap later(run.game, {1624, 750});
    // Node indices follow the roster, so index i is the same person in the game and in the view.
    for (size_t i = 0; i < run.game.persons.size(); ++i) {
      auto it = places.find(run.id(i));
      const Vec2 at = later.view().node_center(i);
      if (it == places.end()) {
        // A newcomer takes a free place.
        for (const auto& [id, place] : places) EXPECT_GT((place - at).length(), 1.0) << id;
        places[run.id(i)] = at;
        continue;
      }
      // The tolerance only allows for floating-point noise; any real shift fails.
      EXPECT_NEAR(at.x, it->second.x, 1e-9) << run.id(i) << " on day " << run.game.day;
      EXPECT_NEAR(at.y, it->second.y, 1e-9) << run.id(i) << " on day " << run.game.day;
    }
  }
  EXPECT_EQ(places.size(), 8u);
}

TEST(RelationMap, TwelvePersonsFitWithoutOverlapOnEveryWindow) {
  Town run;
  // Raised before the town grows, and it also gives the ring its twelve places.
  run.config.balance["max_roster"] = 12;
  run.grow_to(12);
  // grow_to stops early when nobody is left to offer, so a town of ten or eleven is accepted.
  ASSERT_GE(run.game.persons.size(), 10u) << "the packaged pool is smaller than expected";
  // At 30 both ways every pair are friends, so twelve persons give 66 lines, the densest map this
  // town can have.
  testing::set_all_aff(run.game, 30);
  // Links each townsperson to the next and leaves out the player: twelve persons give ten rows of
  // news.
  for (size_t i = 1; i + 1 < run.game.persons.size(); ++i) run.log_rel(run.game.day, i, i + 1);
  run.add_exam(1, 5, 7);
  for (WindowSize window : WINDOWS) {
    SCOPED_TRACE(size_name(window));
    OpenMap map(run.game, window);
    RelationMapView& view = map.view();
    // Half a unit of slack on each side, so rounding at the border does not count as leaving the
    // map.
    const Rect inside = Rect{0, 0, view.size().x, view.size().y}.grown(0.5, 0.5, 0.5, 0.5);
    std::vector<Rect> boxes;
    // Bubbles and chips go into one list, so the pairwise check covers bubble against bubble, chip
    // against chip and the mix of both.
    for (size_t i = 0; i < run.game.persons.size(); ++i) boxes.push_back(view.node_widget(i)->rect());
    for (const auto& chip : view.chips()) boxes.push_back(chip.widget->rect());
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_TRUE(inside.contains(boxes[i].position()) && inside.contains({boxes[i].right(), boxes[i].bottom()}))
          << "box " << i << " leaves the map";
      for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j << " " << boxes[i].x << "," << boxes[i].y << " " << boxes[i].w << "x" << boxes[i].h << " / " << boxes[j].x << "," << boxes[j].y << " " << boxes[j].w << "x" << boxes[j].h << " edges " << view.chips()[i-12].edge << " " << view.chips()[j-12].edge;
    }
    // No line passes behind a third person, where it would seem to end at them.
    const RelationGraph& graph = view.graph();
    for (size_t e = 0; e < graph.edges.size(); ++e) {
      for (size_t i = 0; i < graph.nodes.size(); ++i) {
        // A line naturally meets the bubbles at its own two ends, so those are left out.
        if (static_cast<int>(i) == graph.edges[e].a || static_cast<int>(i) == graph.edges[e].b) continue;
        EXPECT_FALSE(view.edge_path(e).hits(view.node_widget(i)->rect())) << "edge " << e << " behind " << i;
      }
    }
    if (window.w == 960 || window.w == 2560) map.shot("twelve_" + size_name(window) + ".png");
  }
}

// --- Behaviour ---

// The overlays still up in the host, bottom first.
std::vector<OverlayBase*> open_overlays(const Widget& host) {
  std::vector<OverlayBase*> out;
  for (const auto& child : host.children()) {
    // A dismissed overlay can still be among the children, so being a child is not enough to count
    // as open.
    auto* o = dynamic_cast<OverlayBase*>(child.get());
    if (o != nullptr && !o->is_dismissed()) out.push_back(o);
  }
  return out;
}

TEST(RelationMap, PressingAPersonOpensTheirDetailOnTopOfTheMap) {
  Town run;
  run.dress_up();
  OpenMap map(run.game, {1624, 750});
  // Lights the person first; otherwise the check that nothing stays lit would prove nothing.
  map.hover(map.on_canvas(map.view().node_center(3)));
  map.tap(map.on_canvas(map.view().node_center(3)));
  EXPECT_EQ(map.view().hovered_node(), -1);  // nothing stays lit under the detail
  const std::vector<OverlayBase*> up = open_overlays(*map.host);
  ASSERT_EQ(up.size(), 2u);
  // The map must stay open underneath, not be replaced by the detail.
  EXPECT_EQ(up[0], map.overlay);
  auto* detail = dynamic_cast<PersonDetailOverlay*>(up[1]);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->find<Label>("NameLabel")->text(), run.person(3)->display_name());
  // Closing the detail leaves the map as it was.
  detail->dismiss();
  map.settle();
  EXPECT_EQ(open_overlays(*map.host), std::vector<OverlayBase*>{map.overlay});
}

TEST(RelationMap, PressingALineShowsItsCardAndPressingElsewhereHidesIt) {
  Town run;
  run.dress_up();
  OpenMap map(run.game, {1624, 750});
  const RelationGraph& graph = map.view().graph();
  Widget* card = map.overlay->find("EdgeCard");
  EXPECT_FALSE(card->visible());

  struct Case {
    int a, b;
    const char* status;
    bool news;
    bool exam;
  };
  // The pairs cover confirmed lovers, a pair with news from day 8 and the exam pair. The lower
  // roster index comes first in each, because the card's title and first direction follow that
  // order.
  const Case cases[] = {
      {1, 2, "已确认为恋人", false, false},
      {5, 7, "尚未确认为恋人", true, false},
      {3, 7, "尚未确认为恋人", false, true},
  };
  // An empty spot of the map: near the top edge, left of the player's bubble.
  const Vec2 empty = map.on_canvas({map.view().size().x * 0.3, 4});
  // Maps the canvas point back into the view to make sure the chosen spot is not on a bubble.
  ASSERT_LT(map.view().node_at(map.view().canvas_transform().inverted().map(empty)), 0);
  for (const Case& c : cases) {
    const RelationEdge* edge = graph.edge_between(run.id(c.a), run.id(c.b));
    ASSERT_NE(edge, nullptr);
    // edge_between returns a pointer into the graph's own edge list, so subtracting its start
    // gives the index the view and the card use.
    const int index = static_cast<int>(edge - graph.edges.data());
    map.tap(empty);  // the card of the last line could cover this one
    EXPECT_FALSE(card->visible());
    map.tap(map.on_edge(index));
    SCOPED_TRACE(edge->label);
    ASSERT_EQ(map.overlay->shown_edge(), index);
    ASSERT_TRUE(card->visible());
    const std::string a = run.person(c.a)->display_name();
    const std::string b = run.person(c.b)->display_name();
    EXPECT_EQ(card->find<Label>("EdgeTitle")->text(), a + " × " + b);
    EXPECT_EQ(card->find<Label>("EdgeDir0")->text(), a + " → " + b);
    // The first value is a towards b and the second b towards a; swapping them would only show on
    // pairs with unequal affection, such as 44 and 41.
    EXPECT_EQ(card->find<Label>("EdgeValue0")->text(), std::to_string(run.game.get_aff(run.id(c.a), run.id(c.b))));
    EXPECT_EQ(card->find<Label>("EdgeDir1")->text(), b + " → " + a);
    EXPECT_EQ(card->find<Label>("EdgeValue1")->text(), std::to_string(run.game.get_aff(run.id(c.b), run.id(c.a))));
    EXPECT_EQ(card->find<Label>("EdgeChipLabel")->text(), run.game.pair_label(run.id(c.a), run.id(c.b)));
    EXPECT_EQ(card->find<Label>("EdgeConfirmed")->text(), c.status);
    EXPECT_EQ(card->find("EdgeNews")->visible(), c.news);
    EXPECT_EQ(card->find("EdgeExam")->visible(), c.exam);
    // The whole card on the map, beside the line.
    const Rect area = map.view().canvas_rect().grown(0.5, 0.5, 0.5, 0.5);
    const Rect shown = card->canvas_rect();
    EXPECT_TRUE(area.contains(shown.position()) && area.contains({shown.right(), shown.bottom()}));
    // There is room to hide nobody.
    for (size_t i = 0; i < graph.nodes.size(); ++i) {
      EXPECT_FALSE(shown.intersects(map.view().node_widget(i)->canvas_rect())) << "covers " << i;
    }
  }
  EXPECT_EQ(open_overlays(*map.host).size(), 1u);  // no detail opened by a line

  // Presses on lines and empty spots must not have closed the map. This has to be asked before the
  // next tap, after which the overlay may no longer exist.
  EXPECT_FALSE(map.overlay->is_dismissed());

  // Outside the card the map closes (and is freed with its frame).
  map.tap({4, 4});
  EXPECT_TRUE(open_overlays(*map.host).empty());
}

TEST(RelationMap, HoverLightsAPersonsLinesAndDimsEverythingElse) {
  Town run;
  run.dress_up();
  OpenMap map(run.game, {1624, 750});
  RelationMapView& view = map.view();
  map.hover(map.on_canvas(view.node_center(3)));
  ASSERT_EQ(view.hovered_node(), 3);
  const RelationGraph& graph = view.graph();
  // Starts with the hovered person, who must stay lit too. The loop adds the other end of each of
  // their lines; in this town those are 0, 4 and 7.
  std::set<int> neighbours{3};
  for (size_t e = 0; e < graph.edges.size(); ++e) {
    const RelationEdge& edge = graph.edges[e];
    const bool touches = edge.a == 3 || edge.b == 3;
    EXPECT_EQ(view.edge_dimmed(static_cast<int>(e)), !touches) << e;
    if (touches) neighbours.insert(edge.a == 3 ? edge.b : edge.a);
  }
  for (size_t i = 0; i < graph.nodes.size(); ++i) {
    // Checks both ways: neighbours keep full opacity and everyone else must have less.
    EXPECT_EQ(view.node_widget(i)->opacity() == 1.0, neighbours.contains(i)) << i;
  }
  // A chip follows its line: it is dimmed exactly when the line is.
  for (const auto& chip : view.chips()) EXPECT_EQ(chip.widget->opacity() == 1.0, !view.edge_dimmed(chip.edge));
  // Leaving the map lights everything again.
  map.hover({4, 4});
  EXPECT_EQ(view.hovered_node(), -1);
  for (size_t i = 0; i < graph.nodes.size(); ++i) EXPECT_EQ(view.node_widget(i)->opacity(), 1.0);
}

TEST(RelationMap, AnOpenMapAtRestRepaintsNothingAndAHoverRepaintsOnce) {
  Town run;
  run.dress_up();
  OpenMap map(run.game, {1624, 750});
  // Runs on past the settling done at opening, so the frames measured next belong to a map at
  // rest.
  map.settle(30);
  for (int i = 0; i < 5; ++i) {
    map.app.step(FRAME);
    // Both counters must be zero on every idle frame, so neither painting nor composing goes on in
    // the background.
    EXPECT_EQ(map.app.compositor().last_paints(), 0);
    EXPECT_EQ(map.app.compositor().last_composes(), 0);
  }
  // The baseline for the hovers below: the empty spot adds nothing, the first touch of person 2
  // adds one, and moving three units within the same bubble adds nothing more.
  const unsigned painted = map.view().paint_version();
  const Vec2 empty = map.on_canvas({map.view().size().x * 0.3, 4});
  map.hover(empty);  // over the map, on nobody
  EXPECT_EQ(map.view().paint_version(), painted);
  map.hover(map.on_canvas(map.view().node_center(2)));
  map.hover(map.on_canvas(map.view().node_center(2) + Vec2{3, 3}));  // the same person
  EXPECT_EQ(map.view().paint_version(), painted + 1);
}

TEST(RelationMap, OpenedFromTheHandbookItLiesOverIt) {
  Town run;
  run.dress_up();
  // Built by hand instead of through OpenMap, because here the handbook's button has to open the
  // map.
  App app(AppOptions{.window = false, .width = 1624, .height = 750});
  Widget& host = app.tree().root().add<Widget>();
  host.set_full_rect();
  ManualOverlay* handbook = OverlayBase::show_over(host, ManualOverlay::create(run.game));
  app.step(FRAME);
  handbook->find<Button>("MapBtn")->pressed.emit();
  app.step(FRAME);
  const std::vector<OverlayBase*> up = open_overlays(host);
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0], handbook);
  auto* map = dynamic_cast<RelationMapOverlay*>(up[1]);
  ASSERT_NE(map, nullptr);
  map->find<Button>("CloseBtn")->pressed.emit();
  app.step(FRAME);
  // Closing the map must uncover the handbook, not close both.
  EXPECT_EQ(open_overlays(host), std::vector<OverlayBase*>{handbook});
}

TEST(RelationMap, TheHudButtonOpensItOverTheGameScreenLikeTheHandbook) {
  // Done before the game screen is shown, since this test runs on a bare scene tree without an
  // App.
  register_ui_widgets();
  Town run;
  SceneTree tree{{1624, 750}};
  ScreenShell& shell = tree.root().add<ScreenShell>();
  shell.set_full_rect();
  tree.step(FRAME);
  GameScreen* screen = GameScreen::show(shell, run.game, nullptr);
  ASSERT_NE(screen, nullptr);
  Widget* root = screen->find("OverlayRoot");
  auto steps = [&](int n) {
    for (int i = 0; i < n; ++i) tree.step(FRAME);
  };
  // The morning's popups first.
  for (int guard = 0; guard < 12 && !open_overlays(*root).empty(); ++guard) {
    open_overlays(*root).front()->dismiss();
    steps(2);
  }
  ASSERT_TRUE(open_overlays(*root).empty());
  auto* button = screen->find<Button>("RelationMapBtn");
  ASSERT_NE(button, nullptr);
  button->pressed.emit();
  steps(2);
  ASSERT_EQ(open_overlays(*root).size(), 1u);
  auto* map = dynamic_cast<RelationMapOverlay*>(open_overlays(*root).front());
  ASSERT_NE(map, nullptr);
  // While the map is up the screen counts as modal and hides its own controls, the map button
  // included.
  EXPECT_TRUE(screen->_modal);
  for (const char* part : {"HUDPanel", "ManualBtn", "RelationMapBtn", "HandBar"}) EXPECT_FALSE(screen->find(part)->visible()) << part;
  // Once up, neither button opens another.
  button->pressed.emit();
  // Emitting the signal reaches the handler although the button is hidden, so the handler itself
  // has to refuse a second overlay.
  screen->find<Button>("ManualBtn")->pressed.emit();
  steps(2);
  EXPECT_EQ(open_overlays(*root).size(), 1u);
  // A person's detail on top; closing both brings the game back.
  map->open_person(run.person(1));
  steps(2);
  ASSERT_EQ(open_overlays(*root).size(), 2u);
  // The detail is last in the list and goes first. The screen must remain modal, because the map
  // is still open.
  open_overlays(*root).back()->dismiss();
  steps(2);
  EXPECT_TRUE(screen->_modal);
  map->dismiss();
  // Thirty frames, about half a second, pass before the controls are expected back.
  steps(30);
  EXPECT_FALSE(screen->_modal);
  for (const char* part : {"HUDPanel", "ManualBtn", "RelationMapBtn", "HandBar"}) EXPECT_TRUE(screen->find(part)->visible()) << part;
}

TEST(RelationMap, ATownOfThePlayerAloneSaysSoAndHasNoLines) {
  Town run;
  // An empty list of townspeople leaves only the player, so there is no pair that could have a
  // line, an exam or news.
  testing::make_town(run.game, {});
  OpenMap map(run.game, {960, 450});
  EXPECT_TRUE(map.overlay->find("EmptyHint")->visible());
  EXPECT_TRUE(map.view().graph().edges.empty());
  EXPECT_FALSE(map.overlay->find("ExamChip")->visible());
  EXPECT_FALSE(map.overlay->find("NewsChip")->visible());
}

// --- A real run ---

// One day as a plain player plays it: every event the points allow staffed with whoever fits
// and a card it takes, confirmed; recruits taken.
void play_day(Game& game) {
  // Loops over a copy, so changes to the game's list while events are staffed cannot disturb the
  // iteration.
  for (const EventPtr& ev : std::vector<EventPtr>(game.active_events)) {
    if (game.available_ap() < ev->ap_cost()) continue;
    const int slots = static_cast<int>(ev->slots().size());
    for (int slot = 0; slot < slots; ++slot) {
      for (const PersonPtr& p : game.persons) {
        // An empty string from try_assign_person means it worked. The break then moves on to the
        // next slot; a refusal tries the next person.
        if (!game.person_busy_event(p) && game.try_assign_person(ev, p, slot).empty()) break;
      }
    }
    for (const CardPtr& card : game.in_hand_cards()) {
      // assigned_card is checked on each pass, so once a card is accepted the rest of the hand is
      // passed over.
      if (!ev->assigned_card && !game.card_busy_event(card) && ev->accepts_card_type(card->card_type)) {
        game.try_assign_card(ev, card);
      }
    }
    if (game.assignment_is_complete(ev.get())) {
      ev->arrange_confirmed = true;
    } else {
      // An arrangement with gaps is cleared rather than left half staffed.
      game.clear_arrangement(ev);
    }
  }
}

TEST(RelationMap, ThirtyDaysOfARealRunShowTheTownAsItIs) {
  Town run;
  std::set<std::string> last_report;  // the pairs of the "关系突破" rows the player just read
  std::set<std::string> every_breakthrough;
  int exam_days_seen = 0;
  // Each pass is one morning followed by that day's play. The graph is compared with the game
  // first, then the day is settled and its rows are kept for the next morning.
  while (!run.game.game_over) {
    Game& game = run.game;
    SCOPED_TRACE("day " + std::to_string(game.day));
    while (!game.pending_popups.empty()) {
      // Recruits join before the graph is built, so the newcomer is part of the comparison.
      if (game.pending_popups.front().type == "join" && !game.current_join_offer().empty()) game.accept_join(0);
      game.pending_popups.pop_front();
    }
    const RelationGraph graph = RelationGraph::build(game);
    ASSERT_EQ(graph.nodes.size(), game.persons.size());
    std::set<std::string> changed;
    for (size_t i = 0; i < game.persons.size(); ++i) {
      EXPECT_EQ(graph.nodes[i].person, game.persons[i]);
      for (size_t j = i + 1; j < game.persons.size(); ++j) {
        const std::string& a = game.persons[i]->id;
        const std::string& b = game.persons[j]->id;
        const std::string label = game.pair_label(a, b);
        const RelationEdge* edge = graph.edge_between(a, b);
        if (label != "陌生人") {
          ASSERT_NE(edge, nullptr) << a << "|" << b;
          EXPECT_EQ(edge->label, label);
          EXPECT_EQ(edge->aff_ab + edge->aff_ba, game.get_aff(a, b) + game.get_aff(b, a));
        }
        // Stands outside the label check, so a pair that has just become strangers is counted as
        // changed too.
        if (edge != nullptr && edge->changed) changed.insert(Game::_pkey(a, b));
      }
    }
    // The marks must be exactly the pairs of the last settled report, no more and no fewer. On the
    // first morning both sets are empty.
    EXPECT_EQ(changed, last_report);
    // The exam the player was told of, until its day is past.
    ExamPtr due;
    for (const ExamPtr& e : game.exams) {
      // The first exam in list order whose day has not passed; the exam day itself still counts.
      if (e->exam_day >= game.day) {
        due = e;
        break;
      }
    }
    ASSERT_EQ(graph.exam.has_value(), due != nullptr);
    if (due) {
      ++exam_days_seen;
      // Compared as sets, since the graph may hold the pair in the other order than the exam
      // record.
      EXPECT_EQ((std::set<std::string>{graph.nodes[graph.exam->a].person->id, graph.nodes[graph.exam->b].person->id}),
                (std::set<std::string>{due->a_id, due->b_id}));
      EXPECT_EQ(graph.exam->exam_day, due->exam_day);
    }
    // A run of thirty days gives pictures of days 1, 7, 14, 21, 28 and 30.
    if (game.day == 1 || game.day % 7 == 0 || game.day == game.total_days()) {
      OpenMap map(game, {1624, 750});
      map.shot("run_day" + std::to_string(game.day) + ".png");
    }
    play_day(game);
    // The report has to be kept before the day advances, because its rows are what the next
    // morning's map must mark.
    const DailyReport report = game.settle_day();
    last_report.clear();
    for (const ReportRow& row : report.rows) {
      // Only rows with exactly two persons name a pair; others cannot match a line.
      if (row.kind == "rel" && row.persons.size() == 2) last_report.insert(Game::_pkey(row.persons[0]->id, row.persons[1]->id));
    }
    every_breakthrough.insert(last_report.begin(), last_report.end());
    // Settling can end the game, and then there is no next morning to advance to.
    if (game.game_over) break;
    game.advance_day();
  }
  // The run was worth watching: exams ran their weeks and pairs moved.
  EXPECT_GT(exam_days_seen, 14);
  EXPECT_FALSE(every_breakthrough.empty());
}

// --- Pictures for eyes ---

TEST(RelationMap, PicturesOfTheDressedTownOnEveryWindowShape) {
  Town run;
  run.dress_up();
  for (WindowSize window : WINDOWS) {
    // A new map for each window, so the layout and the raised font sizes belong to that shape
    // alone.
    OpenMap map(run.game, window);
    map.shot("town_" + size_name(window) + ".png");
    // Person 3 has friends, a flirtation and the exam among their lines, so the hover picture
    // shows several kinds lit at once.
    map.hover(map.on_canvas(map.view().node_center(3)));
    map.shot("town_hover_" + size_name(window) + ".png");
  }
}

}  // namespace
}  // namespace cupid
