// The recruitment offer and the first-townspeople introduction: which cards they show, what
// each line says, and what a press asks of the game before the overlay closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "engine/base_button.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "platform/value.h"
#include "pointer_events.h"
#include "support/game_fixture.h"
#include "support/town.h"
#include "ui/overlays/intro_team_overlay.h"
#include "ui/overlays/join_overlay.h"
#include "ui/portrait_rect.h"

namespace cupid {
namespace {

// Drives both recruitment overlays through a headless scene tree and a fixture-built game whose
// initial roster is the two characters below. Each test sets up a town or an offer, shows the
// overlay, steps frames, then reads labels by name or presses a card. Results are read from the
// game's persons and offer, the collected toasts and the count of close signals. That count runs
// on within a test, so a case that shows several overlays has to reset it before relying on it.
constexpr const char* CHARACTERS = R"({"initial": [
  {"id": "c_florist", "name": "林晓棠", "gender": "女", "personality": "专情", "occupation": "花店店主"},
  {"id": "c_vet", "name": "林川", "gender": "男", "personality": "钝感", "occupation": "兽医"}]})";

std::string label_text(const Widget& root, const char* name) { return root.find<Label>(name)->text(); }

// `extra` is spliced in before the closing brace, so it must start with its own comma, as in `,
// "age": 31`. The id also makes the name: n0 is called 新n0. The parse result is dereferenced at
// once, so both arguments must keep the JSON valid.
std::shared_ptr<Value> candidate(const std::string& id, const std::string& extra = "") {
  return std::make_shared<Value>(*parse_value(R"({"id": ")" + id + R"(", "name": "新)" + id +
                                              R"(", "gender": "男", "personality": "亲切", "occupation": "邮递员")" +
                                              extra + "}"));
}

class RecruitOverlays : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.write("characters.json", CHARACTERS);
    // The characters file has to be written before this call makes the game.
    game = &fx.make();
    screen.set_full_rect();
    toast_link = game->toast_requested.connect([this](const std::string& t) { toasts.push_back(t); });
  }
  void frame() { tree.step(0.016); }
  // Press and release land on the same point, and one frame runs before the caller looks at the
  // outcome.
  void tap(Vec2 at) {
    tree.dispatch(testing::press_at(at));
    tree.dispatch(testing::release_at(at));
    frame();
  }
  // Aims at the centre of the widget's canvas rectangle, so the widget must have been laid out by
  // an earlier frame.
  void tap(const Widget& w) {
    const Rect r = w.canvas_rect();
    tap(Vec2{r.x + r.w / 2, r.y + r.h / 2});
  }
  // An offer of candidates n0, n1, ...; the pool holds the same records, as the game keeps it.
  void offer(int count) {
    // Fills the game's lists directly, so an offer can be longer than the row of cards shows.
    game->_join_offer.clear();
    for (int i = 0; i < count; ++i) game->_join_offer.push_back(candidate("n" + std::to_string(i)));
    game->_join_pool = game->_join_offer;
  }
  // The close signal is connected before the first frame runs. `closed` is not reset here.
  JoinOverlay* show_join() {
    JoinOverlay* overlay = OverlayBase::show_over(screen, JoinOverlay::create(*game));
    closed_link = overlay->closed.connect([this] { ++closed; });
    frame();
    frame();
    return overlay;
  }
  // Both overlays call their card container CardsRow, so the introduction test uses this too.
  Widget& row(const Widget& overlay) const { return *overlay.find("CardsRow"); }

  testing::GameFixture fx;
  Game* game = nullptr;
  SceneTree tree{{1624, 750}};
  // Initialised from `tree`, which therefore has to be declared above it.
  Widget& screen = tree.root().add<Widget>();
  std::vector<std::string> toasts;
  int closed = 0;
  Connection toast_link;
  Connection closed_link;
};

TEST_F(RecruitOverlays, OfferShowsAtMostThreeCandidatesThenTheSkipCard) {
  struct Case {
    int offered;
    int candidates;
  };
  for (const Case& c : {Case{5, 3}, Case{3, 3}, Case{1, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.offered);
    testing::make_town(*game, {{"a"}});
    offer(c.offered);
    JoinOverlay* overlay = show_join();
    EXPECT_EQ(label_text(*overlay, "JoinTitle"), "请选择本轮加入城市的角色");
    const Widget& cards = row(*overlay);
    const bool empty_line = c.offered == 0;
    // Five offered give three candidates and the skip card, 4 children; none offered give the
    // empty line and the skip card, 2.
    ASSERT_EQ(cards.child_count(), c.candidates + 1 + (empty_line ? 1 : 0));
    for (int i = 0; i < c.candidates; ++i) {
      EXPECT_EQ(label_text(*cards.child(i), "Name"), "新n" + std::to_string(i));  // in offer order
    }
    if (empty_line) {
      // The empty line is itself a label in the row, not a card with named labels inside, hence
      // the cast.
      EXPECT_EQ(dynamic_cast<Label*>(cards.child(0))->text(), "暂时没有新角色愿意来这座城市。");
    }
    const Widget& skip = *cards.child(cards.child_count() - 1);
    EXPECT_EQ(label_text(skip, "Name"), "暂不加入");
    EXPECT_EQ(label_text(skip, "Desc"), "保持现状");
    overlay->dismiss();
    frame();
  }
}

TEST_F(RecruitOverlays, CandidateCardLinesAndTheDefaultAge) {
  testing::make_town(*game, {{"a"}});
  // n1 has no age field, so its card must fall back to 25.
  game->_join_offer = {candidate("n0", R"(, "age": 31)"), candidate("n1")};
  JoinOverlay* overlay = show_join();
  const Widget& first = *row(*overlay).child(0);
  EXPECT_EQ(label_text(first, "Name"), "新n0");
  EXPECT_EQ(label_text(first, "Personality"), "性格：亲切");
  EXPECT_EQ(label_text(first, "Occupation"), "职业：邮递员");
  EXPECT_EQ(label_text(first, "Age"), "年龄：31");
  EXPECT_EQ(first.find<PortraitRect>("Portrait")->gender(), "男");
  EXPECT_EQ(label_text(*row(*overlay).child(1), "Age"), "年龄：25");
}

TEST_F(RecruitOverlays, PressingACandidateJoinsThemWithTheirToast) {
  testing::make_town(*game, {{"a"}});
  offer(3);
  JoinOverlay* overlay = show_join();
  Widget& second = *row(*overlay).child(1);
  tap(second);
  // The town starts with the player and a, so one join makes three.
  ASSERT_EQ(game->persons.size(), 3u);
  EXPECT_EQ(game->persons.back()->id, "n1");
  EXPECT_EQ(toasts, std::vector<std::string>{"新n1 加入了这座城市"});
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(game->current_join_offer().empty());
}

TEST_F(RecruitOverlays, ARefusedJoinStillClosesWithoutAToast) {
  testing::make_town(*game, {{"a"}});
  offer(2);
  JoinOverlay* overlay = show_join();
  game->_join_offer.clear();  // the offer went away while the overlay was up
  // The card made at opening is still in the row, so its signal can fire although the offer behind
  // it is empty.
  static_cast<BaseButton*>(row(*overlay).child(0))->pressed.emit();
  EXPECT_EQ(game->persons.size(), 2u);
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(closed, 1);
}

TEST_F(RecruitOverlays, SkippingDropsTheOfferAndCloses) {
  for (int offered : {0, 2}) {
    SCOPED_TRACE(offered);
    testing::make_town(*game, {{"a"}});
    offer(offered);
    // The fixture's count carries over from the previous round.
    closed = 0;
    JoinOverlay* overlay = show_join();
    tap(Vec2{10, 10});  // outside the card: nothing
    EXPECT_EQ(closed, 0);
    const Widget& cards = row(*overlay);
    // The skip card is last in the row with or without candidates.
    tap(*cards.child(cards.child_count() - 1));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(game->current_join_offer().empty());
    EXPECT_EQ(game->_join_pool.size(), static_cast<size_t>(offered));  // candidates stay for later
    EXPECT_EQ(game->persons.size(), 2u);
    frame();
  }
}

TEST_F(RecruitOverlays, IntroductionListsTheFirstTownspeopleNeverThePlayer) {
  game->new_game("女", 0);
  IntroTeamOverlay* overlay = OverlayBase::show_over(screen, IntroTeamOverlay::create(*game));
  auto link = overlay->closed.connect([this] { ++closed; });
  frame();
  frame();
  EXPECT_EQ(label_text(*overlay, "IntroTitle"), "这是你的第一批任务对象");
  EXPECT_EQ(label_text(*overlay, "IntroSub"), "熟悉他们的性格和职业，在城市中安排发生的事件。关系都在你手中掌控。");
  const Widget& cards = row(*overlay);
  // Two initial characters give two cards, so a card for the player would break the count.
  ASSERT_EQ(cards.child_count(), 2);  // the layout's sample card is gone
  const std::vector<PersonPtr> citizens = game->citizens();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Widget& card = *cards.child(i);
    EXPECT_EQ(label_text(card, "Name"), citizens[i]->display_name());
    EXPECT_EQ(label_text(card, "TraitLabel"), "性格：" + citizens[i]->personality);
    EXPECT_EQ(label_text(card, "Info2"), "职业：" + citizens[i]->occupation);
  }
  // A literal from the characters file, so the loop above cannot pass merely because card and game
  // agree on a wrong value.
  EXPECT_EQ(label_text(*cards.child(1), "Info2"), "职业：兽医");

  auto* confirm = overlay->find<Button>("ConfirmBtn");
  EXPECT_EQ(confirm->text(), "开始第一天的工作");
  tap(Vec2{10, 10});
  EXPECT_EQ(closed, 0);
  tap(*confirm);
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace cupid
