// Modal panels: one dismissal, outside presses, centring, the yes/no dialog's order and validity.
#include <gtest/gtest.h>

#include <memory>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/scroll_container.h"
#include "pointer_events.h"
#include "ui/overlays/gameinfo_overlay.h"
#include "ui/overlays/info_overlay.h"

namespace cupid {
namespace {

using testing::press_at;
using testing::release_at;

// Each test gets its own tree with a 1624 by 750 canvas and a full-size host. The overlays are
// children of that host, so pointers to them stay good only until the frame after their dismissal.
struct Overlays : ::testing::Test {
  SceneTree tree{{1624, 750}};
  // Bound to a widget the tree owns, so tree must be declared first: members are initialised in
  // order of declaration.
  Widget& screen = tree.root().add<Widget>();
  void SetUp() override { screen.set_full_rect(); }
  void frame() { tree.step(0.016); }
  // Press and release arrive with no frame between them; the step afterwards lets the tree act on
  // the result before the test reads it.
  void tap(Vec2 at, int button = BUTTON_LEFT) {
    tree.dispatch(press_at(at, button));
    tree.dispatch(release_at(at, button));
    frame();
  }
};

TEST_F(Overlays, MessageDialogFillsCentresAndClosesOnce) {
  int closed = 0;
  InfoOverlay* dialog = OverlayBase::show_over(screen, InfoOverlay::create("提示", "没有上次游玩的档案"));
  auto c = dialog->closed.connect([&] { ++closed; });
  frame();
  frame();
  EXPECT_EQ(dialog->find<Label>("TitleLabel")->text(), "提示");
  EXPECT_EQ(dialog->find<Label>("BodyLabel")->text(), "没有上次游玩的档案");
  EXPECT_FALSE(dialog->find("CancelBtn")->visible());
  const Rect card = dialog->card()->canvas_rect();
  // The centre of the canvas: 1624 / 2 = 812 and 750 / 2 = 375, with a pixel allowed for rounding.
  EXPECT_NEAR(card.x + card.w / 2, 812, 1);
  EXPECT_NEAR(card.y + card.h / 2, 375, 1);
  dialog->dismiss();
  // Called before the next frame, while the dialog still exists; the repeat must not emit closed
  // again.
  dialog->dismiss();
  EXPECT_EQ(closed, 1);
  frame();
  EXPECT_EQ(screen.child_count(), 0);  // gone at the end of the frame
}

TEST_F(Overlays, ConfirmRunsItsActionFirstAndOnlyWhileItsOwnerLives) {
  std::vector<std::string> order;
  // Only the lifetime of this pointer matters; the number it holds is never read here.
  auto owner = std::make_shared<int>(0);
  InfoOverlay* dialog = OverlayBase::show_over(
      screen, InfoOverlay::create_confirm("确认", "是否继续上次中断的游玩内容？",
                                          [&] { order.push_back("confirm"); }, owner));
  auto c = dialog->closed.connect([&] { order.push_back("closed"); });
  frame();
  EXPECT_TRUE(dialog->find("CancelBtn")->visible());
  EXPECT_EQ(dialog->find<Button>("OkBtn")->text(), "确认");
  dialog->find<Button>("OkBtn")->pressed.emit();
  EXPECT_EQ(order, (std::vector<std::string>{"confirm", "closed"}));

  std::vector<std::string> second;
  auto gone = std::make_shared<int>(0);
  InfoOverlay* stale = OverlayBase::show_over(
      screen, InfoOverlay::create_confirm("确认", "x", [&] { second.push_back("confirm"); }, gone));
  auto c2 = stale->closed.connect([&] { second.push_back("closed"); });
  // Drops the test's only reference. The action must then be skipped, which also shows that the
  // dialog does not keep its owner alive.
  gone.reset();
  // Emitting the signal directly needs no layout or hit test, so no frame has to run first. The
  // dialog still closes although its action is gone.
  stale->find<Button>("OkBtn")->pressed.emit();
  EXPECT_EQ(second, (std::vector<std::string>{"closed"}));
}

TEST_F(Overlays, OutsidePressesOnlyWhenEnabled) {
  int pressed_beneath = 0;
  // Covers x 0 to 200 and y 0 to 100, so a tap at (50, 50) would land on it if the dialog let
  // input through.
  auto& below = screen.add<Button>("下面的按钮");
  below.set_position({0, 0});
  below.set_size({200, 100});
  auto c0 = below.pressed.connect([&] { ++pressed_beneath; });

  InfoOverlay* dialog = OverlayBase::show_over(screen, InfoOverlay::create("提示", "正文"));
  int closed = 0;
  auto c = dialog->closed.connect([&] { ++closed; });
  frame();
  frame();
  tap({50, 50});  // the corner: nothing beneath is pressed, nothing closes
  EXPECT_EQ(pressed_beneath, 0);
  EXPECT_EQ(closed, 0);

  dialog->enable_click_outside_dismiss();
  // Enabling twice must not double the handling: the outside tap at the end still counts one
  // close.
  dialog->enable_click_outside_dismiss();
  tap({812, 375});  // inside the card
  EXPECT_EQ(closed, 0);
  tap({50, 50}, BUTTON_RIGHT);
  // A release without a press before it, sent directly because tap() would add the press. Neither
  // this nor the right button may close the dialog.
  tree.dispatch(release_at({50, 50}));
  EXPECT_EQ(closed, 0);
  tap({50, 50});
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(pressed_beneath, 0);
}

TEST_F(Overlays, DismissingTheUpperOfTwoLeavesTheLowerModal) {
  InfoOverlay* lower = OverlayBase::show_over(screen, InfoOverlay::create("一", "a"));
  InfoOverlay* upper = OverlayBase::show_over(screen, InfoOverlay::create("二", "b"));
  frame();
  upper->dismiss();
  frame();
  // Counting starts once the upper dialog has been dismissed, so only the lower one can raise it.
  int closed = 0;
  auto c = lower->closed.connect([&] { ++closed; });
  lower->enable_click_outside_dismiss();
  tap({812, 375});
  EXPECT_EQ(closed, 0);
  tap({20, 20});
  EXPECT_EQ(closed, 1);
}

TEST_F(Overlays, AboutPanelFadesInAndClosesWithItsButton) {
  GameInfoOverlay* about = OverlayBase::show_over(screen, GameInfoOverlay::create());
  frame();
  EXPECT_LT(about->find("Dim")->opacity(), 1.0);
  // Thirty steps of 0.016 make 0.48 seconds, enough for the fade to finish; the single frame
  // before left it part way.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_DOUBLE_EQ(about->find("Dim")->opacity(), 1.0);
  EXPECT_DOUBLE_EQ(about->find("V")->self_modulate().a, 1.0);
  int closed = 0;
  auto c = about->closed.connect([&] { ++closed; });
  about->find<Button>("KnowBtn")->pressed.emit();
  EXPECT_EQ(closed, 1);
}

// Shorter than any window makes it (the canvas is at least 750 tall): cards must still fit.
struct ShortCanvas : ::testing::Test {
  SceneTree tree{{1624, 696}};
  Widget& screen = tree.root().add<Widget>();
  void SetUp() override { screen.set_full_rect(); }
  void settle() {
    for (int i = 0; i < 30; ++i) tree.step(0.016);
  }
  // Touching edges count as inside, and there is no slack: a card even a fraction over the margin
  // fails.
  static bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
  }
  // The canvas less CARD_MARGIN on all four sides. The numbers repeat the size given to tree and
  // must change with it.
  Rect room() const {
    const double m = OverlayBase::CARD_MARGIN;
    return {m, m, 1624 - 2 * m, 696 - 2 * m};
  }
};

TEST_F(ShortCanvas, DialogHugsAShortBodyAndScrollsALongOne) {
  InfoOverlay* brief = OverlayBase::show_over(screen, InfoOverlay::create("提示", "没有上次游玩的档案"));
  settle();
  auto* scroll = brief->find<ScrollContainer>("BodyScroll");
  // The scrolling area takes the height of its text, so a short message leaves no empty space and
  // nothing to scroll.
  EXPECT_NEAR(scroll->size().y, brief->find("BodyLabel")->size().y, 1);
  EXPECT_EQ(scroll->max_scroll().y, 0);
  // The next settle() removes this dialog, and scroll points into it, so neither may be used from
  // here on.
  brief->dismiss();

  std::string body;
  for (int i = 0; i < 40; ++i) body += "这张卡的效果会持续到周末，过期不用会被记下。";
  InfoOverlay* tall = OverlayBase::show_over(screen, InfoOverlay::create("提示", body));
  settle();
  EXPECT_TRUE(inside(tall->card()->canvas_rect(), room()));
  EXPECT_GT(tall->find<ScrollContainer>("BodyScroll")->max_scroll().y, 0);
  // The long text must give way to the button: it scrolls and does not push the button off the
  // card.
  EXPECT_TRUE(inside(tall->find("OkBtn")->canvas_rect(), tall->card()->canvas_rect()));
}

TEST_F(ShortCanvas, AboutPanelKeepsItsMarginAndItsLastParagraph) {
  GameInfoOverlay* about = OverlayBase::show_over(screen, GameInfoOverlay::create());
  settle();
  EXPECT_TRUE(inside(about->find("V")->canvas_rect(), room()));
  // The paragraph that teaches tap and press-and-hold is there, in the scrolling text.
  Widget* body = about->find("Body");
  // Stays null unless a paragraph mentions the long press, so losing that text fails the test.
  const Label* how_to = nullptr;
  for (const auto& child : body->children()) {
    auto* paragraph = dynamic_cast<const Label*>(child.get());
    ASSERT_NE(paragraph, nullptr);
    // A blank line inside one label draws taller than it was measured on small windows and
    // pushes the last lines out, so paragraphs are labels of their own.
    EXPECT_EQ(paragraph->text().find("\n"), std::string::npos);
    if (paragraph->text().find("长按") != std::string::npos) how_to = paragraph;
  }
  ASSERT_NE(how_to, nullptr);
  EXPECT_TRUE(how_to->visible());
  const Rect scroll = about->find("BodyScroll")->canvas_rect();
  const Rect last = how_to->canvas_rect();
  // The paragraph may start below the visible area but must be reachable by scrolling. With the
  // area's bottom at 600 and 80 left to scroll, a paragraph ending at 680 passes and one ending at
  // 681 fails.
  EXPECT_LE(last.y + last.h, scroll.y + scroll.h + about->find<ScrollContainer>("BodyScroll")->max_scroll().y);
}

}  // namespace
}  // namespace cupid
