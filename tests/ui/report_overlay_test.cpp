// The end-of-day report: totals, rows in order, the calm line, the staggered entrance with its
// clicks, and the confirm that hands back the very report.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../audio/fake_mixer.h"
#include "../support/temp_dir.h"
#include "audio/sfx.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "platform/dev_log.h"
#include "pointer_events.h"
#include "ui/overlays/log_item.h"
#include "ui/overlays/settlement_overlay.h"

namespace cupid {
namespace {

using testing::press_at;
using testing::release_at;

// Title and text are the same for each row, because the tests tell rows apart by kind and by their
// love and hate changes. Fields not set here keep their defaults; a test that needs an anomaly or
// persons sets them on the report's rows afterwards.
ReportRow row(std::string kind, int love = 0, int hate = 0) {
  ReportRow r;
  r.kind = std::move(kind);
  r.title = "标题";
  r.text = "正文";
  r.love = love;
  r.hate = hate;
  return r;
}

struct Report : ::testing::Test {
  SceneTree tree{{1624, 750}};
  Widget& screen = tree.root().add<Widget>();
  void SetUp() override { screen.set_full_rect(); }
  void frame(double dt = 0.016) { tree.step(dt); }

  // One frame has already run when this returns, so timed tests must count it. The overlay hangs
  // under screen and the pointer does not own it, so drop it once the overlay has been dismissed
  // and a frame has passed.
  SettlementOverlay* show(DailyReport report, SettlementOverlay::ConfirmAction confirm = {}) {
    SettlementOverlay* o = OverlayBase::show_over(screen, SettlementOverlay::create(std::move(report), confirm));
    frame();
    return o;
  }
  static std::string label(const Widget& w, const char* name) { return w.find<Label>(name)->text(); }
  // The list's entries in order, by name or class.
  static std::vector<std::string> list_of(const SettlementOverlay& o) {
    std::vector<std::string> out;
    for (const auto& child : o.find("List")->children()) {
      out.push_back(child->name().empty() ? std::string(child->class_name()) : child->name());
    }
    return out;
  }
};

TEST_F(Report, TotalsAreSignedSumsOfTheRows) {
  struct Case {
    std::vector<ReportRow> rows;
    const char* love;
    const char* hate;
  };
  // The second case adds 8 - 1 + 25 for +32 love and 0 + 1 + 0 for +1 hate; the third gives -5 + 2
  // = -3 and 2 - 4 = -2. Zero carries a plus sign, even with no rows at all.
  const std::vector<Case> cases = {
      {{}, "+0", "+0"},
      {{row("event", 8, 0), row("random", -1, 1), row("exam", 25)}, "+32", "+1"},
      {{row("random", -5, 2), row("event", 2, -4)}, "-3", "-2"},
  };
  // Opened before the first show and read after the last case, so a complaint from any of the
  // three reports fails the test.
  devlog::Capture log;
  for (const Case& c : cases) {
    DailyReport report;
    report.rows = c.rows;
    SettlementOverlay* o = show(report);
    EXPECT_EQ(label(*o, "LoveValueLabel"), c.love);
    EXPECT_EQ(label(*o, "HateValueLabel"), c.hate);
    o->dismiss();
    frame();
  }
  EXPECT_TRUE(log.lines().empty()) << "the report layout carries every name the code uses";
}

TEST_F(Report, RowsInOrderThenTheSpacerOrTheCalmLine) {
  DailyReport calm;
  calm.day = 4;
  SettlementOverlay* empty = show(calm);
  EXPECT_EQ(label(*empty, "DayLabel"), "第4天");
  EXPECT_TRUE(empty->find("CalmLabel")->visible());
  EXPECT_EQ(label(*empty, "CalmLabel"), "今天风平浪静，什么都没有发生。");
  EXPECT_EQ(list_of(*empty).back(), "EndSpacer");
  EXPECT_DOUBLE_EQ(empty->find("EndSpacer")->custom_minimum_size().y, 48);

  DailyReport day;
  day.rows = {row("event", 3), row("made_up"), row("exam")};
  // Two rows carry an anomaly, but only the exam row may show it as a note; the row of unknown
  // kind must keep its note hidden.
  day.rows[2].anomaly = "报告页脚有一行小字。";
  day.rows[1].anomaly = "not an exam";
  SettlementOverlay* o = show(day);
  EXPECT_FALSE(o->find("CalmLabel")->visible());
  EXPECT_EQ(list_of(*o), (std::vector<std::string>{"CalmLabel", "LogItem", "LogItem", "LogItem", "EndSpacer"}));
  // CalmLabel stays in the list while hidden, so the rows start at index 1: items[1] is rows[0]
  // and items[3] is the exam.
  const auto& items = o->find("List")->children();
  EXPECT_EQ(label(*items[1], "TagLabel"), "事件");
  EXPECT_EQ(label(*items[2], "TagLabel"), "记录");
  EXPECT_FALSE(items[2]->find("NoteLabel")->visible());
  EXPECT_TRUE(items[3]->find("NoteLabel")->visible());
  EXPECT_EQ(o->find<Button>("TabBtn")->style(ButtonState::pressed), LogItem::tab_stylebox());
}

TEST_F(Report, RowsPopInOneAfterAnotherEachWithAClick) {
  cupid::testing::TempDir clips{"click.ogg", "chime.ogg"};
  cupid::testing::FakeMixer mixer;
  Sfx sfx(mixer, clips.path());
  DailyReport report;
  for (int i = 0; i < 10; ++i) report.rows.push_back(row("random"));
  // Shown without the fixture's extra frame, so t = 0 below is the moment of showing. The chime
  // must start within this call, before any step.
  SettlementOverlay* o = OverlayBase::show_over(screen, SettlementOverlay::create(report, {}));
  ASSERT_EQ(mixer.started_on.size(), 1u);
  EXPECT_EQ(mixer.channel_clip[mixer.started_on[0]], clips.file("chime.ogg"));

  // CalmLabel is child 0, so the ten rows are children 1 to 10 and children[10] is the last row.
  const auto& children = o->find("List")->children();
  const Widget& last = *children[10];
  ASSERT_EQ(last.class_name(), LogItem::CLASS_NAME);
  EXPECT_EQ(last.opacity(), 0.0);

  int clicks = 0;
  double t = 0;
  double largest = 0;
  auto run_until = [&](double until) {
    // The small margin absorbs the rounding that builds up from adding 0.01, which could otherwise
    // cost one frame too many.
    while (t < until - 1e-9) {
      const size_t before = mixer.started_on.size();
      frame(0.01);
      t += 0.01;
      for (size_t k = 1; k < children.size(); ++k) largest = std::max(largest, children[k]->scale());
      // Only the starts of this frame are looked at, so each sound is counted once and its clip is
      // read before a later frame can reuse the channel.
      for (size_t k = before; k < mixer.started_on.size(); ++k) {
        if (mixer.channel_clip[mixer.started_on[k]] == clips.file("click.ogg")) ++clicks;
      }
    }
  };
  // Just short of the tenth row's 1.44 s, so nine rows have clicked. The stop at 1.50 then falls
  // 0.06 s into its fade.
  run_until(1.42);
  EXPECT_EQ(last.opacity(), 0.0) << "the tenth row waits 1.44 s";
  EXPECT_GT(children[9]->opacity(), 0.0);
  EXPECT_EQ(clicks, 9);
  run_until(1.50);
  EXPECT_GT(last.opacity(), 0.0);
  EXPECT_LT(last.opacity(), 1.0);
  EXPECT_EQ(clicks, 10);
  run_until(1.70);
  EXPECT_DOUBLE_EQ(last.opacity(), 1.0);
  EXPECT_DOUBLE_EQ(last.scale(), 1.0);
  run_until(3.0);
  EXPECT_EQ(clicks, 10);
  EXPECT_DOUBLE_EQ(largest, 1.0) << "a row shown above full size is painted again, larger";
  EXPECT_EQ(mixer.channel_clip.size(), static_cast<size_t>(Sfx::PLAYERS)) << "the pool caps the clicks at once";
}

TEST_F(Report, ConfirmIsTheOnlyWayOutAndHandsBackTheVeryReport) {
  DailyReport report;
  report.day = 30;
  report.ending_id = "ending_demon";
  report.rows = {row("event", 5, 1)};
  report.rows[0].persons = {std::make_shared<Person>()};
  // Both callbacks write to this one list, so it records which came first as well as how often
  // each ran.
  std::vector<std::string> order;
  DailyReport received;
  SettlementOverlay* o = show(report, [&](const DailyReport& back) {
    order.push_back("confirm");
    received = back;
  });
  auto closed = o->closed.connect([&] { order.push_back("closed"); });
  for (int i = 0; i < 30; ++i) frame();

  auto tap = [&](Vec2 at) {
    tree.dispatch(press_at(at));
    tree.dispatch(release_at(at));
  };
  tap({20, 20});  // outside the card
  EXPECT_TRUE(order.empty());
  EXPECT_FALSE(o->is_dismissed());

  const Rect ok = o->find("ConfirmBtn")->canvas_rect();
  tap({ok.x + ok.w / 2, ok.y + ok.h / 2});
  o->confirm();  // a second press in the same frame changes nothing
  // The overlay reports closed before it runs the confirm action, and the second confirm() adds no
  // entry.
  EXPECT_EQ(order, (std::vector<std::string>{"closed", "confirm"}));
  EXPECT_EQ(received.ending_id, "ending_demon");
  EXPECT_EQ(received.day, 30);
  ASSERT_EQ(received.rows.size(), 1u);
  // Compares shared pointers, not contents, so a report rebuilt with equal persons would fail.
  EXPECT_EQ(received.rows[0].persons[0], report.rows[0].persons[0]) << "the live persons, not copies";
  // The overlay leaves the screen with the next frame, so o is not used past this point.
  frame();
  EXPECT_EQ(screen.child_count(), 0);
}

}  // namespace
}  // namespace cupid
