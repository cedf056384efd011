// Overlay changes on the game screen that paint ahead: a popup that follows another is painted
// while still transparent and the closing one stays on screen until then, taking no input; the
// interface is painted before it fades back in; the picture revealed is the one a fresh paint
// gives, and its content is the game's as it stands after the previous answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "core/game.h"
#include "core/game_config.h"
#include "engine/button.h"
#include "engine/compositor.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "platform/paths.h"
#include "pointer_events.h"
#include "ui/game_screen.h"
#include "ui/overlays/exam_overlay.h"
#include "ui/overlays/intro_team_overlay.h"
#include "ui/overlays/join_overlay.h"
#include "ui/overlays/overlay_base.h"
#include "ui/overlays/settlement_overlay.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

class OverlayHandoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_ui_widgets();
    config = std::make_unique<GameConfig>(default_config_dir());
    game = std::make_unique<Game>(*config, user_data.path(), package_root());
    game->seed_source = [] { return 20261230ULL; };
    game->shuffle_rng = &shuffles;
    game->mark_gameinfo_seen();
    game->new_game("女", 0);
    shell.set_full_rect();
    compositor.set_frame(1624, 750, 1, {});
    // One widget a frame, and only in frames that show no change: a handover takes many frames.
    compositor.set_ahead_budget(0, 0);
    frame();
    screen = GameScreen::show(shell, *game, nullptr);
    ASSERT_NE(screen, nullptr);
    settle();
  }
  // One frame, composed as the app does.
  void frame() {
    tree.step(1.0 / 60);
    damage = compositor.render(tree);
  }
  void settle() {
    for (int i = 0; i < 600 && !(tree.is_at_rest() && !tree.needs_composition()); ++i) frame();
  }
  std::vector<OverlayBase*> overlays() const { return OverlayBase::open_under(*screen); }
  std::vector<uint32_t> picture() const {
    cairo_surface_t* f = compositor.frame();
    cairo_surface_flush(f);
    const int stride = cairo_image_surface_get_stride(f), h = cairo_image_surface_get_height(f);
    std::vector<uint32_t> out(static_cast<size_t>(stride / 4) * h);
    std::memcpy(out.data(), cairo_image_surface_get_data(f), out.size() * 4);
    return out;
  }
  // Frames until the overlay is revealed; after each frame before that, `between` has its say.
  int frames_until_shown(const OverlayBase& o, const std::function<void()>& between) {
    int n = 0;
    for (frame(); n < 200 && o.opacity() == 0; frame()) {
      ++n;
      between();
    }
    return n;
  }
  void press_enter() {
    KeyEvent e;
    e.key = Key::enter;
    tree.dispatch_key(e);
  }
  void tap(const Widget& w) {
    const Rect r = w.canvas_rect();
    tree.dispatch(testing::press_at({r.x + r.w / 2, r.y + r.h / 2}));
    tree.dispatch(testing::release_at({r.x + r.w / 2, r.y + r.h / 2}));
  }

  Rng shuffles{11};
  testing::TempDir user_data;
  std::unique_ptr<GameConfig> config;
  std::unique_ptr<Game> game;
  SceneTree tree{{1624, 750}};
  Compositor compositor;
  std::vector<Rect> damage;
  ScreenShell& shell = tree.root().add<ScreenShell>();
  GameScreen* screen = nullptr;
};

TEST_F(OverlayHandoverTest, TheNextPopupIsPaintedWhileTheClosingOneStaysAndNothingTakesInput) {
  ASSERT_EQ(overlays().size(), 1u);
  auto* intro = dynamic_cast<IntroTeamOverlay*>(overlays().front());
  ASSERT_NE(intro, nullptr);
  const std::weak_ptr<void> intro_alive = intro->lifetime();
  intro->dismiss();
  ASSERT_EQ(overlays().size(), 1u) << "the next popup counts as up from the start";
  auto* exam = dynamic_cast<ExamOverlay*>(overlays().front());
  ASSERT_NE(exam, nullptr);
  EXPECT_EQ(exam->opacity(), 0.0);

  const int waited = frames_until_shown(*exam, [&] {
    ASSERT_FALSE(intro_alive.expired()) << "no frame without a popup";
    EXPECT_TRUE(damage.empty()) << "the picture stays as it was";
    // Presses and keys meant for the popup still being painted go nowhere.
    tap(*exam->find("KnowBtn"));
    press_enter();
    EXPECT_FALSE(exam->is_dismissed());
  });
  EXPECT_GT(waited, 3) << "painted a share a frame";
  EXPECT_EQ(exam->opacity(), 1.0);
  EXPECT_TRUE(intro_alive.expired()) << "the closing popup went in the frame that showed the next";
  EXPECT_EQ(compositor.last_paints(), 0) << "painted ahead: the reveal only composes";
  EXPECT_FALSE(damage.empty());

  // The same picture as a paint of everything from scratch.
  const std::vector<uint32_t> revealed = picture();
  compositor.invalidate_all();
  tree.mark_visual_dirty();
  compositor.render(tree);
  EXPECT_EQ(picture(), revealed);

  press_enter();
  EXPECT_TRUE(exam->is_dismissed()) << "once shown the popup answers its keys";
}

TEST_F(OverlayHandoverTest, TheInterfaceIsPaintedBeforeItFadesBackIn) {
  while (overlays().size() == 1 && dynamic_cast<IntroTeamOverlay*>(overlays().front()) == nullptr) settle();
  overlays().front()->dismiss();
  settle();
  ASSERT_EQ(overlays().size(), 1u);
  OverlayBase* last = overlays().front();
  const std::weak_ptr<void> last_alive = last->lifetime();
  // The interface is many widgets: painted at the game's own pace, a few frames.
  compositor.set_ahead_budget(Compositor::AHEAD_MS_IDLE, Compositor::AHEAD_MS_BUSY);
  Widget* hud = screen->find("HUDPanel");
  last->dismiss();
  EXPECT_TRUE(overlays().empty());
  EXPECT_TRUE(hud->visible()) << "laid out and painted, still transparent";
  int waited = 0;
  for (frame(); waited < 200 && hud->opacity() == 0; frame()) {
    ++waited;
    EXPECT_TRUE(screen->_modal);
    ASSERT_FALSE(last_alive.expired()) << "the popup stays until the interface is painted";
  }
  EXPECT_GE(waited, 1);
  EXPECT_TRUE(last_alive.expired());
  EXPECT_EQ(compositor.last_paints(), 0) << "the fade only composes";
  EXPECT_GT(hud->opacity(), 0.0);
  EXPECT_LT(hud->opacity(), 1.0) << "and it fades in as before";
  EXPECT_FALSE(screen->_modal);
  settle();
  EXPECT_EQ(hud->opacity(), 1.0);
}

TEST_F(OverlayHandoverTest, TheReportStaysUntilTheFirstPopupOfTheMorningIsPainted) {
  for (int guard = 0; guard < 4 && !overlays().empty(); ++guard) {
    overlays().back()->dismiss();
    settle();
  }
  ASSERT_TRUE(overlays().empty());
  // The eve of a day that opens with an offer to join.
  game->day = 3;
  compositor.set_ahead_budget(Compositor::AHEAD_MS_IDLE, Compositor::AHEAD_MS_BUSY);
  screen->_on_next_day();
  settle();
  auto* report = dynamic_cast<SettlementOverlay*>(overlays().front());
  ASSERT_NE(report, nullptr);
  const std::weak_ptr<void> report_alive = report->lifetime();
  report->confirm();
  ASSERT_FALSE(overlays().empty());
  OverlayBase* morning = overlays().front();
  EXPECT_EQ(morning->opacity(), 0.0) << morning->class_name();
  const int waited = frames_until_shown(*morning, [&] {
    ASSERT_FALSE(report_alive.expired()) << "no frame without an overlay";
    EXPECT_FALSE(screen->find("HUDPanel")->visible());
  });
  EXPECT_GE(waited, 1);
  EXPECT_TRUE(report_alive.expired());
  EXPECT_EQ(compositor.last_paints(), 0);
}

TEST_F(OverlayHandoverTest, APopupShowsTheRunAsThePreviousAnswerLeftIt) {
  for (int guard = 0; guard < 4 && !overlays().empty(); ++guard) {
    overlays().back()->dismiss();
    settle();
  }
  game->_build_join_offer();
  ASSERT_FALSE(game->current_join_offer().empty());
  const std::string newcomer = text_of(*game->current_join_offer().front(), "name");
  game->pending_popups = {PopupEntry{.type = "join"}, PopupEntry{.type = "intro_team"}};
  screen->_show_next_popup();
  settle();
  auto* join = dynamic_cast<JoinOverlay*>(overlays().front());
  ASSERT_NE(join, nullptr);
  auto* first = dynamic_cast<BaseButton*>(join->find("CardsRow")->child(0));
  ASSERT_NE(first, nullptr);
  first->press();
  auto* intro = dynamic_cast<IntroTeamOverlay*>(overlays().front());
  ASSERT_NE(intro, nullptr);
  settle();
  EXPECT_EQ(intro->opacity(), 1.0);
  std::vector<std::string> names;
  for (const auto& card : intro->find("CardsRow")->children()) names.push_back(card->find<Label>("Name")->text());
  EXPECT_NE(std::find(names.begin(), names.end(), newcomer), names.end()) << "the newcomer is on the team";
}

}  // namespace
}  // namespace cupid
