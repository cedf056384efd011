/*
 * Checks how the ending simulator fills a day: events are scored for a target ending, ranked,
 * given persons by SlotFiller and then arranged by DayArranger up to a daily pace. The fixture
 * sets up a town of four on day 3 with level affections, and each test changes only what should
 * tip the choice. Persons and cards placed on one live event are busy for the next, so the order
 * of spawning and filling matters throughout.
 */
#include <gtest/gtest.h>

#include <limits>

#include "dev/ending_sim/day_arrangement.h"
#include "dev/ending_sim/event_ranking.h"
#include "dev/ending_sim/slot_filling.h"
#include "support/game_fixture.h"
#include "support/town.h"

namespace cupid::sim {
namespace {

using cupid::testing::GameFixture;
using cupid::testing::make_town;
using cupid::testing::set_aff;

// walk takes no card, date and solo may take one, and spite cannot go ahead without one. picky is
// the only event whose pair must meet an affection minimum.
constexpr const char* EVENTS = R"({"events": [
  {"id": "date", "title": "约会", "slots": [{}, {}], "optional_card_types": ["牵引"]},
  {"id": "walk", "title": "散步", "slots": [{}, {}]},
  {"id": "spite", "title": "记仇", "slots": [{}, {}], "required_card_types": ["恨意"]},
  {"id": "solo", "title": "独处", "slots": [{}], "optional_card_types": ["纵情"]},
  {"id": "pv_coffee", "title": "咖啡", "slots": [{"require_player": true}, {}]},
  {"id": "picky", "title": "挑剔", "slots": [{}, {}], "pair_rules": {"min_aff_each": 50}}]})";

class SimArrangement : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.write("events.json", EVENTS);
    fx.write("cards.json", cupid::testing::BASIC_CARDS);
    g = &fx.make();
    make_town(*g, {{"a", "女"}, {"b", "男"}, {"c", "女"}, {"d", "男"}});  // the player is a man
    for (const auto& x : g->persons) {
      for (const auto& y : g->persons) {
        // A level 20 in both directions means that no pair stands out until a test raises one with
        // set_aff().
        if (x != y) g->_aff[Game::_akey(x->id, y->id)] = 20;
      }
    }
    g->day = 3;
    g->ap = 3;
  }
  EventPtr spawn(const char* id) { return g->_spawn_instance(g->config().get_event_def(id)); }
  PersonPtr P(const char* id) { return g->person_by_id(id); }
  // Sets the expiry after the card is gained, replacing the one it came with. As the fixture
  // stands on day 3, an expiry of 3 means today.
  CardPtr card(const char* id, int expires_day) {
    CardPtr c = g->_gain_card(id);
    c->expires_day = expires_day;
    return c;
  }
  // An empty slot shows as an empty string, so the result keeps the slot positions.
  std::vector<std::string> ids_on(const EventPtr& ev) const {
    std::vector<std::string> out;
    for (const auto& p : ev->assigned) out.push_back(p ? p->id : "");
    return out;
  }
  GameFixture fx;
  Game* g = nullptr;
  ArrangedTally tally;
};

// The expected sums list one term per effect in the order of the JSON: love, hate, clue,
// affection. For demon that is 5 + 6 - 10 + 1 = 2; only "true" gains from the clue, with +40.
TEST(TargetScore, WeighsEffectsAndTheNamedChainsPerTarget) {
  const Value plain = Value::parse(R"({"id": "x", "success_effects": [
      {"type": "CHANGE_LOVE", "value": 5}, {"type": "CHANGE_HATE", "value": 2},
      {"type": "UNLOCK_CLUE"}, {"type": "CHANGE_AFFECTION_EACH", "value": 9}]})");
  struct Case {
    const char* target;
    int score;
  };
  for (const Case& c : {Case{"cupid", 10 - 4 - 10 + 1}, Case{"true", 10 - 4 + 40 + 1},
                        Case{"fail", -5 - 4 - 10 + 1}, Case{"demon", 5 + 6 - 10 + 1},
                        Case{"crash", 5 - 4 - 10 + 6}}) {
    EXPECT_EQ(target_score(plain, c.target), c.score) << c.target;
  }
  const Value pv_confirm = Value::parse(R"({"id": "pv_confirm", "is_confirm": true})");
  EXPECT_EQ(target_score(pv_confirm, "crash"), 600);  // in both crash lists
  EXPECT_EQ(target_score(pv_confirm, "fail"), -130);
  EXPECT_EQ(target_score(pv_confirm, "cupid"), -30);
  EXPECT_EQ(target_score(Value::parse(R"({"id": "pv_audit"})"), "crash"), -300);
}

// The smaller key goes out first. The expiry day weighs more than the target's taste: for demon a
// hate card beats a pull card of the same day 9, but the pull card of day 9 still beats the hate
// card of day 12.
TEST_F(SimArrangement, CardsGoOutSoonestFirstAndTheDemonPrefersHate) {
  CardPtr pull = card("pull_1", 9), hate = card("hate_1", 9), late = card("hate_1", 12);
  EXPECT_LT(card_key(*pull, "cupid"), card_key(*hate, "cupid"));
  EXPECT_LT(card_key(*hate, "demon"), card_key(*pull, "demon"));
  EXPECT_LT(card_key(*pull, "demon"), card_key(*late, "demon"));
  // An expiry at the far end of what a balance can set still sorts last, without overflow.
  CardPtr far = card("pull_1", std::numeric_limits<int>::max());
  EXPECT_LT(card_key(*late, "cupid"), card_key(*far, "cupid"));
}

TEST_F(SimArrangement, RankingPutsEventsForExpiringCardsFirst) {
  EventPtr walk = spawn("walk"), date = spawn("date"), solo = spawn("solo");
  card("indulge_1", 3);  // expires today; only "solo" takes it
  // Only solo is lifted by the expiring card. The other two keep the order in which they were
  // spawned.
  EXPECT_EQ(ranked_events(*g, Policy::random, ""), (std::vector<EventPtr>{solo, walk, date}));
}

TEST_F(SimArrangement, StrategyPairsTheWarmestWhileRandomTakesRosterOrder) {
  // At 60 and 50 against 20 elsewhere, c and d are the warmest pair, though they come last in the
  // roster.
  set_aff(*g, "c", "d", 60, 50);
  EventPtr warm = spawn("walk");
  ASSERT_TRUE(SlotFiller(*g, Policy::strategy, nullptr).fill(warm));
  EXPECT_EQ(ids_on(warm), (std::vector<std::string>{"c", "d"}));
  EventPtr plain = spawn("walk");
  ASSERT_TRUE(SlotFiller(*g, Policy::random, nullptr).fill(plain));
  EXPECT_EQ(ids_on(plain), (std::vector<std::string>{"a", "b"}));  // c and d are busy

  // The focus policy without a focus fills in roster order too, whatever the affection.
  g->clear_arrangement(warm);
  g->clear_arrangement(plain);
  ASSERT_TRUE(SlotFiller(*g, Policy::focus, nullptr).fill(warm));
  EXPECT_EQ(ids_on(warm), (std::vector<std::string>{"a", "b"}));
}

// Only b and d reach the minimum of 50 towards each other. Once they are busy no pair qualifies,
// and the failed fill must also take back anyone it had tried, leaving both slots empty.
TEST_F(SimArrangement, PairRulesSendTheSecondBackAndTheNextIsTried) {
  set_aff(*g, "b", "d", 55, 55);
  EventPtr picky = spawn("picky");
  ASSERT_TRUE(SlotFiller(*g, Policy::random, nullptr).fill(picky));
  EXPECT_EQ(ids_on(picky), (std::vector<std::string>{"b", "d"}));
  EventPtr none = spawn("picky");
  EXPECT_FALSE(SlotFiller(*g, Policy::random, nullptr).fill(none));
  EXPECT_EQ(ids_on(none), (std::vector<std::string>{"", ""}));
}

TEST_F(SimArrangement, FocusPolicyCourtsTheFocusAndKeepsThemOutOfOtherPairs) {
  EventPtr walk = spawn("walk");
  ASSERT_TRUE(SlotFiller(*g, Policy::focus, P("c")).fill(walk));
  EXPECT_EQ(ids_on(walk), (std::vector<std::string>{"player", "c"}));

  // Drops the first walk, which would otherwise still hold the player and c.
  g->active_events.clear();
  EventPtr coffee_free = spawn("pv_coffee");
  EventPtr pair = spawn("walk");
  g->try_assign_person(coffee_free, g->player, 0);  // the player is busy: citizens pair up
  ASSERT_TRUE(SlotFiller(*g, Policy::focus, P("a")).fill(pair));
  EXPECT_EQ(ids_on(pair), (std::vector<std::string>{"b", "c"}));  // "a" went to the end
}

// Three events could be arranged and ap is 3, so it is the pace and not ap that stops the day
// after two walks.
TEST_F(SimArrangement, DayStopsAtTheDailyPaceAndCountsTheTally) {
  spawn("walk");
  spawn("walk");
  spawn("date");
  EXPECT_EQ(DayArranger(*g, Policy::strategy, "cupid", nullptr, tally).arrange(), EVENTS_PER_DAY);
  EXPECT_EQ(tally, (ArrangedTally{{"walk", 2}}));
  EXPECT_EQ(g->pending_ap_cost(), 2);
}

TEST_F(SimArrangement, RequiredCardWithEmptyHandIsNotArranged) {
  EventPtr spite = spawn("spite");
  EXPECT_EQ(DayArranger(*g, Policy::strategy, "demon", nullptr, tally).arrange(), 0);
  EXPECT_EQ(ids_on(spite), (std::vector<std::string>{"", ""}));  // nobody left waiting on it
}

TEST_F(SimArrangement, MopUpPlacesEveryCardExpiringTodayEvenPastThePace) {
  // The three events have five slots between them, so a fifth citizen is added to keep persons
  // from running short.
  make_town(*g, {{"a", "女"}, {"b", "男"}, {"c", "女"}, {"d", "男"}, {"e", "女"}});
  EventPtr date = spawn("date"), solo = spawn("solo"), spite = spawn("spite");
  CardPtr pull = card("pull_1", 3), indulge = card("indulge_1", 3), hate = card("hate_1", 3);
  // All three rank first; the pace stops the ranked pass after two, the mop-up takes the third.
  EXPECT_EQ(DayArranger(*g, Policy::random, "", nullptr, tally).arrange(), 3);
  EXPECT_EQ(g->card_busy_event(pull), date);
  EXPECT_EQ(g->card_busy_event(indulge), solo);
  EXPECT_EQ(g->card_busy_event(hate), spite);
  EXPECT_EQ(g->pending_ap_cost(), 3);
}

}  // namespace
}  // namespace cupid::sim
