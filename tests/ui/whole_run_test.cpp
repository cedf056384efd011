// A new player's whole run through the screens: the title, the opening skit, the look, thirty
// days on the game screen with their popups and reports, the ending skit, the ending screen
// and back to the title with the new ending stamped into the collection.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/game.h"
#include "engine/button.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "platform/paths.h"
#include "pointer_events.h"
#include "support/temp_dir.h"
#include "ui/ending_screen.h"
#include "ui/game_screen.h"
#include "ui/overlays/ending_collection_overlay.h"
#include "ui/overlays/settlement_overlay.h"
#include "ui/overlays/skit_overlay.h"
#include "ui/screen_binding.h"
#include "ui/setup_screen.h"
#include "ui/start_screen.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

struct WholeRun : ::testing::Test {
  GameConfig config{default_config_dir()};
  testing::TempDir data;
  Game game{config, data.path()};
  Rng shuffles{5};
  SceneTree tree{{1624, 750}};
  AppContext context{config, game, nullptr};
  ScreenShell* shell = nullptr;
  Connection binding;

  void SetUp() override {
    register_ui_widgets();
    game.seed_source = [] { return 5; };
    game.shuffle_rng = &shuffles;
    game.mark_gameinfo_seen();
    shell = &tree.root().add<ScreenShell>();
    binding = bind_screens(*shell, context);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) tree.step(0.05);
  }
  // Every overlay still up anywhere under the shell, topmost last.
  std::vector<OverlayBase*> open_overlays() { return OverlayBase::open_under(*shell); }
  template <typename T>
  T* overlay() {
    for (OverlayBase* o : open_overlays()) {
      if (auto* t = dynamic_cast<T*>(o)) return t;
    }
    return nullptr;
  }
  // Taps a skit through to its end.
  void play_skit() {
    for (int i = 0; i < 400; ++i) {
      SkitOverlay* skit = overlay<SkitOverlay>();
      if (skit == nullptr) return;
      skit->tap();
      frames(3);
    }
    FAIL() << "the skit never ended";
  }
  // One day as a simple player would: each live event staffed with free townspeople and a card
  // it takes, confirmed; then the day ended and its report confirmed.
  void play_day(GameScreen& screen) {
    for (OverlayBase* o : open_overlays()) {
      if (!dynamic_cast<SettlementOverlay*>(o)) o->dismiss();
    }
    frames(10);
    // Events that can use a card in hand first, soonest-expiring card first: no card is wasted.
    std::vector<EventPtr> live = game.active_events;
    auto urgency = [&](const EventPtr& ev) {
      int best = 1000;
      for (const CardPtr& c : game.in_hand_cards()) {
        if (ev->accepts_card_type(c->card_type)) best = std::min(best, c->expires_day);
      }
      return best;
    };
    std::stable_sort(live.begin(), live.end(),
                     [&](const EventPtr& a, const EventPtr& b) { return urgency(a) < urgency(b); });
    for (const EventPtr& ev : live) {
      if (game.available_ap() < ev->ap_cost()) break;
      screen._select_event(ev);
      for (const PersonPtr& p : game.citizens()) {
        if (game.assignment_is_complete(ev.get())) break;
        if (!game.person_busy_event(p)) screen._on_char_card(p);
      }
      for (const CardPtr& card : game.in_hand_cards()) {
        if (ev->assigned_card || game.card_busy_event(card)) continue;
        if (ev->accepts_card_type(card->card_type)) screen._on_action_card(card);
      }
      if (game.assignment_is_complete(ev.get())) {
        screen._on_confirm_arrange();
      } else {
        game.clear_arrangement(ev);
      }
      screen._deselect_event();
      frames(2);
    }
    screen._on_next_day();
    frames(20);
    if (auto* report = overlay<SettlementOverlay>()) report->confirm();
    frames(20);
  }
};

TEST_F(WholeRun, FromTheTitleToTheEndingAndBack) {
  shell->start(nullptr, ScreenShell::START);
  frames(3);
  ASSERT_NE(dynamic_cast<StartScreen*>(shell->current_screen()), nullptr);
  tree.dispatch(testing::press_at({300, 500}));
  tree.dispatch(testing::release_at({300, 500}));
  frames(30);
  play_skit();
  frames(30);
  auto* setup = dynamic_cast<SetupScreen*>(shell->current_screen());
  ASSERT_NE(setup, nullptr);
  setup->choose_gender("男");
  setup->confirm();
  frames(5);

  for (int guard = 0; guard < 40; ++guard) {
    auto* screen = dynamic_cast<GameScreen*>(shell->current_screen());
    if (screen == nullptr || game.game_over) break;
    play_day(*screen);
  }
  ASSERT_TRUE(game.game_over);
  play_skit();
  frames(20);
  auto* ending = dynamic_cast<EndingScreen*>(shell->current_screen());
  ASSERT_NE(ending, nullptr);
  EXPECT_FALSE(ending->ending_id().empty());
  EXPECT_FALSE(game.has_save());
  EXPECT_TRUE(game.is_ending_unlocked(ending->ending_id()));

  ending->find<Button>("RestartBtn")->pressed.emit();
  frames(5);
  ASSERT_NE(dynamic_cast<StartScreen*>(shell->current_screen()), nullptr);
  EXPECT_NE(overlay<EndingCollectionOverlay>(), nullptr);  // the new ending is stamped in
  EXPECT_EQ(game.pending_new_ending, "");
}

}  // namespace
}  // namespace cupid
