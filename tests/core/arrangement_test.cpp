/*
 * Pins the rules for seating people and cards in events. try_assign_person and try_assign_card
 * return an empty string when the placement stands and a refusal text when it does not;
 * validate_assignment judges a whole line-up, and execute_event runs one. A refusal names a single
 * broken rule, so where several are broken the expected text also pins the order of the checks.
 * Many tests build on the placements made in their earlier lines, so moving a line can change
 * which rule answers.
 */
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "support/town.h"

namespace cupid {
namespace {

using testing::GameFixture;
using testing::make_town;
using testing::set_aff;

// Each definition carries the rule its tests need. An empty slot object makes no demand of its
// own. strict asks for a 恨意 card as well as 50 affection each way, and locked needs two to be
// completed first and then its actors.
constexpr const char* EVENTS = R"({"events": [
  {"id": "two", "title": "二人", "slots": [{}, {}]},
  {"id": "other", "title": "另一件事", "slots": [{}, {}]},
  {"id": "me", "title": "亲自", "slots": [{"require_player": true}, {}]},
  {"id": "jobs", "title": "职业", "slots": [{}, {}],
   "spawn_conditions": [{"type": "occupation_pair", "a": "花店店主", "b": "兽医"}]},
  {"id": "moods", "title": "性格", "slots": [{}, {}],
   "spawn_conditions": [{"type": "personality_pair", "a": "钝感", "b": "善妒"}]},
  {"id": "three", "title": "三人", "slots": [{}, {}, {}]},
  {"id": "confirm", "title": "告白", "is_confirm": true, "slots": [{}, {}]},
  {"id": "strict", "title": "严格", "slots": [{}, {}], "required_card_types": ["恨意"],
   "pair_rules": {"min_aff_each": 50}},
  {"id": "passion", "title": "夜色", "slots": [{}], "optional_card_types": ["纵情"]},
  {"id": "solo", "title": "独行", "slots": [{}]},
  {"id": "locked", "title": "续集", "slots": [{}, {}], "requires_events": ["two"],
   "lock_actors_from_required": true},
  {"id": "bound", "title": "绑定", "slots": [{}, {}], "bind_pair": "low_aff"}]})";

class Arrangement : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.write("events.json", EVENTS);
    fx.write("cards.json", testing::BASIC_CARDS);
    g = &fx.make();
    make_town(*g, {{"f", "女", "钝感", "花店店主"},
                   {"m", "男", "善妒", "兽医"},
                   {"w", "女", "专情", "教师"},
                   {"k", "男", "亲切", "厨师"}});
    // 40 all round is below the 50 that strict asks for, so its pair rule refuses until a test
    // raises the values.
    testing::set_all_aff(*g, 40);
    // Seated events reserve points, so several can be filled in one test before the points run
    // out.
    g->ap = 3;
  }
  EventPtr spawn(const char* id) { return g->_spawn_instance(g->config().get_event_def(id)); }
  PersonPtr P(const char* id) { return g->person_by_id(id); }
  // Each call gives a separate card, even for the same id. The replacement test needs two of one
  // kind.
  CardPtr card(const char* id) { return g->_gain_card(id); }
  GameFixture fx;
  Game* g = nullptr;
};

TEST_F(Arrangement, PersonPlacementRefusalsInOrder) {
  EventPtr two = spawn("two"), other = spawn("other"), me = spawn("me"), jobs = spawn("jobs"),
           moods = spawn("moods");
  // The list starts empty, not filled with nulls, so code that reads a slot has to check the size
  // first.
  EXPECT_TRUE(two->assigned.empty());
  EXPECT_FALSE(g->assignment_is_complete(two.get()));
  EXPECT_EQ(g->try_assign_person(nullptr, P("f"), 0), "无法安排");
  EXPECT_EQ(g->try_assign_person(two, nullptr, 0), "无法安排");
  // Valid slots here are 0 and 1. The index is checked at both ends, with -1 tried below.
  EXPECT_EQ(g->try_assign_person(two, P("f"), 2), "无法安排");
  EXPECT_EQ(two->assigned.size(), 2u);  // the first placement sized the list
  EXPECT_EQ(g->try_assign_person(two, P("f"), -1), "无法安排");
  EXPECT_EQ(g->try_assign_person(two, P("f"), 0), "");
  EXPECT_EQ(g->try_assign_person(two, P("m"), 0), "槽位已有人");
  EXPECT_EQ(g->try_assign_person(me, P("m"), 0), "此槽位必须由你亲自出席");
  EXPECT_EQ(g->try_assign_person(me, g->player, 1), "");  // the player may take any slot
  EXPECT_EQ(g->try_assign_person(other, P("f"), 0), "名f 今天已被安排到「二人」");
  // m is a 兽医, one of the two jobs, but slot 0 wants the 花店店主. Locks go by slot, while the text
  // names both jobs.
  EXPECT_EQ(g->try_assign_person(jobs, P("m"), 0), "事件限制职业为 花店店主 和 兽医");
  EXPECT_EQ(g->try_assign_person(moods, P("m"), 0), "事件限制性格为 钝感 和 善妒");
  // w is 专情, which fits neither slot. m above has a fitting trait but tried the wrong slot, and
  // the text is the same.
  EXPECT_EQ(g->try_assign_person(moods, P("w"), 1), "事件限制性格为 钝感 和 善妒");

  // One man and one woman: gender of the other pair slot.
  jobs->occ_lock.clear();
  EXPECT_EQ(g->try_assign_person(jobs, P("w"), 0), "");
  // Already in this very event is not "busy"; the gender rule refuses instead.
  EXPECT_EQ(g->try_assign_person(jobs, P("w"), 1), "此事件需要一男一女");
}

TEST_F(Arrangement, SingleLocksBoundPersonsAndFatigue) {
  // Locks without a two-entry pair in the definition name the slot's need.
  EventPtr solo = spawn("solo");
  // f breaks both locks, and the occupation lock answers first. The personality text shows up only
  // after occ_lock is cleared.
  solo->occ_lock = {{0, "兽医"}};
  solo->per_lock = {{0, "善妒"}};
  EXPECT_EQ(g->try_assign_person(solo, P("f"), 0), "此槽位仅限 兽医 出任");
  // Placement tests fatigue after the locks; the full check tests it first.
  P("f")->fatigue = 9;
  EXPECT_EQ(g->try_assign_person(solo, P("f"), 0), "此槽位仅限 兽医 出任");
  EXPECT_EQ(g->validate_assignment(*solo, {P("f")}, nullptr), "名f 最近太累了，需要休息");
  P("f")->fatigue = 0;
  solo->occ_lock.clear();
  EXPECT_EQ(g->try_assign_person(solo, P("f"), 0), "此槽位仅限 善妒 的人出任");

  // The other pairs stay at 40, so low_aff has a single lowest pair to bind: f and m.
  set_aff(*g, "f", "m", 20, 20);
  EventPtr bound = spawn("bound");
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->bound_ids, (std::vector<std::string>{"f", "m"}));
  bound->bound_ids = {"f", "m"};
  // Binding goes by slot: slot 0 belongs to f, and the text can name that person.
  EXPECT_EQ(g->try_assign_person(bound, P("k"), 0), "此事件仅限 名f 参与");
  // No person has the id gone, so there is no name to show and the general wording is used.
  bound->bound_ids = {"gone", "m"};
  EXPECT_EQ(g->try_assign_person(bound, P("k"), 0), "此事件的当事人已锁定");
  EXPECT_EQ(g->validate_assignment(*bound, {P("m"), P("f")}, nullptr), "此事件的当事人已锁定");

  EventPtr two = spawn("two");
  P("k")->fatigue = 5;
  EXPECT_EQ(g->try_assign_person(two, P("k"), 0), "名k 最近太累了，需要休息");
  // The player tolerates more than the townspeople: at 5 k is refused and the player is seated,
  // and at 7 the player is refused too.
  g->player->fatigue = 5;
  EXPECT_EQ(g->try_assign_person(two, g->player, 0), "");
  // Frees the slot, so the second attempt differs from the first only in the player's fatigue.
  g->remove_person(two, 0);
  g->player->fatigue = 7;
  EXPECT_EQ(g->try_assign_person(two, g->player, 0), "你 最近太累了，需要休息");
}

TEST_F(Arrangement, FatigueRefusalUsesConfiguredTexts) {
  // Texts have to be written before make(), and the class fixture has already made its game, so
  // this test uses its own.
  GameFixture local;
  local.write("events.json", EVENTS);
  local.write("texts.json", R"({"fatigue": {"hard_toast": ["{name}需要睡一觉"], "player_hard_toast": ["{name}也要休息"]}})");
  Game& h = local.make();
  make_town(h, {{"k", "男"}});
  h.persons[1]->fatigue = 9;
  h.player->fatigue = 9;
  // With one entry in each list the choice is fixed. {name} becomes the person's name, or 你 for
  // the player.
  EXPECT_EQ(h._fatigue_reject_text(*h.persons[1]), "名k需要睡一觉");
  EXPECT_EQ(h._fatigue_reject_text(*h.player), "你也要休息");
}

TEST_F(Arrangement, StraightRuleFollowsTheBalanceSwitch) {
  EventPtr jobs = spawn("jobs");
  // Without this the job lock would refuse w before the gender rule could.
  jobs->occ_lock.clear();
  EXPECT_EQ(g->try_assign_person(jobs, P("f"), 0), "");
  EXPECT_EQ(g->try_assign_person(jobs, P("w"), 1), "此事件需要一男一女");
  GameFixture loose;
  loose.write("events.json", EVENTS);
  // With the switch off, the same event seats two women.
  loose.write("balance.json", R"({"pair_require_straight": false})");
  Game& h = loose.make();
  make_town(h, {{"f", "女"}, {"w", "女"}});
  EventPtr ev = h._spawn_instance(h.config().get_event_def("jobs"));
  ev->occ_lock.clear();
  EXPECT_EQ(h.try_assign_person(ev, h.persons[1], 0), "");
  EXPECT_EQ(h.try_assign_person(ev, h.persons[2], 1), "");
}

TEST_F(Arrangement, ActionPointReservation) {
  g->ap = 1;
  EventPtr a = spawn("solo"), b = spawn("solo");
  EXPECT_EQ(g->try_assign_person(a, P("f"), 0), "");
  // Seating someone only reserves the point: one point minus one pending leaves 0 available, and
  // the next event is refused.
  EXPECT_EQ(g->pending_ap_cost(), 1);
  EXPECT_EQ(g->available_ap(), 0);
  EXPECT_EQ(g->try_assign_person(b, P("m"), 0), "行动力不足");
  // A refusal after the slot was tried must leave no trace: the slot is null and m counts as free.
  EXPECT_EQ(b->assigned[0], nullptr);
  EXPECT_EQ(g->person_busy_event(P("m")), nullptr);
}

TEST_F(Arrangement, CardPlacement) {
  EventPtr passion = spawn("passion"), solo = spawn("solo"), strict = spawn("strict");
  CardPtr pull = card("pull_1"), lust = card("indulge_1"), lust2 = card("indulge_1"), grudge = card("hate_1");
  EXPECT_EQ(g->try_assign_card(passion, pull), "此事件不接受牵引卡（需要：纵情）");
  // The brackets list the card types the event takes. solo takes none, so they stay empty.
  EXPECT_EQ(g->try_assign_card(solo, pull), "此事件不接受牵引卡（需要：）");
  EXPECT_EQ(g->try_assign_card(strict, lust), "此事件不接受纵情卡（需要：恨意）");
  EXPECT_EQ(g->try_assign_card(passion, lust), "");
  EXPECT_EQ(g->try_assign_card(passion, lust2), "");  // replaces the first, which is free again
  EXPECT_EQ(g->card_busy_event(lust), nullptr);
  EXPECT_EQ(g->card_busy_event(lust2), passion);
  EXPECT_EQ(g->try_assign_card(nullptr, lust), "无法安排");
  EventPtr passion2 = spawn("passion");
  EXPECT_EQ(g->try_assign_card(passion2, lust2), "这张卡已安排到「夜色」");

  // A required card completes the arrangement: the pair rule answers the card's placement.
  EXPECT_EQ(g->try_assign_person(strict, P("f"), 0), "");
  // Both seats are filled at 40 affection, yet nothing refuses, because the pair rule waits until
  // the required card is there too.
  EXPECT_EQ(g->try_assign_person(strict, P("m"), 1), "");
  EXPECT_EQ(g->try_assign_card(strict, grudge), "双方好感均需 ≥50");
  // The refused card is taken off again, so it can be offered once more after the affection is
  // raised.
  EXPECT_EQ(strict->assigned_card, nullptr);
  set_aff(*g, "f", "m", 50, 50);
  EXPECT_EQ(g->try_assign_card(strict, grudge), "");
  EXPECT_TRUE(g->assignment_is_complete(strict.get()));
}

TEST_F(Arrangement, FullValidationRefusalsInOrder) {
  EventPtr two = spawn("two"), three = spawn("three"), confirm = spawn("confirm"),
           strict = spawn("strict"), me = spawn("me"), passion = spawn("passion");
  CardPtr pull = card("pull_1");
  EXPECT_EQ(g->validate_assignment(*two, {P("f")}, nullptr), "槽位数量不符");
  EXPECT_EQ(g->validate_assignment(*strict, {P("f"), P("m")}, nullptr), "需要行动卡");
  // The last argument set to false skips the demand for a card, so the next rule answers: 40 is
  // below 50.
  EXPECT_EQ(g->validate_assignment(*strict, {P("f"), P("m")}, nullptr, false), "双方好感均需 ≥50");
  EXPECT_EQ(g->validate_assignment(*two, {P("f"), P("f")}, nullptr), "同一角色不能占用两个槽位");
  // Fatigue comes first in the full check (placement tests it after the locks).
  P("m")->fatigue = 6;
  EXPECT_EQ(g->validate_assignment(*me, {P("m"), P("f")}, nullptr), "名m 最近太累了，需要休息");
  P("m")->fatigue = 0;
  EXPECT_EQ(g->validate_assignment(*me, {P("m"), P("f")}, nullptr), "此槽位必须由你亲自出席");
  EXPECT_EQ(g->validate_assignment(*passion, {P("f")}, pull), "行动卡类型不符");

  // A devoted person confirmed with someone else cannot confirm again.
  set_aff(*g, "w", "k", 80, 80);
  g->set_label("w", "k", "恋人", true);
  EXPECT_EQ(g->validate_assignment(*confirm, {P("m"), P("w")}, nullptr),
            "专情的名w不会同时与多人确认关系");
  // The same devoted person passes with k, because k is the confirmed partner.
  EXPECT_EQ(g->validate_assignment(*confirm, {P("k"), P("w")}, nullptr), "");

  // In a three-slot event a duplicate is caught only when the last slot fills.
  EXPECT_EQ(g->try_assign_person(three, P("f"), 0), "");
  EXPECT_EQ(g->try_assign_person(three, P("f"), 1), "");
  EXPECT_EQ(g->try_assign_person(three, P("m"), 2), "同一角色不能占用两个槽位");
  // Only the placement that completed the event is undone; the two seats before it were accepted.
  EXPECT_EQ(three->assigned[2], nullptr);
}

TEST_F(Arrangement, LockedActorsMustAllTakePart) {
  // Stores who took part in two, which is what locked compares its line-up with.
  g->completed_defs["two"] = {"f", "m"};
  EventPtr locked = spawn("locked");
  EXPECT_EQ(g->validate_assignment(*locked, {P("w"), P("k")}, nullptr), "似乎不符合事件条件");
  // Slot order does not count: m and f pass although they were recorded as f and m.
  EXPECT_EQ(g->validate_assignment(*locked, {P("m"), P("f")}, nullptr), "");
}

TEST_F(Arrangement, RemovalAndClearing) {
  EventPtr passion = spawn("passion");
  CardPtr lust = card("indulge_1");
  ASSERT_EQ(g->try_assign_person(passion, P("f"), 0), "");
  ASSERT_EQ(g->try_assign_card(passion, lust), "");
  passion->arrange_confirmed = true;
  int signals = 0;
  auto c = g->state_changed.connect([&] { ++signals; });
  g->remove_person(passion, 5);  // outside the list: nothing
  EXPECT_EQ(signals, 0);
  g->remove_card(passion);
  // Taking the card off leaves the confirmation standing; only clear_arrangement lifts it.
  EXPECT_TRUE(passion->arrange_confirmed);
  g->clear_arrangement(passion);
  EXPECT_FALSE(passion->arrange_confirmed);
  // Clearing keeps the list at its size and sets the seats to null.
  EXPECT_EQ(passion->assigned, (std::vector<PersonPtr>{nullptr}));
  // One signal from remove_card and one from clear_arrangement. The removal outside the list sends
  // none.
  EXPECT_EQ(signals, 2);
}

TEST_F(Arrangement, ExecuteEventRefusesWithoutPointsAndChangesNothing) {
  EventPtr solo = spawn("solo");
  g->ap = 0;
  // The line-up is passed in directly, so nobody has to be seated first. A refusal leaves both the
  // seats and the status as they were.
  ExecutionResult r = g->execute_event(solo, {P("f")}, nullptr);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.text, "行动力不足");
  EXPECT_TRUE(solo->assigned.empty());
  EXPECT_EQ(solo->status, "active");
  g->ap = 1;
  r = g->execute_event(solo, {P("f")}, nullptr);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(g->ap, 0);
  EXPECT_EQ(solo->status, "resolved");
}

}  // namespace
}  // namespace cupid
