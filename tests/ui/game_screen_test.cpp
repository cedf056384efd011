// The game screen on a seeded run of the packaged content: tags for live events, the detail
// panel of a selected event, tap-to-assign with refusals as toasts, the end of the day and
// the morning popups one at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "core/game.h"
#include "core/game_config.h"
#include "core/text_table.h"
#include "engine/button.h"
#include "engine/compositor.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "pointer_events.h"
#include "ui/event_tag.h"
#include "ui/game_screen.h"
#include "ui/long_press_button.h"
#include "ui/overlays/overlay_base.h"
#include "ui/preferences.h"
#include "ui/overlays/settlement_overlay.h"
#include "ui/overlays/skit_overlay.h"
#include "ui/tag_placement.h"
#include "ui/town_background.h"
#include "ui/ui_theme.h"
#include "ui/ui_widgets.h"

namespace cupid {
namespace {

// Drives a real Game and its GameScreen together, with both the game's seed and the shuffle
// generator fixed so that a run repeats. Tests act through pointer events, through the screen's
// own handlers or on Game directly, step the tree, and then compare the widgets with the game's
// state. Time passes only in frames(), so toasts, slides and holds are measured in steps of 16 ms.
// A new run opens with popups that block the map, which is why nearly all tests begin with
// close_all_popups(). After a direct change to a Game field, a test emits the matching signal or
// calls the rebuild itself.
class GameScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_ui_widgets();
    config = std::make_unique<GameConfig>(default_config_dir());
    // The game is built on *config, and config is declared before it, so it is also destroyed
    // after it.
    game = std::make_unique<Game>(*config, user_data.path(), package_root());
    // Set before new_game(), so the first day is already drawn from the fixed seed.
    game->seed_source = [] { return 20261230ULL; };
    game->shuffle_rng = &shuffles;
    game->new_game("女", 0);
    shell.set_full_rect();
    // One step with the shell at full size comes before the screen is built in it.
    tree.step(0.016);
    screen = GameScreen::show(shell, *game, nullptr);
    ASSERT_NE(screen, nullptr);
    frames(3);
  }
  // At the default step, 30 frames are about half a second and 400 frames are 6.4 s.
  void frames(int n, double dt = 0.016) {
    for (int i = 0; i < n; ++i) tree.step(dt);
  }
  // Goes through the tree's dispatch at the widget's centre, so whatever lies on top there takes
  // the press. A widget that is covered or still sliding in cannot be tapped this way; tests run
  // some frames first.
  void tap(const Widget& w) {
    const Rect r = w.canvas_rect();
    const Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    tree.dispatch(testing::press_at(at));
    tree.dispatch(testing::release_at(at));
    frames(2);
  }
  std::vector<OverlayBase*> overlays() const {
    std::vector<OverlayBase*> out;
    for (const auto& child : screen->find("OverlayRoot")->children()) {
      auto* o = dynamic_cast<OverlayBase*>(child.get());
      // A dismissed overlay may still be a child of the root for a while, so it is left out of the
      // count.
      if (o && !o->is_dismissed()) out.push_back(o);
    }
    return out;
  }
  // Closes the morning popups the way the player would, by dismissing them one by one.
  std::vector<std::string> close_all_popups() {
    std::vector<std::string> seen;
    // The guard ends the loop after 12 rounds, so a popup that keeps returning fails a later check
    // instead of hanging the run.
    for (int guard = 0; guard < 12 && !overlays().empty(); ++guard) {
      EXPECT_EQ(overlays().size(), 1u) << "popups come one at a time";
      OverlayBase* top = overlays().front();
      // The name is taken before dismiss(), after which the overlay may be destroyed by the frames
      // that follow.
      seen.emplace_back(top->class_name());
      top->dismiss();
      frames(2);
    }
    return seen;
  }
  // Every toast text asked for, on show and waiting, in order.
  std::vector<std::string> toast_texts() const {
    std::vector<std::string> out;
    if (!screen->toasts().current().empty()) out.push_back(screen->toasts().current());
    for (const auto& e : screen->toasts().waiting()) out.push_back(e.text);
    return out;
  }
  // Matches part of a text, among the toast on show and those waiting. One that has run out is no
  // longer found, so check soon after the action.
  bool toasted(const std::string& text) const {
    for (const auto& t : toast_texts()) {
      if (t.find(text) != std::string::npos) return true;
    }
    return false;
  }
  LongPressButton* char_card(const PersonPtr& p) const {
    return screen->find<LongPressButton>("CharCard_" + p->id);
  }
  std::string label(const char* name) const { return screen->find<Label>(name)->text(); }
  // Fills the first event that can be filled completely, by hand through Game as the taps
  // would (it is left selected), and that costs action points when `costly`; null if none.
  EventPtr fill_some_event(bool costly = false) {
    for (const EventPtr& e : game->active_events) {
      // Selecting first mirrors the player's path, and the event that is returned is still the
      // selected one.
      screen->_select_event(e);
      for (int i = 0; i < static_cast<int>(e->assigned.size()); ++i) {
        for (const PersonPtr& p : game->persons) {
          // An empty string from the try_assign calls means success; any other text is the reason
          // for the refusal. Each slot therefore takes the first person that Game accepts.
          if (game->try_assign_person(e, p, i).empty()) break;
        }
      }
      if (e->card_required()) {
        for (const CardPtr& c : game->in_hand_cards()) {
          if (game->try_assign_card(e, c).empty()) break;
        }
      }
      // Slots or a card may have stayed unfilled above, so the result counts only if Game itself
      // calls the arrangement complete.
      if (game->assignment_is_complete(e.get()) && (!costly || e->ap_cost() > 0)) return e;
    }
    return nullptr;
  }

  // The game holds a pointer to this generator, so it is declared before the game and outlives it.
  Rng shuffles{11};
  testing::TempDir user_data;
  std::unique_ptr<GameConfig> config;
  std::unique_ptr<Game> game;
  SceneTree tree{{1624, 750}};
  // Refers to a widget owned by the tree above, so the order of these two members matters.
  ScreenShell& shell = tree.root().add<ScreenShell>();
  GameScreen* screen = nullptr;
};

TEST_F(GameScreenTest, FirstMorningShowsThePopupsOneAtATimeThenTheMap) {
  ASSERT_FALSE(overlays().empty());
  EXPECT_TRUE(screen->_modal);
  EXPECT_FALSE(screen->find("HUDPanel")->visible()) << "full overlays hide the main interface";
  const auto seen = close_all_popups();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "IntroTeamOverlay");
  EXPECT_FALSE(screen->_modal);
  EXPECT_TRUE(screen->find("HUDPanel")->visible());
  // Closing the last popup must also leave the queue empty, or the map would be blocked again.
  EXPECT_TRUE(game->pending_popups.empty());
}

TEST_F(GameScreenTest, HudReadsTheRun) {
  close_all_popups();
  EXPECT_EQ(label("DayLabel"), "考核第 1 / " + std::to_string(game->total_days()) + " 天 · " + game->weekday_name(1));
  EXPECT_EQ(label("LoveValue"), std::to_string(game->love));
  EXPECT_EQ(label("HateValue"), std::to_string(game->hate));
  int icons = 0;
  // The comparison adds 1 or 0, so children of the row with other names do not count.
  for (const auto& c : screen->find("ApRow")->children()) icons += c->name() == "ApIcon";
  EXPECT_EQ(icons, config->b_int("ap_per_day", 3));
}

TEST_F(GameScreenTest, ActionPointIconsAlwaysNumberTheDailyPointsAndGreyTheSpent) {
  close_all_popups();
  struct Case {
    int ap;
    int spent;
  };
  const int total = config->b_int("ap_per_day", 3);
  // The number of icons stays fixed while the grey ones follow the points used. With 3 a day, 1
  // left gives 2 grey, and -2 left gives 3 grey, not 5.
  const std::vector<Case> cases = {{total, 0}, {1, total - 1}, {0, total}, {-2, total}};
  for (const Case& c : cases) {
    game->ap = c.ap;
    // Setting ap directly redraws nothing; this signal makes the HUD read it again.
    game->state_changed.emit();
    int icons = 0, grey = 0;
    for (const auto& child : screen->find("ApRow")->children()) {
      if (child->name() != "ApIcon") continue;
      ++icons;
      grey += child->modulate() == GameScreen::SPENT_AP_TINT;
    }
    EXPECT_EQ(icons, total) << "ap " << c.ap;
    EXPECT_EQ(grey, c.spent) << "ap " << c.ap;
  }
}

// Filling slots only reserves the points (faded); they look spent (grey) once confirmed.
TEST_F(GameScreenTest, ActionPointsLookSpentOnlyOnceTheArrangementIsConfirmed) {
  close_all_popups();
  // Asks for an event that costs points. With a cost of 0 both counts would match without showing
  // anything.
  const EventPtr ev = fill_some_event(true);
  ASSERT_NE(ev, nullptr) << "the seeded first day has an event that can be filled";
  auto count = [&](const Color& tint) {
    int n = 0;
    for (const auto& child : screen->find("ApRow")->children()) n += child->name() == "ApIcon" && child->modulate() == tint;
    return n;
  };
  game->state_changed.emit();
  EXPECT_EQ(count(GameScreen::RESERVED_AP_TINT), ev->ap_cost());
  EXPECT_EQ(count(GameScreen::SPENT_AP_TINT), 0);
  // Sets the flag directly, leaving out the confirm button, so that only the colouring is under
  // test.
  ev->arrange_confirmed = true;
  game->state_changed.emit();
  EXPECT_EQ(count(GameScreen::RESERVED_AP_TINT), 0);
  EXPECT_EQ(count(GameScreen::SPENT_AP_TINT), ev->ap_cost());
}

TEST_F(GameScreenTest, NightDarkensTheTownAndItsNoticeShowsOncePerNight) {
  close_all_popups();
  int night = 1;
  while (night <= game->total_days() && !game->is_night(night)) ++night;
  ASSERT_LE(night, game->total_days());
  game->day = night;
  // The same night is reported three times, yet the notice may be queued only once.
  for (int i = 0; i < 3; ++i) game->state_changed.emit();
  int notices = 0;
  for (const auto& t : toast_texts()) notices += t.find("🌙 周末夜晚") != std::string::npos;
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(screen->find<TownBackground>("img_bg")->night());
  // Steps back to the day before if there is one and it is not a night; otherwise it stays. The
  // check below compares with is_night(), so it holds either way.
  game->day = night - 1 >= 1 && !game->is_night(night - 1) ? night - 1 : night;
  game->state_changed.emit();
  EXPECT_EQ(screen->find<TownBackground>("img_bg")->night(), game->is_night(game->day));
}

TEST_F(GameScreenTest, OneTagPerLiveEventKeptInPlaceAcrossRebuilds) {
  close_all_popups();
  ASSERT_FALSE(game->active_events.empty());
  const double hand_top = screen->find("HandBar")->position().y;
  // Two areas are in use: the map area, bounded by the HUD panel and the hand, which holds for
  // each tag, and the safe rectangle, which is checked for the first tag alone.
  const Rect safe = TagPlacement::safe_rect({1624, 750}, hand_top);
  const Rect map = TagPlacement::map_area({1624, 750}, screen->find("HUDPanel")->rect().bottom(), hand_top);
  std::map<std::string, Vec2> first;
  for (const EventPtr& ev : game->active_events) {
    EventTag* tag = screen->tag_of(ev->instance_id);
    ASSERT_NE(tag, nullptr);
    const Rect r = tag->rect();
    EXPECT_TRUE(TagPlacement::inside(r.position(), map));
    first[ev->instance_id] = r.position();
  }
  // The first tag of an empty map always finds its place in the safe rectangle.
  const Rect r = screen->tag_of(game->active_events.front()->instance_id)->rect();
  // Half a pixel is allowed on the right and bottom edges, where position and size are added up.
  EXPECT_TRUE(r.x >= safe.x && r.right() <= safe.right() + 0.5 && r.y >= safe.y && r.bottom() <= safe.bottom() + 0.5);
  EXPECT_EQ(screen->find("TagLayer")->child_count(), static_cast<int>(game->active_events.size()));
  // Selecting and deselecting makes the screen refresh its tags, and each must come back to the
  // position noted above.
  screen->_select_event(game->active_events.front());
  screen->_deselect_event();
  frames(2);
  for (const EventPtr& ev : game->active_events) {
    EXPECT_EQ(screen->tag_of(ev->instance_id)->rect().position(), first[ev->instance_id]);
  }
}

TEST_F(GameScreenTest, SelectingATagFillsAndOpensThePanel) {
  close_all_popups();
  const EventPtr ev = game->active_events.back();  // drawn on top of any tag it overlaps
  tap(*screen->tag_of(ev->instance_id));
  // Lets the panel slide in before its contents and visibility are read.
  frames(20);
  EXPECT_EQ(screen->selected_event, ev);
  EXPECT_TRUE(screen->find("DetailCard")->visible());
  EXPECT_FALSE(screen->find("NextDayBtn")->visible());
  EXPECT_EQ(label("DetailTitle"), ev->title());
  EXPECT_NE(label("DetailMeta").find("消耗行动力"), std::string::npos);
  // The panel states the deadline in the tag's words.
  const int today = game->day;
  // On the deadline day itself the line starts with 今天截止, and one day earlier with 1天后截止.
  for (const auto& [day, due] : std::vector<std::pair<int, std::string>>{{ev->deadline_day, "今天截止 · "},
                                                                          {ev->deadline_day - 1, "1天后截止 · "}}) {
    game->day = day;
    // The panel is closed and opened again, so that its text is written anew for the changed day.
    screen->_deselect_event();
    frames(2);
    tap(*screen->tag_of(ev->instance_id));
    frames(20);
    // rfind with position 0 can match only at the start of the text, so a result of 0 means the
    // line begins with the deadline.
    EXPECT_EQ(label("DetailMeta").rfind(due, 0), 0u) << label("DetailMeta");
  }
  // The day is put back before the remaining checks, which belong to the real first day.
  game->day = today;
  // One box per person slot, plus a single card box if the event takes a required or an optional
  // card. Two slots and a card make 3 boxes.
  const int boxes = static_cast<int>(ev->slots().size()) +
                    (ev->required_card_types().empty() && ev->optional_card_types().empty() ? 0 : 1);
  EXPECT_EQ(screen->find("SlotsRow")->child_count(), boxes);
  EXPECT_GE(screen->find("DetailChips")->child_count(), 1);

  // The rectangle is noted while the panel is open, because it is needed after the panel has gone.
  const Rect card = screen->find("DetailCard")->canvas_rect();
  tree.dispatch(testing::press_at({100, 400}));
  tree.dispatch(testing::release_at({100, 400}));
  frames(30);
  EXPECT_EQ(screen->selected_event, nullptr) << "a background press closes the selection";
  // Closed, the panel keeps its pictures but is neither drawn nor pressed.
  EXPECT_EQ(screen->find("DetailSlide")->opacity(), 0);
  // Climbs from the widget that was hit to the root, since a press on a child of the panel would
  // count as a press on the panel. Hitting nothing at all passes too.
  for (const Widget* w = tree.hit_test({card.x + card.w / 2, card.y + card.h / 2}); w; w = w->parent()) {
    EXPECT_NE(w->name(), "DetailCard") << "a press where the panel stood reaches " << w->name();
  }
  EXPECT_TRUE(screen->find("NextDayBtn")->visible());
}


TEST_F(GameScreenTest, TapsAssignAndRemoveAndRefusalsBecomeToasts) {
  close_all_popups();
  EventPtr ev;
  for (const EventPtr& e : game->active_events) {
    // Takes an event with slots and no bound people, so that a person placed by tap can also be
    // taken out again.
    if (!e->slots().empty() && e->bound_ids.empty()) ev = e;
  }
  if (!ev) ev = game->active_events.front();
  screen->_select_event(ev);
  frames(20);

  // Tap persons until one is placed: Game may refuse some, and every refusal is a toast.
  PersonPtr placed;
  for (const PersonPtr& p : game->persons) {
    // Counting before each tap shows that this tap, and not an earlier one, brought the new toast.
    const size_t before = toast_texts().size();
    tap(*char_card(p));
    if (std::find(ev->assigned.begin(), ev->assigned.end(), p) != ev->assigned.end()) {
      placed = p;
      break;
    }
    EXPECT_GT(toast_texts().size(), before) << "a refused tap says why";
  }
  ASSERT_NE(placed, nullptr);
  EXPECT_GE(screen->tag_of(ev->instance_id)->find("Bubbles")->child_count(), 1) << "the placed face shows on the tag";
  EXPECT_TRUE(screen->tag_of(ev->instance_id)->find("Bubbles")->visible());

  // The slot is worked out from where Game put the person, since the tap itself names no slot.
  const int slot = static_cast<int>(std::find(ev->assigned.begin(), ev->assigned.end(), placed) - ev->assigned.begin());
  tap(*char_card(placed));
  EXPECT_EQ(ev->assigned[slot], nullptr) << "a second tap takes the person out";
  // Emptying a slot also picks it, which is what sends the next tap back to the same place.
  EXPECT_EQ(screen->slot_pick_index, slot);
  tap(*char_card(placed));
  EXPECT_EQ(ev->assigned[slot], placed) << "and a third puts them back into the picked slot";
  // Filling the picked slot uses up the pick, and -1 means that none is picked.
  EXPECT_EQ(screen->slot_pick_index, -1);
}

TEST_F(GameScreenTest, EndOfDayIsRefusedWhileACompleteArrangementIsUnconfirmed) {
  close_all_popups();
  EventPtr ev;
  for (const EventPtr& e : game->active_events) {
    // An event without slots is preferred because it needs no people; only if there is none does
    // the test fill one by hand.
    if (!e->slots().empty()) continue;
    ev = e;
  }
  if (!ev) {
    ev = fill_some_event();
  } else {
    screen->_select_event(ev);
  }
  ASSERT_NE(ev, nullptr) << "the seeded first day has an event that can be arranged";
  ASSERT_TRUE(game->assignment_is_complete(ev.get()));
  const int day = game->day;

  // Calls the handler behind the day button directly, so the refusal does not depend on the button
  // being within reach while the panel is open.
  screen->_on_next_day();
  frames(2);
  // The refusal changes nothing: same day, no report, just the toast that tells the player to
  // confirm.
  EXPECT_EQ(game->day, day);
  EXPECT_TRUE(overlays().empty());
  EXPECT_TRUE(toasted("有事件已安排好，点【确认安排】后生效"));
}

TEST_F(GameScreenTest, ConfirmThenEndDayShowsTheReportAndConfirmingItAdvances) {
  close_all_popups();
  const EventPtr ev = game->active_events.front();
  screen->_select_event(ev);
  frames(20);
  tap(*screen->find("ConfirmArrangeBtn"));
  // The first event may or may not be complete without any help. If it was not confirmed, the
  // toast must say so, and it is deselected so that the day can end.
  if (!screen->_arrange_hint().empty() || screen->selected_event) {
    EXPECT_TRUE(toasted("事件似乎没有安排完成："));
    screen->_deselect_event();
  }
  frames(20);
  const int day = game->day;
  tap(*screen->find("NextDayBtn"));
  ASSERT_EQ(overlays().size(), 1u);
  auto* report = dynamic_cast<SettlementOverlay*>(overlays().front());
  ASSERT_NE(report, nullptr);
  // The report is for the day that has just ended. The day itself is seen to have moved on after
  // confirm().
  EXPECT_EQ(report->report().day, day);
  EXPECT_FALSE(screen->find("HandBar")->visible());

  report->confirm();
  frames(3);
  EXPECT_EQ(game->day, day + 1);
  EXPECT_LE(overlays().size(), 1u) << "the next morning's popups come one at a time";
  close_all_popups();
  frames(30);
  // Once the new morning's popups are closed, the interface that the report had hidden is back.
  EXPECT_FALSE(screen->_modal);
  EXPECT_TRUE(screen->find("HandBar")->visible());
  EXPECT_NE(label("DayLabel").find("第 " + std::to_string(day + 1) + " /"), std::string::npos);
}

TEST_F(GameScreenTest, ToastsRunOneAfterAnotherInOrder) {
  close_all_popups();
  frames(400);  // any start-up toast runs out
  screen->toast("一");
  screen->toast("二");
  EXPECT_EQ(screen->toasts().current(), "一");
  // 150 frames of 16 ms are 2.4 s and 15 more make 2.64 s, so the two checks stand on either side
  // of the change at 2.55 s.
  frames(150);  // 2.4 s: the first is still on
  EXPECT_EQ(screen->toasts().current(), "一");
  frames(15);   // past 2.55 s
  EXPECT_EQ(screen->toasts().current(), "二");
  EXPECT_TRUE(screen->find("ToastPanel")->visible());
  // Another 3.2 s is longer than one toast lasts, so the queue runs dry and the panel hides.
  frames(200);
  EXPECT_TRUE(screen->toasts().current().empty());
  EXPECT_FALSE(screen->find("ToastPanel")->visible());
}

// A notice shows on the day its event happens: one still on show or waiting when the day
// ends is not shown again the next morning (the new card's toast once came back for days).
TEST_F(GameScreenTest, ToastsOfADayDoNotComeBackTheNextMorning) {
  close_all_popups();
  // Two toasts, so that one is on show and one is still waiting when the day ends. Both must be
  // dropped.
  screen->toast("昨天的消息");
  screen->toast("也是昨天的");
  ASSERT_EQ(screen->toasts().current(), "昨天的消息");
  tap(*screen->find("NextDayBtn"));
  ASSERT_EQ(overlays().size(), 1u);
  auto* report = dynamic_cast<SettlementOverlay*>(overlays().front());
  ASSERT_NE(report, nullptr);
  report->confirm();
  frames(3);
  close_all_popups();
  frames(20);
  EXPECT_FALSE(toasted("昨天的消息"));
  EXPECT_FALSE(toasted("也是昨天的"));
}

// Settings opened from the pause menu stand alone: the menu steps aside and comes back after.
TEST_F(GameScreenTest, SettingsFromThePauseMenuHideItUntilTheyClose) {
  close_all_popups();
  // The preferences live in the test's temporary folder and are declared here because the screen
  // is handed their address.
  Preferences preferences(user_data.file(Game::META_PATH));
  screen->set_comforts(&preferences, nullptr);
  screen->open_pause_menu();
  frames(10);
  ASSERT_EQ(overlays().size(), 1u);
  OverlayBase* pause = overlays().front();
  screen->open_settings();
  frames(10);
  // The pause menu is hidden but not dismissed, so it still counts as an overlay beside the
  // settings.
  ASSERT_EQ(overlays().size(), 2u);
  EXPECT_FALSE(pause->visible());
  // The newest overlay is the last child, so back() is the settings and not the menu.
  overlays().back()->dismiss();
  frames(30);
  ASSERT_EQ(overlays().size(), 1u);
  EXPECT_TRUE(pause->visible());
}

TEST_F(GameScreenTest, SlotTapsPickUnpickAndEmpty) {
  close_all_popups();
  EventPtr ev;
  for (const EventPtr& e : game->active_events) {
    // Two slots are needed to see the pick move from one to the other, and bound people would
    // leave fewer slots free to pick.
    if (e->slots().size() >= 2 && e->bound_ids.empty()) ev = e;
  }
  if (!ev) GTEST_SKIP() << "no two-slot event on the seeded first day";
  screen->_select_event(ev);
  struct Step {
    int slot;
    int picked_after;
  };
  // Each row is a tap and the pick after it: slot 0 is picked, the same tap drops it (-1), slot 1
  // is picked, and a tap on slot 0 moves the pick there.
  const std::vector<Step> steps = {{0, 0}, {0, -1}, {1, 1}, {0, 0}};
  for (const Step& s : steps) {
    screen->_on_slot_clicked(s.slot);
    EXPECT_EQ(screen->slot_pick_index, s.picked_after) << "slot " << s.slot;
  }
  // The last step left slot 0 picked, so the first box is the one that must wear the mark.
  auto* box = dynamic_cast<Button*>(screen->find("SlotsRow")->child(0));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->style(ButtonState::normal).border.left, 4) << "the picked slot wears the wide border";
  // Hovering must not change the look, or the mark would vanish under the pointer.
  EXPECT_EQ(box->style(ButtonState::hover), box->style(ButtonState::normal));
}

TEST_F(GameScreenTest, LeavingAnUnconfirmedArrangementThrowsItAway) {
  close_all_popups();
  // Lets earlier toasts run out, so the one looked for below comes from this test.
  frames(400);
  const EventPtr ev = game->active_events.back();
  screen->_select_event(ev);
  PersonPtr placed;
  for (const PersonPtr& p : game->persons) {
    // The check for an empty list comes first, because an event without slots has no index 0 to
    // fill or to read afterwards.
    if (!ev->assigned.empty() && game->try_assign_person(ev, p, 0).empty()) {
      placed = p;
      break;
    }
  }
  if (!placed) GTEST_SKIP() << "nobody fits the event";
  screen->_deselect_event();
  // Deselecting has emptied the slot in the game's own record, not just on the screen.
  EXPECT_EQ(ev->assigned[0], nullptr);
  EXPECT_TRUE(toasted("未确认的安排已作废"));
}

TEST_F(GameScreenTest, IncompleteConfirmationShakesAndSaysWhy) {
  close_all_popups();
  EventPtr ev;
  for (const EventPtr& e : game->active_events) {
    // Any event with slots will do, as nobody has been placed and confirming it must fail.
    if (!e->slots().empty()) ev = e;
  }
  ASSERT_NE(ev, nullptr);
  screen->_select_event(ev);
  frames(20);
  screen->_on_confirm_arrange();
  EXPECT_EQ(screen->selected_event, ev);
  EXPECT_FALSE(ev->arrange_confirmed);
  // The toast joins a fixed opening to the reason from the text table, so the test follows the
  // packaged wording.
  EXPECT_TRUE(toasted("事件似乎没有安排完成：" + text(*config, texts::NEED_SLOT)));
  frames(3);
  // About 48 ms in, the tag is off its stored position. After another half second it must be back
  // exactly, or repeated shakes would let it drift.
  EXPECT_NE(screen->tag_of(ev->instance_id)->offsets()[0], screen->_tag_positions[ev->instance_id].x);
  frames(30);
  EXPECT_EQ(screen->tag_of(ev->instance_id)->offsets()[0], screen->_tag_positions[ev->instance_id].x);
}

TEST_F(GameScreenTest, HoldingACardOpensItsDetailsOverTheVisibleInterface) {
  close_all_popups();
  const auto cards = game->in_hand_cards();
  ASSERT_FALSE(cards.empty());
  Widget* card = screen->find("ActionCard_" + cards.front()->uid);
  ASSERT_NE(card, nullptr);
  const Rect r = card->canvas_rect();
  tree.dispatch(testing::press_at({r.x + r.w / 2, r.y + r.h / 2}));
  // 40 frames are 0.64 s between press and release, so this is read as a hold and not as a tap.
  frames(40);  // past the hold time
  tree.dispatch(testing::release_at({r.x + r.w / 2, r.y + r.h / 2}));
  frames(2);
  ASSERT_EQ(overlays().size(), 1u);
  EXPECT_EQ(overlays().front()->class_name(), "InfoOverlay");
  EXPECT_TRUE(screen->find("HandBar")->visible()) << "details keep the main interface";
  EXPECT_TRUE(screen->_modal);
  // Calls the handler directly, since the overlay may catch a tap before it reaches the tag.
  screen->_select_event(game->active_events.back());
  EXPECT_EQ(screen->selected_event, nullptr) << "tags do nothing while an overlay is up";
  overlays().front()->dismiss();
  frames(2);
  EXPECT_FALSE(screen->_modal);
}

TEST_F(GameScreenTest, PopupQueueActsOnEachEntryInTurn) {
  close_all_popups();
  frames(400);
  PopupEntry notice;
  notice.type = "card_notice";
  notice.card_type = "牵引";
  notice.card_name = "牵引卡·红线";
  notice.expires_day = game->day + 3;
  PopupEntry unknown;
  unknown.type = "made_up";
  PopupEntry intro;
  intro.type = "intro_team";
  // The notice is handled by a toast and a dealt card without stopping, the unknown type is passed
  // over, and the introduction opens an overlay and halts the queue. The second unknown entry is
  // the one left, hence the size of 1 below.
  game->pending_popups = {notice, unknown, intro, unknown};
  screen->_show_next_popup();
  frames(2);
  EXPECT_TRUE(toasted("【新的行动卡】"));
  EXPECT_NE(screen->find_node("DealLayer"), nullptr);
  ASSERT_EQ(overlays().size(), 1u);
  EXPECT_EQ(overlays().front()->class_name(), "IntroTeamOverlay");
  EXPECT_EQ(game->pending_popups.size(), 1u) << "the rest waits for the overlay to close";
  overlays().front()->dismiss();
  frames(2);
  // Closing the overlay resumes the queue, which drops the last unknown entry and opens nothing
  // for it.
  EXPECT_TRUE(game->pending_popups.empty());
  EXPECT_TRUE(overlays().empty());
  // 120 frames are 1.92 s, enough for the card's flight to end and its layer to be removed.
  frames(120);
  EXPECT_EQ(screen->find_node("DealLayer"), nullptr) << "the dealt card has flown into the hand";
}

TEST_F(GameScreenTest, TheLastReportLeadsToTheEndingSkitThenTheEndingScreen) {
  close_all_popups();
  // Jumps straight to the last day, so that ending it settles the whole run.
  game->day = game->total_days();
  screen->_on_next_day();
  frames(2);
  ASSERT_EQ(overlays().size(), 1u);
  auto* report = dynamic_cast<SettlementOverlay*>(overlays().front());
  ASSERT_NE(report, nullptr);
  // Kept as a copy, since the report belongs to an overlay that is about to close.
  const std::string ending = report->report().ending_id;
  ASSERT_FALSE(ending.empty()) << "the run ends after its last day";
  EXPECT_TRUE(game->game_over);
  report->confirm();
  frames(2);
  ASSERT_EQ(overlays().size(), 1u);
  auto* skit = dynamic_cast<SkitOverlay*>(overlays().front());
  ASSERT_NE(skit, nullptr);
  EXPECT_EQ(skit->mode(), SkitOverlay::MODE_ENDING);
  EXPECT_FALSE(screen->find("HUDPanel")->visible());
  // With the run over, ending the day once more must not open a second report over the skit.
  screen->_on_next_day();
  EXPECT_EQ(overlays().size(), 1u) << "the day button does nothing once the run is over";

  devlog::Capture quiet;  // the ending screen's layout belongs to another part of the game
  skit->dismiss();
  frames(2);
  // The old pointer is only compared here, not followed, because the screen may already be gone.
  EXPECT_NE(shell.current_screen(), static_cast<Widget*>(screen)) << "the game screen made way for the ending";
}

TEST_F(GameScreenTest, AFailedSaveIsToldOnceInAToast) {
  close_all_popups();
  ASSERT_TRUE(delete_file(game->save_path()));
  // A directory now stands at the save path, so writing the save file there fails on each try.
  ASSERT_TRUE(make_directories(game->save_path()));  // the save cannot take its place
  {
    devlog::Capture log;
    EXPECT_FALSE(game->save_game());
    // The second failure has the same cause and must not add another toast.
    EXPECT_FALSE(game->save_game());
  }
  int told = 0;
  for (const auto& t : toast_texts()) told += t.find("无法保存进度") != std::string::npos;
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(toasted(game->save_path()));
  frames(20);
  // Draws the current frame, with the toast on it, to a picture for looking at; nothing is
  // compared with it.
  Compositor compositor;
  compositor.set_frame(1624, 750, 1, {});
  compositor.render(tree);
  std::filesystem::create_directories(UI_SHOT_DIR);
  compositor.write_png(std::string(UI_SHOT_DIR) + "/storage_notice_toast.png");
}

// Today's confirmed arrangements are only kept once the day settles: leaving asks first, once.
TEST_F(GameScreenTest, LeavingWithConfirmedArrangementsAsksOnceAndKeepsPlayingByDefault) {
  close_all_popups();
  int quits = 0;
  screen->set_comforts(nullptr, [&] { ++quits; });
  // With nothing confirmed there is nothing to lose, so the callback runs within the call itself.
  screen->leave_run(false, [&] { ++quits; });
  EXPECT_EQ(quits, 1) << "nothing confirmed: quits at once";

  const EventPtr ev = fill_some_event();
  ASSERT_NE(ev, nullptr);
  frames(20);  // the panel slides in
  tap(*screen->find("ConfirmArrangeBtn"));
  // A tap that missed the button would leave nothing confirmed, and the question below would never
  // come.
  ASSERT_TRUE(ev->arrange_confirmed);
  frames(20);
  auto question = [&]() -> OverlayBase* { return overlays().empty() ? nullptr : overlays().back(); };
  struct Case {
    const char* name;
    std::function<void(OverlayBase&)> answer;
    int quits;
  };
  // Both keys mean staying, so neither closes the game by accident. Quitting takes the button, or
  // a second request made while the question is still open.
  const std::vector<Case> cases = {
      {"Enter keeps playing", [&](OverlayBase&) { tree.dispatch_key(KeyEvent{.key = Key::enter}); }, 0},
      {"Esc keeps playing", [&](OverlayBase&) { tree.dispatch_key(KeyEvent{.key = Key::escape}); }, 0},
      {"仍然退出 quits", [&](OverlayBase& o) { o.find<Button>("CancelBtn")->press(); }, 1},
      {"a second request quits", [&](OverlayBase&) { screen->leave_run(false, [&] { ++quits; }); }, 1},
  };
  for (const Case& c : cases) {
    // Reset for each case, so the expected 0 or 1 belongs to that answer alone.
    quits = 0;
    screen->leave_run(false, [&] { ++quits; });
    frames(10);
    OverlayBase* asked = question();
    ASSERT_NE(asked, nullptr) << c.name;
    // Watches whether the overlay still exists. It may be destroyed in the frames after the
    // answer, which would leave the plain pointer dangling.
    const std::weak_ptr<void> alive = asked->lifetime();
    EXPECT_NE(asked->find<Label>("BodyLabel")->text().find("1 项安排"), std::string::npos) << c.name;
    EXPECT_EQ(quits, 0) << c.name;
    c.answer(*asked);
    frames(10);
    EXPECT_EQ(quits, c.quits) << c.name;
    // The lifetime is tested first, so the pointer is used only while the overlay exists. A
    // question still open is closed here, or the next request would count as the second one.
    if (!alive.expired() && !asked->is_dismissed()) asked->dismiss();
    frames(10);
  }
  // The pause menu's 退出游戏 goes the same way.
  quits = 0;
  screen->open_pause_menu();
  frames(10);
  overlays().back()->find<Button>("QuitBtn")->press();
  frames(10);
  EXPECT_EQ(quits, 0);
  // The menu and the question are both open, and nothing has quit yet.
  EXPECT_EQ(overlays().size(), 2u) << "asked over the menu";
}

// On the last morning nothing reads past the run's end.
TEST_F(GameScreenTest, OnTheLastDayNoDeadlineOrCardReadsPastTheRunsEnd) {
  close_all_popups();
  game->day = game->total_days();
  const EventPtr ev = game->active_events.front();
  // Two days beyond the last day, so the true last chance is today, and the tag must say so.
  ev->deadline_day = game->day + 2;
  const std::vector<CardPtr> cards = game->in_hand_cards();
  ASSERT_GE(cards.size(), 2u);
  // One card expires after the run ends and one expires today, so the text and the red colour can
  // be told apart side by side.
  cards[0]->expires_day = game->day + 4;
  cards[1]->expires_day = game->day;
  // The fields were changed behind the screen's back, so the tags are rebuilt by hand and the
  // signal after it refreshes the cards.
  screen->_rebuild_tags();
  game->hand_changed.emit();
  frames(5);
  EXPECT_EQ(screen->tag_of(ev->instance_id)->find<Label>("Days")->text(), "今天截止");
  auto days_of = [&](const CardPtr& c) { return screen->find("ActionCard_" + c->uid)->find<Label>("DaysLeft"); };
  EXPECT_EQ(days_of(cards[0])->text(), "至考核结束");
  EXPECT_NE(days_of(cards[0])->color(), UiTheme::RED) << "it can never expire: not urgent";
  EXPECT_EQ(days_of(cards[1])->text(), "今日到期");
  EXPECT_EQ(days_of(cards[1])->color(), UiTheme::RED);
  // Its details do not urge it to be spent before an expiry that never comes.
  screen->_show_card_detail(cards[0]);
  frames(10);
  ASSERT_FALSE(overlays().empty());
  const std::string body = overlays().back()->find<Label>("BodyLabel")->text();
  EXPECT_EQ(body.find("过期前"), std::string::npos) << body;
  EXPECT_NE(body.find("用不用都行"), std::string::npos) << body;
}

}  // namespace
}  // namespace cupid
