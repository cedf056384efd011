// The dialogue skit: title card and opening timelines, typing on a fixed clock, taps, the
// condition filter, row shapes, the single close, and skits with no lines at all.
#include "ui/overlays/skit_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "audio/bgm.h"
#include "audio/fake_mixer.h"
#include "audio/sfx.h"
#include "engine/button.h"
#include "engine/key_event.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/scene_tree.h"
#include "platform/dev_log.h"
#include "pointer_events.h"
#include "support/game_fixture.h"

namespace cupid {
namespace {

using testing::press_at;
using testing::release_at;

// Repeats whole pieces, so a character of several UTF-8 bytes counts once per repeat.
std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// 120 characters at forty a second take exactly 3.0 s to type, which the typing test relies on. It
// must stay above ENDING_SKITS, which is built from it: globals in one source file are initialised
// from top to bottom.
const std::string LONG_LINE = repeat("心", 120);

// crash_ending mixes plain lines with conditional ones, one of them naming a condition that never
// holds here. long_ending has one long line to time and one empty line, and has no title card text
// of its own.
const std::string ENDING_SKITS = R"({
  "title_cards": {"crash_ending": {"sub": "丘比特不该被箭射中"}},
  "skits": {
    "crash_ending": [
      {"speaker": "旁白", "text": "第三十天的傍晚，考核处的灯亮得比平时早。"},
      {"speaker": "考核官", "text": "你拆散过一对。", "cond": "broke_lovers"},
      {"speaker": "考核官", "text": "恨意卡你用过。", "cond": "used_hate_card"},
      {"speaker": "考核官", "text": "这句不会出现。", "cond": "moon_is_blue"},
      {"speaker": "你", "text": "……是好消息，还是坏消息？"}
    ],
    "long_ending": [
      {"speaker": "考核官", "text": ")" + LONG_LINE + R"("},
      {"speaker": "考核官", "text": ""}
    ]
  }
})";

const std::string GUIDE = R"({"skits": {"opening": [
  {"speaker": "旁白", "text": "天上的姻缘司，今年招了一批实习丘比特。"},
  {"speaker": "考核官", "text": "实习生 0731，报到。"}
]}})";

constexpr double FRAME = 1.0 / 60.0;
// The middle of the 1624 x 750 tree below; change both together.
const Vec2 CENTRE{812, 375};

// Drives a skit through real input and a stepped clock, and counts its three signals. The game is
// made only on first use, so a test can still rewrite the content files before it is loaded.
struct Skit : ::testing::Test {
  cupid::testing::GameFixture content;
  Game* game = nullptr;
  cupid::testing::TempDir sounds{"heartbeat.ogg", "click.ogg", "crash_ending.ogg"};
  cupid::testing::FakeMixer mixer;
  Sfx sfx{mixer, sounds.path()};
  Bgm bgm{mixer, sounds.path()};
  // Clip names in the order they started, with the tree time of each.
  std::vector<std::pair<std::string, double>> played;
  // Index of the first mixer start not yet copied into played.
  size_t starts_seen = 0;

  SceneTree tree{{1624, 750}};
  Widget& screen = tree.root().add<Widget>();
  SkitOverlay* skit = nullptr;
  // A skit that closed is freed at the end of its frame.
  std::weak_ptr<void> skit_alive;
  int intro = 0, about = 0, closed = 0;
  std::vector<Connection> links;

  void SetUp() override {
    screen.set_full_rect();
    content.write("ending_skits.json", ENDING_SKITS);
    content.write("guide_texts.json", GUIDE);
  }
  // Keeps handing out the same game. Setting game to null makes the next call build a new one from
  // the files as they are then.
  Game& make_game() {
    if (game == nullptr) game = &content.make();
    return *game;
  }
  // The counters keep adding up over several skits in one test, so a test that shows more than one
  // must reset them or expect the sum.
  void show(std::unique_ptr<SkitOverlay> overlay) {
    skit = OverlayBase::show_over(screen, std::move(overlay));
    skit_alive = skit->lifetime();
    links.push_back(skit->intro_done.connect([this] { ++intro; }));
    links.push_back(skit->about_to_close.connect([this] { ++about; }));
    links.push_back(skit->closed.connect([this] { ++closed; }));
    // Sounds started by the showing itself are stamped now, before the first frame moves the
    // tree's time.
    note_sounds();
    tree.update_layout();
  }
  void show_ending(const std::string& id) { show(SkitOverlay::create(make_game(), id, &bgm)); }
  void show_opening() { show(SkitOverlay::create_opening(make_game())); }

  void note_sounds() {
    for (; starts_seen < mixer.started_on.size(); ++starts_seen) {
      const int channel = mixer.started_on[starts_seen];
      const std::string path = mixer.channel_clip[channel];
      // With no slash in the path, rfind gives npos, and npos + 1 wraps to 0, so the whole name is
      // kept.
      played.push_back({path.substr(path.rfind('/') + 1), tree.time()});
      // Each clip is ended as soon as it is noted, so sounds do not pile up on the mixer's
      // channels during a long skit.
      mixer.finish_channel(channel);
    }
  }
  void frame(double dt = FRAME) {
    tree.step(dt);
    note_sounds();
  }
  void run(double seconds) {
    // Rounded and not truncated, because 0.1 s divided by the frame length may land just under 6
    // and would lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / FRAME));
    for (int i = 0; i < frames; ++i) frame();
  }
  // Frames until the predicate holds; fails the test after a few seconds of frames.
  template <typename Pred>
  void run_until(Pred pred, double dt = FRAME) {
    // The predicate is tried before each frame, so one that already holds costs no time. The limit
    // is 600 frames: 10 s at the usual step, 75 s at 0.125.
    for (int i = 0; i < 600 && !pred(); ++i) frame(dt);
    // A failed ASSERT leaves only this helper, not the test that called it, so the lines after the
    // call still run.
    ASSERT_TRUE(pred());
  }
  void tap() {
    tree.dispatch(press_at(CENTRE));
    tree.dispatch(release_at(CENTRE));
  }
  void key(Key k) {
    KeyEvent e;
    e.key = k;
    tree.dispatch_key(e);
  }
  // A real press and release on one of the skit's widgets, as laid out in the next frame.
  void tap_on(const std::string& name) {
    // A button that has only just been shown has no up-to-date position until a frame has laid it
    // out.
    frame();
    const Rect r = skit->find(name)->canvas_rect();
    const Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    tree.dispatch(press_at(at));
    tree.dispatch(release_at(at));
  }
  bool skip_shown() { return skit->find("SkipBtn")->is_visible_in_tree(); }
  const std::vector<std::unique_ptr<Widget>>& rows() { return skit->find("Lines")->children(); }
  Label* row_text(int i) { return rows()[i]->find<Label>("Text"); }
  // Taps past the title card and waits until the first line is typing.
  void reach_first_line(double dt = FRAME) {
    // This tap ends the title card early. The first line is then measured before it types, hence
    // the wait.
    tap();
    run_until([&] { return skit->is_typing(); }, dt);
  }
  std::vector<std::string> clips_named(const std::string& clip) {
    std::vector<std::string> out;
    for (const auto& [name, at] : played) {
      if (name == clip) out.push_back(name);
    }
    return out;
  }
};

TEST_F(Skit, EndingLinesKeepOnlyConditionsThatHold) {
  struct Case {
    bool broke_lovers;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases{
      {true, {"第三十天的傍晚，考核处的灯亮得比平时早。", "你拆散过一对。", "……是好消息，还是坏消息？"}},
      {false, {"第三十天的傍晚，考核处的灯亮得比平时早。", "……是好消息，还是坏消息？"}},
  };
  for (const Case& c : cases) {
    Game& g = make_game();
    // Both cases share one game, so the flag set by the first must be wiped before the second.
    g.behavior_flags = Value::object();
    if (c.broke_lovers) g.behavior_flags["broke_lovers"] = true;
    show_ending("crash_ending");
    std::vector<std::string> texts;
    // Of the five lines written, three remain when broke_lovers is set and two when it is not. The
    // lines for used_hate_card and moon_is_blue are dropped both times.
    for (const SkitLine& line : skit->lines()) texts.push_back(line.text);
    EXPECT_EQ(texts, c.texts) << "broke_lovers " << c.broke_lovers;
    // Freed with the next frame, so the next case starts on an empty screen.
    skit->queue_free();
    frame();
  }
}

TEST_F(Skit, EndingShowsItsTitleCardAndMusicThenStartsTheLinesAfterTheCard) {
  // Set before the skit is created; the card shows the day after it, so 30 reads as Day 31.
  make_game().day = 30;
  show_ending("crash_ending");
  EXPECT_EQ(skit->mode(), SkitOverlay::MODE_ENDING);
  EXPECT_EQ(skit->find<Label>("BigLabel")->text(), "Day 31");
  EXPECT_EQ(skit->find<Label>("SubLabel")->text(), "丘比特不该被箭射中");
  EXPECT_EQ(bgm.current_track(), "crash_ending");
  EXPECT_FALSE(skit->find("CityBg")->visible());
  EXPECT_FALSE(skit->find("DialogueLayer")->visible());
  Widget* title = skit->find("TitleLayer");
  EXPECT_TRUE(title->visible());
  EXPECT_DOUBLE_EQ(title->opacity(), 0);

  run(0.4);
  EXPECT_NEAR(title->opacity(), 1, 1e-6);
  // 1.85 s in all: the card is still up and the lines have not begun.
  run(1.45);
  EXPECT_EQ(skit->phase(), SkitOverlay::Phase::title);
  EXPECT_EQ(intro, 0);
  run(0.1);  // 1.95 s: the card starts fading out and the lines have started
  EXPECT_EQ(skit->phase(), SkitOverlay::Phase::dialogue);
  EXPECT_EQ(intro, 1);
  EXPECT_LT(title->opacity(), 1);
  tap();  // while the card fades out, a tap must not play lines behind it
  // At 2.2 s there is no row yet, and at 2.3 s exactly one. The tap was dropped, not saved up, or
  // a second line would have followed.
  run(0.25);
  EXPECT_TRUE(rows().empty());
  run(0.1);  // 2.3 s
  EXPECT_FALSE(title->visible());
  EXPECT_TRUE(skit->find("DialogueLayer")->visible());
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(skit->next_line_index(), 1u);
  EXPECT_EQ(intro, 1);
}

TEST_F(Skit, TapDuringTheTitleCardFadesItOutFromWhereItWas) {
  show_ending("crash_ending");
  Widget* title = skit->find("TitleLayer");
  // About halfway through the fade-in, with wide bounds so that the exact curve does not matter.
  run(0.2);
  const double reached = title->opacity();
  ASSERT_GT(reached, 0.3);
  ASSERT_LT(reached, 0.7);
  tap();
  EXPECT_EQ(skit->phase(), SkitOverlay::Phase::dialogue);
  EXPECT_EQ(intro, 1);
  run(0.1);
  // Compared with the opacity at the tap and not with 1: a fade-out that first jumped to full
  // would show up here as a flash.
  EXPECT_LT(title->opacity(), reached);
  EXPECT_GT(title->opacity(), 0);
  run(0.3);
  EXPECT_FALSE(title->visible());
  EXPECT_EQ(rows().size(), 1u);
}

TEST_F(Skit, TypingShowsFortyCharactersASecondAndEmptyLinesFinishAtOnce) {
  // 40 x 0.125 = 5 characters a frame. As 0.125 is a power of two, 24 steps add up to 3.0 with no
  // rounding.
  constexpr double DT = 0.125;  // 5 characters a frame, exact in binary
  show_ending("long_ending");
  reach_first_line(DT);
  Label* text = row_text(0);
  EXPECT_EQ(text->visible_characters(), 5);  // the frame typing began in already counts
  // Eleven more frames make twelve, and 12 x 5 = 60. The next loop brings it to 23 frames and 115
  // characters, one frame short of the end.
  for (int i = 1; i < 12; ++i) frame(DT);
  EXPECT_EQ(text->visible_characters(), 60);  // 1.5 s
  for (int i = 12; i < 23; ++i) frame(DT);
  EXPECT_TRUE(skit->is_typing());
  EXPECT_EQ(text->visible_characters(), 115);
  frame(DT);  // 3.0 s
  EXPECT_FALSE(skit->is_typing());
  // -1 means no limit: the whole text shows.
  EXPECT_EQ(text->visible_characters(), -1);

  tap();
  ASSERT_EQ(rows().size(), 2u);
  // The empty line is measured like any other row, but it must come out of that already complete.
  run_until([&] { return !skit->is_pacing(); }, DT);
  EXPECT_FALSE(skit->is_typing());
  EXPECT_EQ(row_text(1)->visible_characters(), -1);
}

TEST_F(Skit, TapsCompleteTheLineThenPlayTheNextAndAreLostWhileMeasuring) {
  show_ending("crash_ending");
  tap();
  run_until([&] { return rows().size() == 1u; });
  ASSERT_TRUE(skit->is_pacing());
  EXPECT_DOUBLE_EQ(rows()[0]->opacity(), 0);  // measured before it shows
  // Falls while the row is still being measured, so it may neither finish the line nor add
  // another.
  tap();
  EXPECT_EQ(rows().size(), 1u);
  run_until([&] { return skit->is_typing(); });
  EXPECT_EQ(rows().size(), 1u);
  EXPECT_DOUBLE_EQ(rows()[0]->opacity(), 1);

  tap();  // two quick taps: the first shows the line whole...
  EXPECT_FALSE(skit->is_typing());
  EXPECT_EQ(row_text(0)->visible_characters(), -1);
  tap();  // ...the second plays the next
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_DOUBLE_EQ(rows()[0]->opacity(), SkitOverlay::OLD_ROW_OPACITY);
  run_until([&] { return skit->is_typing(); });
  EXPECT_DOUBLE_EQ(rows()[1]->opacity(), 1);
  // Four taps but two clicks, one for each row that has appeared. The tap on the title card and
  // the one lost while measuring make no sound.
  EXPECT_EQ(clips_named("click.ogg").size(), 2u);
}

TEST_F(Skit, TheTapCueBreathesAFewTimesThenRestsLitUntilTheNextTap) {
  show_ending("crash_ending");
  reach_first_line();
  Widget* cue = skit->find_node("TapCue");
  ASSERT_NE(cue, nullptr);
  EXPECT_FALSE(cue->visible());
  tap();  // the line shows whole: the skit waits for a tap
  frame();
  EXPECT_TRUE(cue->visible());
  run(0.7);  // half a breath: dimmed, still animating
  EXPECT_LT(cue->opacity(), 0.5);
  EXPECT_FALSE(tree.is_at_rest());

  // A breath takes 1.4 s and half of one has passed, so this ends half a breath after the last,
  // when the cue must have settled at full opacity.
  run(SkitOverlay::CUE_BREATHS * 1.4);
  EXPECT_TRUE(cue->visible());
  EXPECT_DOUBLE_EQ(cue->opacity(), 1);
  EXPECT_TRUE(tree.is_at_rest());
  // Clears what the breathing left behind, so the check below sees only what the next second asks
  // to redraw.
  tree.clear_visual_dirty();
  run(1);
  EXPECT_FALSE(tree.needs_composition());  // nothing to present while the skit waits

  tap();  // the next line: the cue hides and breathes again once that line is done
  run_until([&] { return skit->is_typing(); });
  EXPECT_FALSE(cue->visible());
  tap();
  frame();
  EXPECT_TRUE(cue->visible());
  EXPECT_FALSE(tree.is_at_rest());
}

TEST_F(Skit, LeavingWhileARowIsMeasuredTouchesNothing) {
  show_ending("crash_ending");
  tap();
  run_until([&] { return skit->is_pacing() && !rows().empty(); });
  // Destroys the skit with its measuring step still pending; the frames after it would run
  // anything left behind. The skit pointer is dead from here on, so only the screen and the sounds
  // are checked.
  screen.remove_all_children();
  run(0.5);
  EXPECT_EQ(screen.child_count(), 0);
  EXPECT_EQ(clips_named("click.ogg").size(), 0u);
}

TEST_F(Skit, RowsAreNarrationOrBubblesOfTheirFinalSizeBeforeTyping) {
  // Keeps the second line, so the three rows are narration, another speaker and the player, in
  // that order.
  make_game().behavior_flags["broke_lovers"] = true;
  show_ending("crash_ending");
  tap();
  std::vector<Rect> at_start;
  for (int line = 0; line < 3; ++line) {
    run_until([&] { return skit->is_typing(); });
    // Taken while the line is still typing, to be compared with the same box once the text is
    // whole. Space for the full text must be set aside from the start, or the rows would shift as
    // it types.
    at_start.push_back(rows()[line]->find_node("Text")->canvas_rect());
    tap();
    frame();
    frame();
    EXPECT_EQ(rows()[line]->find_node("Text")->canvas_rect(), at_start[line]) << "grew while typing, line " << line;
    // Plays the next line. On the third it starts the closing fade instead, but no frame follows,
    // so the rows can still be measured below.
    tap();
  }
  const Rect column = skit->find("Lines")->canvas_rect();
  // Narration: centred, at its wide text width, no name.
  EXPECT_NEAR(at_start[0].w, SkitOverlay::NARRATOR_TEXT_W, 1);
  EXPECT_NEAR(at_start[0].x + at_start[0].w / 2, column.x + column.w / 2, 1);
  EXPECT_EQ(rows()[0]->find_node("Name"), nullptr);
  // Someone else: a bubble on the left with the name; the player: on the right.
  const Rect other = rows()[1]->find_node("Bubble")->canvas_rect();
  const Rect you = rows()[2]->find_node("Bubble")->canvas_rect();
  EXPECT_NEAR(at_start[1].w, SkitOverlay::TALK_TEXT_W, 1);
  EXPECT_NEAR(other.x, column.x, 1);
  EXPECT_NEAR(you.x + you.w, column.x + column.w, 1);
  EXPECT_EQ(rows()[1]->find<Label>("Name")->text(), "考核官");
  EXPECT_EQ(rows()[2]->find<Label>("Name")->text(), "你");
  EXPECT_GT(at_start[1].h, 1);
  // Rows must let the pointer through, or a tap on a bubble would not reach the skit.
  for (const auto& row : rows()) EXPECT_EQ(row->mouse_filter(), MouseFilter::ignore);
}

TEST_F(Skit, TheLastTapFadesOutAndClosesOnce) {
  devlog::Capture log;  // a whole skit played through reports nothing
  show_ending("crash_ending");
  tap();
  for (int guard = 0; guard < 2000 && skit->phase() != SkitOverlay::Phase::fading; ++guard) {
    // Taps are held back while a row is measured, since they would be lost. Otherwise they
    // alternate between completing a line and playing the next.
    if (!skit->is_pacing() && skit->phase() == SkitOverlay::Phase::dialogue) tap();
    frame();
  }
  ASSERT_EQ(skit->phase(), SkitOverlay::Phase::fading);
  EXPECT_EQ(rows().size(), skit->lines().size());
  EXPECT_EQ(about, 1);
  EXPECT_EQ(closed, 0);
  // Taps during the fade must not add rows, restart the fade or announce the closing again.
  tap();
  tap();
  run(0.5);
  // Half faded after 0.5 s, so the fade lasts one second and the skit is gone at 1.05 s.
  EXPECT_NEAR(skit->opacity(), 0.5, 0.05);
  EXPECT_EQ(rows().size(), skit->lines().size());
  run(0.55);
  EXPECT_EQ(about, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(screen.child_count(), 0);
  // front() is safe on the empty list because googletest evaluates the message only when the check
  // fails.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(Skit, OpeningFadesInOverTheCityWithHeartbeatsThenPlays) {
  show_opening();
  EXPECT_EQ(skit->skit_id(), SkitOverlay::OPENING_SKIT_ID);
  EXPECT_TRUE(skit->find("CityBg")->visible());
  EXPECT_FALSE(skit->find("TitleLayer")->visible());
  EXPECT_EQ(skit->find<Panel>("Dim")->style().background, SkitOverlay::OPENING_DIM);
  EXPECT_DOUBLE_EQ(skit->opacity(), 0);
  // The fade-in ends between 0.45 s and 0.55 s, and the first line starts by 1.05 s.
  run(0.45);
  EXPECT_EQ(intro, 0);
  run(0.1);
  EXPECT_EQ(intro, 1);
  EXPECT_DOUBLE_EQ(skit->opacity(), 1);
  EXPECT_EQ(skit->phase(), SkitOverlay::Phase::title);
  run(0.5);
  EXPECT_EQ(skit->phase(), SkitOverlay::Phase::dialogue);
  EXPECT_EQ(rows().size(), 1u);
  EXPECT_EQ(intro, 1);

  std::vector<double> beats;
  for (const auto& [name, at] : played) {
    if (name == "heartbeat.ogg") beats.push_back(at);
  }
  ASSERT_EQ(beats.size(), 3u);
  // Beat i is due at i times the interval, the first at 0 as the skit is shown. One frame of slack
  // is allowed because sounds are noted only after a step.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(beats[i], i * SkitOverlay::HEART_INTERVAL, FRAME + 1e-9);
}

TEST_F(Skit, TapDuringTheOpeningFadeInShowsEverythingAtOnce) {
  show_opening();
  run(0.2);
  tap();
  EXPECT_DOUBLE_EQ(skit->opacity(), 1);
  EXPECT_EQ(intro, 1);
  EXPECT_EQ(skit->phase(), SkitOverlay::Phase::dialogue);
  EXPECT_EQ(rows().size(), 1u);
  // Long enough for the cut-short fade to have ended by itself: it must not signal intro a second
  // time or lower the opacity again, and all three heartbeats still sound.
  run(1.0);
  EXPECT_EQ(intro, 1);
  EXPECT_EQ(clips_named("heartbeat.ogg").size(), 3u);
  EXPECT_DOUBLE_EQ(skit->opacity(), 1);
}

TEST_F(Skit, SkitsWithoutLinesStillFadeOutAndClose) {
  struct Case {
    const char* what;
    bool opening;
    double fading_by;  // seconds after showing
  };
  const std::vector<Case> cases{
      {"ending with no skit", false, 2.25},
      {"opening with no guide file", true, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counters belong to the fixture, so the first case's signals would otherwise count for
    // the second.
    intro = about = closed = 0;
    if (c.opening) {
      content.content.write("guide_texts.json", "{}");
      // Drops the game that loaded the earlier guide, so the opening is read from the emptied
      // file.
      game = nullptr;
      show_opening();
    } else {
      show_ending("no_such_ending");
    }
    EXPECT_TRUE(skit->lines().empty());
    // The start of the fade is pinned to within 0.05 s on either side: between 2.2 and 2.3 s for
    // the ending, 0.95 and 1.05 s for the opening.
    run(c.fading_by - 0.05);
    EXPECT_EQ(about, 0);
    run(0.1);
    EXPECT_EQ(skit->phase(), SkitOverlay::Phase::fading);
    EXPECT_EQ(about, 1);
    EXPECT_TRUE(rows().empty());
    run(1.05);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(intro, 1);
    EXPECT_EQ(screen.child_count(), 0);
  }
}


TEST_F(Skit, SkipShowsOnlyForSkitsSeenInAnEarlierRun) {
  struct Case {
    const char* what;
    bool opening;
    std::function<void(Game&)> history;
    bool skippable;
  };
  // The third and fourth cases differ in how the ending got there: record_ending marks it as
  // reached in this run, which must not allow a skip, while the other puts it straight into the
  // collection.
  const std::vector<Case> cases{
      {"first opening", true, [](Game&) {}, false},
      {"opening seen before", true, [](Game& g) { g.mark_skit_seen("opening"); }, true},
      {"ending reached for the first time", false, [](Game& g) { g.record_ending("crash_ending"); }, false},
      {"ending collected in an earlier run", false, [](Game& g) { g.unlocked_endings = {"crash_ending"}; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game& g = make_game();
    g.seen_skits.clear();
    g.unlocked_endings.clear();
    g.pending_new_ending.clear();
    // Lets Esc skip without the question, which has its own test.
    g.skip_confirmed = true;
    c.history(g);
    // A skit that could not be skipped is still playing when the next case begins. The weak
    // pointer is asked first, because a skipped one has already been freed.
    if (skit != nullptr && !skit_alive.expired()) skit->dismiss();
    // Reset after the dismissal, so a close it causes is not counted for this case.
    closed = 0;
    c.opening ? show_opening() : show_ending("crash_ending");
    frame();
    EXPECT_EQ(skip_shown(), c.skippable);
    EXPECT_EQ(skit->skippable(), c.skippable);
    key(Key::escape);
    frame();
    // Unseen, Esc does nothing and the skit plays on; seen, it fades out at once.
    EXPECT_EQ(skit->phase() == SkitOverlay::Phase::fading, c.skippable);
    run(1.1);
    EXPECT_EQ(closed, c.skippable ? 1 : 0);
  }
}

TEST_F(Skit, TheFirstSkipAsksOnceThenLaterSkipsGoAtOnce) {
  Game& g = make_game();
  g.mark_skit_seen("opening");
  show_opening();
  // Past the 1.05 s by which the opening's first line has begun, so the skip is pressed in
  // mid-line.
  run(1.2);
  ASSERT_TRUE(skit->is_typing());
  // Remembered to show that neither the question nor its dismissal moves the skit on.
  const size_t next = skit->next_line_index();

  // The press on 跳过 is not a tap on the skit: it asks and plays nothing further.
  tap_on("SkipBtn");
  EXPECT_TRUE(skit->asking_to_skip());
  EXPECT_FALSE(skip_shown());
  // A tap beside the question keeps watching, and only that.
  tap();
  EXPECT_FALSE(skit->asking_to_skip());
  EXPECT_TRUE(skip_shown());
  EXPECT_EQ(skit->next_line_index(), next);
  EXPECT_TRUE(skit->is_typing());
  // 继续看 and Esc both keep watching.
  tap_on("SkipBtn");
  tap_on("SkipNoBtn");
  EXPECT_FALSE(skit->asking_to_skip());
  key(Key::escape);
  ASSERT_TRUE(skit->asking_to_skip());
  key(Key::escape);
  EXPECT_FALSE(skit->asking_to_skip());
  // Backing out, however often, must not count as agreeing to skip.
  EXPECT_FALSE(g.skip_confirmed);
  EXPECT_NE(skit->phase(), SkitOverlay::Phase::fading);

  // Enter answers 跳过: the skit fades out as at its end, and the answer is kept.
  key(Key::escape);
  key(Key::enter);
  EXPECT_EQ(skit->phase(), SkitOverlay::Phase::fading);
  EXPECT_FALSE(skit->asking_to_skip());
  EXPECT_FALSE(skip_shown());
  EXPECT_TRUE(g.skip_confirmed);
  run(1.1);
  EXPECT_EQ(about, 1);
  EXPECT_EQ(closed, 1);

  // Asked once, never again.
  show_opening();
  // Still inside the half-second fade-in, so a confirmed skip works before any line has played.
  run(0.2);
  tap_on("SkipBtn");
  EXPECT_FALSE(skit->asking_to_skip());
  EXPECT_EQ(skit->phase(), SkitOverlay::Phase::fading);
}

TEST_F(Skit, SkippingWhileTheNextRowIsMeasuredStartsNoTyping) {
  Game& g = make_game();
  g.unlocked_endings = {"crash_ending"};
  g.skip_confirmed = true;
  show_ending("crash_ending");
  tap();
  run_until([&] { return skit->is_pacing() && !rows().empty(); });
  // The skip arrives with the row's measuring step still pending, which must not start typing once
  // the fade has begun.
  key(Key::escape);
  run(1.1);
  // Order matters: a freed skit is caught by the first test, so the pointer is followed only while
  // it is alive.
  EXPECT_TRUE(skit_alive.expired() || !skit->is_typing());
  EXPECT_EQ(intro, 1);
  EXPECT_EQ(about, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(Skit, ASkitPlayedToItsEndIsSeenForTheRunsToCome) {
  Game& g = make_game();
  show_opening();
  EXPECT_FALSE(skit->skippable());
  // The predicate does the tapping, once before each frame. The phase is read again after the tap,
  // because that tap may be the one that starts the fade.
  run_until([&] {
    if (skit->phase() != SkitOverlay::Phase::fading) tap();
    return skit->phase() == SkitOverlay::Phase::fading;
  });
  // Recorded by the time the fade starts, without waiting for the skit to close.
  EXPECT_TRUE(g.has_seen_skit("opening"));
  run(1.1);
  show_opening();
  EXPECT_TRUE(skit->skippable());
}

}  // namespace
}  // namespace cupid
