/*
 * Pins the day clock and the hand: which days are nights, when cards are dealt and expire, and
 * what a day start resets. Settings are written to the fixture's JSON files before make() builds
 * the game; new_game then begins on day 1, and advance_day moves on one day at a time up to
 * total_days. Tests that ask about a single date set day directly and skip the steps between.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/game_fixture.h"

namespace cupid {
namespace {

using testing::GameFixture;

TEST(Calendar, NightsAndWeekdaysWithDefaults) {
  GameFixture fx;
  Game& g = fx.make();
  // The cycle is seven days with the last two as nights. Day 29 opens the fifth cycle and is a day
  // again.
  for (int d : {6, 7, 13, 14, 20, 21, 27, 28}) EXPECT_TRUE(g.is_night(d)) << d;
  for (int d : {1, 5, 8, 12, 29}) EXPECT_FALSE(g.is_night(d)) << d;
  EXPECT_EQ(g.weekday_name(1), "周一");
  EXPECT_EQ(g.weekday_name(8), "周一");
  EXPECT_EQ(g.weekday_name(7), "周日");
  EXPECT_EQ(g.total_days(), 30);
}

TEST(Calendar, CycleSettingsBelowOneCountAsOne) {
  struct Case {
    const char* balance;
    std::vector<int> nights, days;
  };
  // The expected days follow from (day - 1) mod cycle, which makes a night when it reaches the
  // start. With cycle 3 and start 2, day 6 gives 2 and is a night, while day 4 gives 0. A start of
  // 0 counts as 1, so day 1 stays a day.
  const Case cases[] = {
      {R"({"weekend_night_start": 0})", {2, 3, 7, 9}, {1, 8, 15}},
      {R"({"weekend_night_cycle": 0})", {}, {1, 2, 3}},  // a cycle of one day has no nights
      {R"({"weekend_night_cycle": 3, "weekend_night_start": 2})", {3, 6, 9}, {1, 2, 4, 5}},
  };
  for (const Case& c : cases) {
    GameFixture fx;
    fx.write("balance.json", c.balance);
    Game& g = fx.make();
    for (int d : c.nights) EXPECT_TRUE(g.is_night(d)) << c.balance << " day " << d;
    for (int d : c.days) EXPECT_FALSE(g.is_night(d)) << c.balance << " day " << d;
  }
}

TEST(Calendar, WeekdayNamesFromTextsWithShortListsFilled) {
  GameFixture fx;
  fx.write("texts.json", R"({"game": {"weekday_names": ["一", "二", "三"]}})");
  Game& g = fx.make();
  EXPECT_EQ(g.weekday_name(2), "二");
  // Day 9 is the second day of its week, the same as day 2. Day 7 needs a seventh name, which the
  // list lacks, so the built-in one is used.
  EXPECT_EQ(g.weekday_name(9), "二");
  EXPECT_EQ(g.weekday_name(7), "周日");
}

// Plays the run forward day by day, collecting what each day start dealt.
std::vector<std::string> deals_over_run(Game& g) {
  std::vector<std::string> dealt;
  // Starting cards are already in the hand and are not counted as deals. The count relies on hand
  // only growing, because a removed card would shift the ones behind it.
  size_t seen = g.hand.size();
  // Needs a run without an ending: with game_over set, advance_day leaves the day alone and this
  // loop would not stop.
  while (g.day < g.total_days()) {
    g.advance_day();
    for (; seen < g.hand.size(); ++seen) dealt.push_back(g.hand[seen]->def_id);
  }
  return dealt;
}

TEST(CardDeals, OrderModeCyclesAndNoticesCarryTheCard) {
  GameFixture fx;
  fx.write("cards.json", testing::BASIC_CARDS);
  Game& g = fx.make();
  g.new_game("女", 0);
  for (int d = 2; d <= 5; ++d) g.advance_day();
  ASSERT_EQ(g.day, 5);
  ASSERT_FALSE(g.pending_popups.empty());
  const PopupEntry& notice = g.pending_popups.back();
  EXPECT_EQ(notice.type, "card_notice");
  EXPECT_EQ(notice.card_name, "牵线");
  EXPECT_EQ(notice.card_type, "牵引");
  // Dealt on day 5, the card runs out on day 11.
  EXPECT_EQ(notice.expires_day, 11);
  EXPECT_EQ(g.days_to_next_deal(), 4);

  std::vector<std::string> rest = deals_over_run(g);
  // After day 5 there is a deal every four days: 9, 13, 17, 21, 25 and 29. The order picks up
  // after pull_1, and the next deal would fall on day 33, past the run, hence -1 below.
  std::vector<std::string> expected = {"indulge_1", "hate_1", "pull_1", "indulge_1", "hate_1", "pull_1"};
  EXPECT_EQ(rest, expected);
  EXPECT_EQ(g.days_to_next_deal(), -1);
}

TEST(CardDeals, UnknownIdInOrderStillAdvancesTheCycle) {
  GameFixture fx;
  fx.write("cards.json", testing::BASIC_CARDS);
  fx.write("balance.json", R"({"card_deal_order": ["ghost", "hate_1"], "initial_cards": []})");
  Game& g = fx.make();
  g.new_game("女", 0);
  // Deals fall on days 5, 9, 13, 17, 21, 25 and 29. ghost takes the first and every second one
  // after it and yields nothing, so hate_1 comes on 9, 17 and 25.
  std::vector<std::string> dealt = deals_over_run(g);
  EXPECT_EQ(dealt, (std::vector<std::string>{"hate_1", "hate_1", "hate_1"}));
}

TEST(CardDeals, RandomModeFollowsTheWeights) {
  struct Case {
    const char* cards;
    std::map<std::string, double> share;
  };
  const Case cases[] = {
      {testing::BASIC_CARDS, {{"pull_1", 1.0 / 3}, {"indulge_1", 1.0 / 3}, {"hate_1", 1.0 / 3}}},
      {R"({"cards": [{"id": "a", "deal_weight": 3}, {"id": "b", "deal_weight": 0}]})",
       {{"a", 0.75}, {"b", 0.25}}},
  };
  for (const Case& c : cases) {
    GameFixture fx;
    fx.write("cards.json", c.cards);
    fx.write("balance.json", R"({"card_deal_mode": "random"})");
    Game& g = fx.make();
    g.new_game("女", 0);
    std::map<std::string, int> counts;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) ++counts[text_of(g._roll_deal_card(), "id")];
    for (const auto& [id, share] : c.share) {
      // For a share of one third, 6000 draws spread by about 0.006, so 0.03 leaves wide room for
      // chance.
      EXPECT_NEAR(counts[id] / double(draws), share, 0.03) << id;
    }
  }
  GameFixture none;
  Game& g = none.make();
  g.new_game("女", 0);
  // With no cards defined the roll gives an empty value, not an error.
  EXPECT_TRUE(g._roll_deal_card().empty());
}

TEST(Hand, ExpiringTypesAndInHandCards) {
  GameFixture fx;
  fx.write("cards.json", testing::BASIC_CARDS);
  fx.write("balance.json", R"({"initial_cards": ["pull_1", "hate_1", "pull_1", "indulge_1"]})");
  Game& g = fx.make();
  g.new_game("女", 0);
  g.hand[1]->used = true;
  g.hand[3]->expires_day = 3;
  EXPECT_TRUE(g._expiring_card_types_today().empty());
  g.day = 7;  // the starting cards expire on day 7
  // The used hate_1 is left out, the two pull_1 cards give one entry, and indulge_1 counts
  // although its day 3 has already passed.
  EXPECT_EQ(g._expiring_card_types_today(), (std::vector<std::string>{"牵引", "纵情"}));
  auto in_hand = g.in_hand_cards();
  ASSERT_EQ(in_hand.size(), 3u);
  // in_hand_cards skips the used card, so index 1 is the third card of the hand.
  EXPECT_EQ(in_hand[1]->uid, "card_1_3");
}

// Nothing reads past the run's end: work due after the last day is due by it.
TEST(Calendar, DaysToActStopAtTheLastDayAndLateCardsOutlastTheRun) {
  GameFixture fx;
  Game& g = fx.make();
  struct Case {
    int day, deadline, days;
  };
  // The deadline is cut to day 30 before the day is subtracted: day 29 with deadline 31 gives 1,
  // not 2.
  for (const Case& c : {Case{5, 7, 2}, Case{28, 29, 1}, Case{29, 31, 1}, Case{30, 32, 0}, Case{30, 30, 0}}) {
    g.day = c.day;
    EventInstance ev;
    ev.deadline_day = c.deadline;
    EXPECT_EQ(g.days_to_act(ev), c.days) << "day " << c.day << ", due " << c.deadline;
  }
  EXPECT_FALSE(g.outlasts_run(30));
  EXPECT_TRUE(g.outlasts_run(31));
}

TEST(Hand, OnlyACardThatCanExpireInTheRunIsUrgedOn) {
  GameFixture fx;
  fx.write("balance.json", R"({"total_days": 30})");
  fx.write("texts.json", R"({"deal_cards": {"deal_toast": "use it", "deal_toast_keepable": "keep it"}})");
  Game& g = fx.make();
  // A card expiring on the last day itself can still run out, so it gets the urging text. One day
  // later it cannot.
  EXPECT_EQ(g.deal_toast(30), "use it");
  EXPECT_EQ(g.deal_toast(31), "keep it");
}

TEST(AdvanceDay, StopsAtTheLastDayAndAfterAnEnding) {
  GameFixture fx;
  fx.write("balance.json", R"({"total_days": 3})");
  Game& g = fx.make();
  g.new_game("女", 0);
  int starts = 0;
  auto c = g.state_changed.connect([&] { ++starts; });
  g.advance_day();
  g.advance_day();
  g.advance_day();
  EXPECT_EQ(g.day, 3);
  // Only advances that open a new day signal: 1 to 2 and 2 to 3. The third call does nothing.
  EXPECT_EQ(starts, 2);
  g.game_over = true;
  g.day = 2;
  g.advance_day();
  EXPECT_EQ(g.day, 2);
  EXPECT_EQ(starts, 2);
}

TEST(DayStart, RestoresPointsAndEmptiesArrangementsAndQueue) {
  GameFixture fx;
  fx.write("cards.json", testing::BASIC_CARDS);
  Game& g = fx.make();
  g.new_game("女", 0);
  Value def = Value::parse(R"({"id": "e", "slots": [{}, {}]})");
  auto ev = EventInstance::create(def, 1, 1);
  ev->assigned = {g.player, nullptr};
  ev->assigned_card = g.hand[0];
  ev->arrange_confirmed = true;
  g.active_events.push_back(ev);
  g.ap = 0;
  g.today_rows.push_back(ReportRow{.kind = "idle"});
  g._today_participants.insert("player");
  std::vector<std::string> order;
  auto c1 = g.events_changed.connect([&] { order.push_back("events"); });
  auto c2 = g.state_changed.connect([&] { order.push_back("state"); });
  g.advance_day();
  EXPECT_EQ(g.ap, 3);
  EXPECT_TRUE(g.today_rows.empty());
  EXPECT_TRUE(g._today_participants.empty());
  // The seats are set to null and the list keeps its two entries.
  EXPECT_EQ(ev->assigned, (std::vector<PersonPtr>{nullptr, nullptr}));
  EXPECT_EQ(ev->assigned_card, nullptr);
  EXPECT_TRUE(ev->arrange_confirmed);  // left for the screen to clear
  EXPECT_TRUE(g.pending_popups.empty());  // day 1's intro is gone
  // Listeners hear events_changed before state_changed.
  EXPECT_EQ(order, (std::vector<std::string>{"events", "state"}));
}

}  // namespace
}  // namespace cupid
