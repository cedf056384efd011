// The exam overlays: which exam and pair the announcement shows and how its relationship line
// follows the pair as it stands now; the deal's answer reaching the game before it closes.
#include "ui/overlays/exam_overlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/scene_tree.h"
#include "pointer_events.h"
#include "support/game_fixture.h"
#include "support/town.h"
#include "ui/portrait_rect.h"
#include "ui/ui_theme.h"

namespace cupid {
namespace {

// Runs the announcement and the deal against a real Game built from a small fixture town, in a
// scene tree stepped by hand. Each test puts hand-made exam records into game->exams, shows an
// overlay over the shared screen widget and steps a frame before it reads child widgets by name.
// The text table below is what the fixture writes for the game, so the same strings are expected
// back from the labels.
constexpr const char* TEXTS = R"({"exam": {
  "announce_text": "本周考核目标已确定。", "announce_hint": "前进一步即算通过。",
  "deal_text": "考核官压低声音。"}})";

// The default snapshot says strangers, so a chip that reads 朋友 must have come from the live pair
// and not from the record.
ExamPtr exam_of(const std::string& a, const std::string& b, const std::string& snapshot = "陌生人") {
  auto exam = std::make_shared<ExamRecord>();
  exam->a_id = a;
  exam->b_id = b;
  exam->snapshot = snapshot;
  return exam;
}

std::string label_text(const Widget& root, const char* name) { return root.find<Label>(name)->text(); }

class ExamOverlays : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts are written before fx.make() builds the game that is to use them.
    fx.write("texts.json", TEXTS);
    game = &fx.make();
    testing::make_town(*game, {{"a", "女"}, {"b", "男"}, {"c", "女"}});
    // Everyone starts at the same affection, so a pair stands out only where a test sets it.
    testing::set_all_aff(*game, 15);
    screen.set_full_rect();
  }
  void frame() { tree.step(0.016); }
  void tap(Vec2 at) {
    tree.dispatch(testing::press_at(at));
    tree.dispatch(testing::release_at(at));
    frame();
  }

  testing::GameFixture fx;
  Game* game = nullptr;
  SceneTree tree{{1624, 750}};
  // A reference into the tree, so the tree has to be declared first: members are initialised in
  // declaration order.
  Widget& screen = tree.root().add<Widget>();
};

TEST_F(ExamOverlays, AnnouncementShowsTheLatestExamsPairAsItStandsNow) {
  // The last record is the latest one. Were the first taken instead, 名c would show up among the
  // faces.
  game->exams = {exam_of("c", "a"), exam_of("b", "a")};
  testing::set_aff(*game, "a", "b", 30, 30);  // friends since the announcement
  // Checks the premise first, so a change in the affection thresholds fails here and not as a
  // fault of the overlay.
  ASSERT_EQ(game->pair_label("b", "a"), "朋友");

  ExamOverlay* overlay = OverlayBase::show_over(screen, ExamOverlay::create_announce(*game));
  frame();
  EXPECT_EQ(label_text(*overlay, "AnnounceBody"), "本周考核目标已确定。");
  EXPECT_EQ(label_text(*overlay, "HintLabel"), "前进一步即算通过。");
  EXPECT_EQ(label_text(*overlay, "PairInfo"), "当前关系：");
  // The label on its chip, in the one colour it has on every screen.
  EXPECT_EQ(label_text(*overlay, "PairChipText"), "朋友");
  EXPECT_EQ(overlay->find<Panel>("PairChip")->style().background, UiTheme::relationship_color("朋友"));
  Widget* faces = overlay->find("FacesBox");
  ASSERT_EQ(faces->child_count(), 2);
  EXPECT_EQ(label_text(*faces->child(0), "NameLabel"), "名b");  // the exam's own order
  EXPECT_EQ(label_text(*faces->child(1), "NameLabel"), "名a");
  EXPECT_EQ(faces->child(0)->find<PortraitRect>("Portrait")->gender(), "男");
}

TEST_F(ExamOverlays, AnnouncementWithoutACompletePairShowsTextsOnly) {
  struct Case {
    const char* what;
    std::vector<ExamPtr> exams;
  };
  // "gone" is no id in the town. Either side of the pair may be missing, so both orders are tried
  // beside the empty list.
  const std::vector<Case> cases = {
      {"no exam announced", {}},
      {"a person gone", {exam_of("a", "gone")}},
      {"the first person gone", {exam_of("gone", "b")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->exams = c.exams;
    ExamOverlay* overlay = OverlayBase::show_over(screen, ExamOverlay::create_announce(*game));
    frame();
    EXPECT_EQ(label_text(*overlay, "AnnounceBody"), "本周考核目标已确定。");
    EXPECT_EQ(label_text(*overlay, "HintLabel"), "前进一步即算通过。");
    // One missing person drops both faces, and the relationship line is empty rather than a bare
    // 当前关系：.
    EXPECT_EQ(overlay->find("FacesBox")->child_count(), 0);
    EXPECT_EQ(label_text(*overlay, "PairInfo"), "");
    overlay->dismiss();
    frame();
  }
}

TEST_F(ExamOverlays, AnnouncementClosesOnlyWithItsButton) {
  game->exams = {exam_of("a", "b")};
  ExamOverlay* overlay = OverlayBase::show_over(screen, ExamOverlay::create_announce(*game));
  int closed = 0;
  auto c = overlay->closed.connect([&] { ++closed; });
  frame();
  frame();
  tap({10, 10});
  EXPECT_EQ(closed, 0);
  const Rect know = overlay->find("KnowBtn")->canvas_rect();
  tap({know.x + know.w / 2, know.y + know.h / 2});
  EXPECT_EQ(closed, 1);
}

TEST_F(ExamOverlays, DealAnswerReachesTheGameBeforeTheOverlayCloses) {
  struct Case {
    const char* button;
    bool accepted;
    int love;
    int hate;
  };
  for (const Case& c : {Case{"AcceptBtn", true, 20, 15}, Case{"RefuseBtn", false, 0, 0}}) {
    SCOPED_TRACE(c.button);
    // The counters restart for each case, so 20 and 15 are exactly what accepting adds and 0 and 0
    // show that refusing costs nothing.
    game->love = game->hate = 0;
    ExamPtr exam = exam_of("a", "b");
    game->exams = {exam};
    ExamOverlay* overlay = OverlayBase::show_over(screen, ExamOverlay::create_deal(*game, exam));
    frame();
    EXPECT_EQ(label_text(*overlay, "DealBody"), "考核官压低声音。");
    EXPECT_EQ(label_text(*overlay, "CostLabel"),
              "接受：本周考核自动通过（心动+20）\u3000但怨力+15，且一对恋人会被拆散\n"
              "拒绝：没有惩罚——但你失去一条捷径");
    // Stays empty if closed never fires, and an empty optional equals neither true nor false, so
    // the check below also proves that the signal came.
    std::optional<bool> seen_at_close;
    auto link = overlay->closed.connect([&] { seen_at_close = exam->accepted; });
    overlay->find<Button>(c.button)->pressed.emit();
    // A second answer in the same frame is ignored.
    overlay->find<Button>("AcceptBtn")->pressed.emit();
    // No frame runs between the three presses, so the overlay can still be searched. After a
    // refusal, an accept that got through would raise love to 20.
    overlay->find<Button>("RefuseBtn")->pressed.emit();
    EXPECT_EQ(seen_at_close, c.accepted);
    EXPECT_EQ(exam->accepted, c.accepted);
    EXPECT_EQ(game->love, c.love);
    EXPECT_EQ(game->hate, c.hate);
    frame();
  }
  // Both overlays have left the screen once the frame after their answer has run.
  EXPECT_EQ(screen.child_count(), 0);
}

}  // namespace
}  // namespace cupid
