// Overlay changes on the game screen wait for their paint: the picture on screen stays as it
// was, taking no input, while the next popup, the report or the interface coming back is
// painted a share a frame; then one frame that only composes shows the change. What it shows
// is what a paint from scratch gives, entrances start when they are seen, and a popup shows the
// run as the previous answer left it.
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
#include "ui/ending_screen.h"
#include "ui/game_screen.h"
#include "ui/overlays/exam_overlay.h"
#include "ui/overlays/intro_team_overlay.h"
#include "ui/overlays/join_overlay.h"
#include "ui/overlays/overlay_base.h"
#include "ui/overlays/settlement_overlay.h"
#include "ui/overlays/skit_overlay.h"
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
  // Frames while the picture is held, each checked by `between`; the frame that ends the hold
  // (it composes the change) is left in `damage`.
  int held_frames(const std::function<void()>& between) {
    int n = 0;
    for (frame(); n < 200 && tree.picture_held(); frame()) {
      ++n;
      between();
    }
    return n;
  }
  // Whatever is on screen now stays while held, and nothing is composed.
  std::function<void()> picture_stays() {
    return [this, before = picture()] {
      EXPECT_TRUE(damage.empty());
      EXPECT_EQ(picture(), before);
    };
  }
  // The frame on screen is the one a paint of everything from scratch gives.
  void expect_fresh_picture() {
    const std::vector<uint32_t> shown = picture();
    compositor.invalidate_all();
    tree.mark_visual_dirty();
    compositor.render(tree);
    EXPECT_EQ(picture(), shown);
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

TEST_F(OverlayHandoverTest, TheNextPopupShowsOncePaintedAndNothingTakesInputMeanwhile) {
  ASSERT_EQ(overlays().size(), 1u);
  auto* intro = dynamic_cast<IntroTeamOverlay*>(overlays().front());
  ASSERT_NE(intro, nullptr);
  const auto stays = picture_stays();
  intro->dismiss();
  ASSERT_EQ(overlays().size(), 1u);
  auto* exam = dynamic_cast<ExamOverlay*>(overlays().front());
  ASSERT_NE(exam, nullptr);
  const int held = held_frames([&] {
    stays();
    // Presses and keys meant for the popup the player cannot see yet go nowhere.
    tap(*exam->find("KnowBtn"));
    press_enter();
    EXPECT_FALSE(exam->is_dismissed());
  });
  EXPECT_GT(held, 3) << "painted a share a frame";
  EXPECT_FALSE(damage.empty());
  EXPECT_EQ(compositor.last_paints(), 0) << "painted ahead: the change only composes";
  expect_fresh_picture();
  press_enter();
  EXPECT_TRUE(exam->is_dismissed()) << "once shown the popup answers its keys";
}

TEST_F(OverlayHandoverTest, TheInterfaceIsPaintedBeforeItFadesBackIn) {
  overlays().front()->dismiss();
  settle();
  ASSERT_EQ(overlays().size(), 1u);
  // The interface is many widgets: painted at the game's own pace, a few frames.
  compositor.set_ahead_budget(Compositor::AHEAD_MS_IDLE, Compositor::AHEAD_MS_BUSY);
  Widget* hud = screen->find("HUDPanel");
  const auto stays = picture_stays();
  overlays().front()->dismiss();
  EXPECT_TRUE(overlays().empty());
  EXPECT_GE(held_frames([&] {
              stays();
              EXPECT_EQ(hud->opacity(), 0.0) << "the fade waits for the frame it is seen in";
            }),
            1);
  EXPECT_EQ(compositor.last_paints(), 0) << "the fade only composes";
  EXPECT_GT(hud->opacity(), 0.0);
  EXPECT_LT(hud->opacity(), 0.1) << "and starts from the beginning";
  EXPECT_FALSE(screen->_modal);
  settle();
  EXPECT_EQ(hud->opacity(), 1.0);
}

TEST_F(OverlayHandoverTest, TheReportAndTheFirstPopupOfTheMorningShowOncePainted) {
  for (int guard = 0; guard < 4 && !overlays().empty(); ++guard) {
    overlays().back()->dismiss();
    settle();
  }
  ASSERT_TRUE(overlays().empty());
  compositor.set_ahead_budget(Compositor::AHEAD_MS_IDLE, Compositor::AHEAD_MS_BUSY);
  // The eve of a day that opens with an offer to join.
  game->day = 3;
  auto stays = picture_stays();
  screen->_on_next_day();
  auto* report = dynamic_cast<SettlementOverlay*>(overlays().front());
  ASSERT_NE(report, nullptr);
  const Widget* first_row = report->find("List")->child(1);
  EXPECT_GE(held_frames([&] {
              stays();
              EXPECT_EQ(first_row->opacity(), 0.0) << "the rows pop in once the report is seen";
            }),
            1);
  EXPECT_EQ(compositor.last_paints(), 0);
  EXPECT_FALSE(screen->find("HUDPanel")->visible());
  settle();
  EXPECT_EQ(first_row->opacity(), 1.0);

  stays = picture_stays();
  report->confirm();
  ASSERT_FALSE(overlays().empty());
  EXPECT_NE(dynamic_cast<JoinOverlay*>(overlays().front()), nullptr);
  EXPECT_GE(held_frames(stays), 1);
  EXPECT_EQ(compositor.last_paints(), 0);
  expect_fresh_picture();
}

TEST_F(OverlayHandoverTest, TheEndingScreenShowsOncePaintedAndItsPageRisesFromThen) {
  for (int guard = 0; guard < 4 && !overlays().empty(); ++guard) {
    overlays().back()->dismiss();
    settle();
  }
  compositor.set_ahead_budget(Compositor::AHEAD_MS_IDLE, Compositor::AHEAD_MS_BUSY);
  game->day = game->total_days();
  screen->_on_next_day();
  settle();
  dynamic_cast<SettlementOverlay&>(*overlays().front()).confirm();
  auto* skit = dynamic_cast<SkitOverlay*>(overlays().front());
  ASSERT_NE(skit, nullptr);
  EXPECT_FALSE(tree.picture_held()) << "a skit moves from its first frame: it shows at once";
  settle();
  const auto stays = picture_stays();
  skit->dismiss();
  auto* ending = dynamic_cast<EndingScreen*>(shell.current_screen());
  ASSERT_NE(ending, nullptr);
  const Widget* page = ending->find("EndingVBox");
  EXPECT_GE(held_frames([&] {
              stays();
              EXPECT_EQ(page->opacity(), 0.0) << "the page waits for the frame it is seen in";
            }),
            1);
  EXPECT_EQ(compositor.last_paints(), 0) << "the new screen was painted ahead";
  EXPECT_EQ(ending->find("HeartsLayer")->child_count(), EndingScreen::HEART_COUNT) << "every heart from the first";
  EXPECT_GT(page->opacity(), 0.0);
  EXPECT_LT(page->opacity(), 0.2);
  settle();
  EXPECT_EQ(page->opacity(), 1.0);
  expect_fresh_picture();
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
