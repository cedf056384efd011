/*
 * Checks what settling a day does to a game: which rows the report lists and in what order, what
 * becomes of events, cards, exams, fatigue and affection, and when the run ends. A typical test
 * builds a small town through make(), places people in spawned events, calls settle_day() and
 * compares the returned report with the state left in the game. make() has to run before spawn()
 * and P(), because both go through the game pointer it sets. The number of random rolls is pinned
 * by the balance settings, so the kinds of rows can be compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/game_fixture.h"
#include "support/town.h"

namespace cupid {
namespace {

using testing::GameFixture;
using testing::make_town;
using testing::set_aff;

// The random pool holds two entries, the fountain and the umbrella, and the once-a-day test counts
// on exactly that number. The chat event carries no effects or result texts, so tests can execute
// it without its definition changing affection or hate.
constexpr const char* EVENTS = R"({
  "events": [
    {"id": "date", "title": "约会", "slots": [{}, {}], "description": "{s0}和{s1}",
     "success_text": "{s0}笑了", "success_effects": [{"type": "CHANGE_AFFECTION_EACH", "value": 20}]},
    {"id": "walk", "title": "散步", "slots": [{}, {}], "failure_text": "{s0}与{s1}错过了",
     "description": "{s0}等{s1}", "failure_effects": [{"type": "CHANGE_HATE", "value": 2}]},
    {"id": "chat", "title": "闲聊", "slots": [{}, {}]},
    {"id": "alone", "title": "独处", "slots": [{}]}
  ],
  "random_events": [{"text": "广场上的喷泉修好了。", "love": 2}],
  "cp_random_events": [{"text": "{s0}给{s1}带了伞。", "love": 3,
                        "spawn_conditions": [{"type": "min_citizens", "value": 1}]}]
})";

constexpr const char* ENDINGS = R"({"endings": [{"id": "card_fail_ending"}, {"id": "fail_ending"},
  {"id": "demon_ending"}, {"id": "cupid_ending"}, {"id": "crash_ending"}, {"id": "true_ending"}]})";

class Settlement : public ::testing::Test {
 protected:
  // Equal bounds make the roll count fixed: by default one random row on a busy day and two on an
  // idle one. The files are written before fx.make() so that the new game is built from them. A
  // second call points g at another game, so events must be spawned again after it.
  Game& make(const std::string& balance = R"({"random_rolls": [1, 1], "idle_random_rolls": [2, 2]})",
             const std::string& texts = R"({"settlement": {"idle_texts": ["今天风很轻。"]}})") {
    fx.write("events.json", EVENTS);
    fx.write("endings.json", ENDINGS);
    fx.write("cards.json", testing::BASIC_CARDS);
    fx.write("balance.json", balance);
    fx.write("texts.json", texts);
    g = &fx.make();
    make_town(*g, {{"a", "女"}, {"b", "男"}, {"c", "女"}});
    testing::set_all_aff(*g, 30);
    g->day = 3;
    g->ap = 3;
    return *g;
  }
  EventPtr spawn(const char* id) { return g->_spawn_instance(g->config().get_event_def(id)); }
  PersonPtr P(const char* id) { return g->person_by_id(id); }
  static std::vector<std::string> kinds(const DailyReport& r) {
    std::vector<std::string> out;
    for (const auto& row : r.rows) out.push_back(row.kind);
    return out;
  }
  GameFixture fx;
  // Null until make() runs, then the game of the latest make() call.
  Game* g = nullptr;
};

// One day that triggers eight kinds of row at once. The date is fully staffed and executes, the
// chat has one of two slots filled and is returned, the walk and the card run out today, one exam
// is due and another is refused.
TEST_F(Settlement, AWholeDayInItsOrder) {
  make();
  EventPtr date = spawn("date"), walk = spawn("walk"), chat = spawn("chat");
  ASSERT_EQ(g->try_assign_person(date, P("a"), 0), "");
  ASSERT_EQ(g->try_assign_person(date, P("b"), 1), "");
  ASSERT_EQ(g->try_assign_person(chat, P("c"), 0), "");
  // The game stands on day 3, so a deadline of 3 is reached by this settlement.
  walk->deadline_day = 3;
  CardPtr expiring = g->_gain_card("indulge_1");
  expiring->expires_day = 3;
  // The exam is for the same pair that goes on the date today. The date is settled first, so the
  // exam already sees the new relationship: the snapshot says 陌生人, while the exam row below
  // reports 暧昧.
  auto exam = std::make_shared<ExamRecord>(ExamRecord{.announce_day = 1, .exam_day = 3, .a_id = "a",
                                                      .b_id = "b", .snapshot = "陌生人"});
  // Not due until day 7. Refusing it still produces the deal row today, and the exam row belongs
  // to the other record.
  auto later = std::make_shared<ExamRecord>(ExamRecord{.announce_day = 1, .exam_day = 7, .a_id = "a", .b_id = "c"});
  g->exams = {exam, later};
  g->exam_deal_refuse(later);

  DailyReport r = g->settle_day();
  // The row indexes used in the checks below rely on this order.
  EXPECT_EQ(kinds(r), (std::vector<std::string>{"deal", "event", "rel", "pending", "fail",
                                                "card_expire", "random", "exam"}));
  EXPECT_EQ(r.day, 3);
  EXPECT_EQ(r.rows[1].text, "名a笑了");
  // Both directions start at 30 and the date's effect has the value 20, which is enough for the
  // pair to receive a new label and a row of its own.
  EXPECT_EQ(r.rows[2].text, "名b 和 名a 成为了 暧昧");
  EXPECT_EQ(r.rows[3].persons, (std::vector<PersonPtr>{P("c")}));
  EXPECT_EQ(r.rows[3].text, "安排没有完成，这次没有执行。事件继续留在城里（倒计时不变），角色与行动卡已退回。");
  // The slots are emptied but keep their number, so the event can be staffed again tomorrow.
  EXPECT_EQ(chat->assigned, (std::vector<PersonPtr>{nullptr, nullptr}));
  EXPECT_EQ(r.rows[4].text, "某人与某人错过了");
  EXPECT_EQ(r.rows[4].desc, "");  // nobody placed: no description full of "某人"
  EXPECT_EQ(r.rows[5].text, "行动卡「放纵」到期弃置（消卡是丘比特的职责——考核判定：不合格）（错失诱惑：怨力 +1）");
  // The row's text tells of the extra point, but its hate field stays 0; the point shows up in the
  // total checked further down.
  EXPECT_EQ(r.rows[5].hate, 0);
  EXPECT_EQ(r.rows[6].title, "城市脉动");
  // Either pool entry may have been drawn, so the test checks that the placeholders were filled
  // instead of comparing one fixed text.
  EXPECT_EQ(r.rows[6].text.find('{'), std::string::npos);
  ASSERT_TRUE(r.random_text.has_value());
  EXPECT_EQ(*r.random_text, r.rows[6].text);
  EXPECT_EQ(r.rows[7].text, "目标：名a × 名b\u3000当前关系：暧昧\n考核通过。");
  EXPECT_EQ(r.rows[7].love, 30);
  EXPECT_EQ(r.exam, exam);
  EXPECT_EQ(exam->passed, true);
  EXPECT_TRUE(expiring->discarded);
  EXPECT_GE(g->hate, 3);  // failure effect 2, missed passion 1 (a random event may add)
  EXPECT_EQ(r.ending_id, "card_fail_ending");  // a card expired: the run ends on any day
  EXPECT_TRUE(g->game_over);
  EXPECT_TRUE(g->is_ending_unlocked("card_fail_ending"));
  EXPECT_EQ(g->pending_new_ending, "card_fail_ending");
  bool fail_logged = false;
  for (const auto& e : g->event_log) fail_logged |= e["text"] == "事件逾期失败：「散步」某人与某人错过了";
  EXPECT_TRUE(fail_logged);
  EXPECT_TRUE(chat->status == "active" && walk->status == "failed" && date->status == "resolved");
}

// Two copies of the same event expire together, one empty and one fully staffed. Their rows follow
// spawn order, which is why the first is the empty one, and the event log has to carry the same
// descriptions as the report.
TEST_F(Settlement, AnExpiredRowDescribesTheEventOnlyWhenSomeoneWasPlaced) {
  make();
  EventPtr empty = spawn("walk");
  empty->deadline_day = 3;
  EventPtr staffed = spawn("walk");
  staffed->deadline_day = 3;
  ASSERT_EQ(g->try_assign_person(staffed, P("a"), 0), "");
  ASSERT_EQ(g->try_assign_person(staffed, P("b"), 1), "");
  g->ap = 0;  // the complete arrangement is skipped, so it keeps its persons into the failure

  DailyReport r = g->settle_day();
  std::vector<const ReportRow*> fails;
  for (const auto& row : r.rows) {
    if (row.kind == "fail") fails.push_back(&row);
  }
  ASSERT_EQ(fails.size(), 2u);
  EXPECT_EQ(fails[0]->desc, "");
  EXPECT_TRUE(fails[0]->persons.empty());
  EXPECT_EQ(fails[1]->desc, "名a等名b");
  EXPECT_EQ(fails[1]->text, "名a与名b错过了");
  std::vector<std::string> logged;
  for (const auto& e : g->event_log) {
    if (text_of(e, "kind") == "fail") logged.push_back(text_of(e, "desc"));
  }
  EXPECT_EQ(logged, (std::vector<std::string>{"", "名a等名b"}));
}

// A town notice happens once a day: a day of many rolls lists each random event at most once.
TEST_F(Settlement, ARandomEventHappensAtMostOnceADay) {
  // Six rolls against a pool of two: the rolls left over must add no row rather than repeat one.
  make(R"({"random_rolls": [6, 6], "idle_random_rolls": [6, 6]})");
  for (int day = 0; day < 5; ++day) {
    DailyReport r = g->settle_day();
    std::vector<std::string> texts;
    for (const ReportRow& row : r.rows) {
      if (row.kind == "random") texts.push_back(row.text);
    }
    EXPECT_EQ(texts.size(), 2u);  // the fountain and the umbrella, once each
    // Sorting puts equal texts next to each other, which adjacent_find needs to detect a repeat.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end());
    // Needed between rounds, because settling the same day again would return the rows it already
    // has.
    g->advance_day();
  }
}

TEST_F(Settlement, IdleDayHasItsRollsAndItsRow) {
  make();
  DailyReport r = g->settle_day();
  // Nobody is placed, so the idle roll count of 2 applies instead of the ordinary 1, and the idle
  // row comes last.
  EXPECT_EQ(kinds(r), (std::vector<std::string>{"random", "random", "idle"}));
  EXPECT_EQ(r.rows[2].title, "空转日");
  EXPECT_EQ(r.rows[2].text, "今天风很轻。");
  EXPECT_EQ(r.ending_id, "");
  EXPECT_EQ(g->day, 3);  // settling never advances the day
}

// With all rolls at zero, the rows show idleness alone. An event carried out by the player by
// himself still leaves the day idle; the same player together with a does not.
TEST_F(Settlement, OnlyATownspersonTakingPartEndsIdleness) {
  make(R"({"random_rolls": [0, 0], "idle_random_rolls": [0, 0]})");
  EventPtr alone = spawn("alone");
  ASSERT_EQ(g->try_assign_person(alone, g->player, 0), "");
  EXPECT_EQ(kinds(g->settle_day()), (std::vector<std::string>{"event", "idle"}));

  make(R"({"random_rolls": [0, 0], "idle_random_rolls": [0, 0]})");
  EventPtr chat = spawn("chat");
  ASSERT_EQ(g->try_assign_person(chat, g->player, 0), "");
  ASSERT_EQ(g->try_assign_person(chat, P("a"), 1), "");
  EXPECT_EQ(kinds(g->settle_day()), (std::vector<std::string>{"event"}));

  make(R"({"random_rolls": [0, 0], "idle_random_rolls": [0, 0]})", "{}");
  EXPECT_TRUE(g->settle_day().rows.empty());  // idle, but no idle texts: no row
}

// Two complete arrangements cost one point each, so 2 points go down to 0 and both events leave
// the map. The second call on the same day must not execute or charge anything again.
TEST_F(Settlement, PointsLimitExecutionsAndASecondSettlementDoesNothing) {
  make(R"({"random_rolls": [0, 0], "idle_random_rolls": [0, 0]})");
  EventPtr one = spawn("chat"), two = spawn("chat");
  g->ap = 2;
  ASSERT_EQ(g->try_assign_person(one, P("a"), 0), "");
  ASSERT_EQ(g->try_assign_person(one, P("b"), 1), "");
  ASSERT_EQ(g->try_assign_person(two, P("c"), 0), "");
  ASSERT_EQ(g->try_assign_person(two, g->player, 1), "");
  g->settle_day();
  EXPECT_EQ(g->ap, 0);
  EXPECT_TRUE(g->active_events.empty());
  DailyReport again = g->settle_day();
  int executed = 0;
  for (const auto& row : again.rows) executed += row.kind == "event";
  EXPECT_EQ(executed, 2);  // today's earlier rows, nothing new
}

// Those who took part gain a point while the others recover one: a goes from 2 to 3, c from 2 to 1
// and the idle player from 4 to 3. The soft-fatigue flag follows the new value, so it is cleared
// for c and set for a, even though the texts contain no toast line.
TEST_F(Settlement, OvernightRecovery) {
  make(R"({"random_rolls": [0, 0], "idle_random_rolls": [0, 0]})");
  EventPtr chat = spawn("chat");
  P("a")->fatigue = 2;
  P("b")->fatigue = 2;
  P("c")->fatigue = 2;
  P("c")->flags["fatigue_soft_toasted"] = true;
  g->player->fatigue = 4;
  ASSERT_EQ(g->try_assign_person(chat, P("a"), 0), "");
  ASSERT_EQ(g->try_assign_person(chat, P("b"), 1), "");
  g->settle_day();
  EXPECT_EQ(P("a")->fatigue, 3);  // took part: +1, no recovery
  EXPECT_EQ(P("c")->fatigue, 1);
  EXPECT_EQ(g->player->fatigue, 3);
  EXPECT_FALSE(P("c")->has_flag("fatigue_soft_toasted"));
  EXPECT_TRUE(P("a")->has_flag("fatigue_soft_toasted"));
}

TEST_F(Settlement, PairRandomEventsHonourChanceNightsAndRaiseAffection) {
  fx.write("events.json", R"({"cp_random_events": [
      {"text": "x", "chance": 0.0},
      {"text": "y", "night_only": true}]})");
  Game& h = fx.make();
  make_town(h, {{"a", "女"}, {"b", "男"}});
  h.day = 5;
  // On day 5 the first entry has no chance and the second waits for a night, so the roll yields no
  // value. It is repeated because the outcome involves chance.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(h._roll_random_event().has_value());
  h.day = 6;
  // Day 6 is a night, which leaves y as the one entry that can come up.
  auto night = h._roll_random_event();
  ASSERT_TRUE(night.has_value());
  EXPECT_EQ(night->text, "y");

  fx.write("events.json", R"({"cp_random_events": [{"text": "{s0}给{s1}带了伞。", "love": 4}]})");
  Game& k = fx.make();
  make_town(k, {{"a", "女"}, {"b", "男"}});
  // The two numbers are a's affection for b and b's for a. The event's love of 4 is added to both,
  // giving 34 and 44, and also to the game's love total and the row.
  set_aff(k, "a", "b", 30, 40);
  auto umbrella = k._roll_random_event();
  ASSERT_TRUE(umbrella.has_value());
  EXPECT_EQ(umbrella->text, "名a给名b带了伞。");
  EXPECT_EQ(k.get_aff("a", "b"), 34);
  EXPECT_EQ(k.get_aff("b", "a"), 44);
  EXPECT_EQ(k.love, 4);
  EXPECT_EQ(k.today_rows.back().love, 4);
  EXPECT_EQ(k.event_log.back()["text"], "城市脉动：名a给名b带了伞。");
}

// Hate of 85 is enough for the demon ending, yet it has no effect on day 10 and ends the run on
// day 30. Setting the day forward also lets settle_day() run afresh, since it repeats its result
// just for a day already settled.
TEST_F(Settlement, EndingsOnlyOnTheLastDayExceptCardFailure) {
  make(R"({"random_rolls": [0, 0], "idle_random_rolls": [0, 0]})");
  g->hate = 85;
  g->day = 10;
  EXPECT_EQ(g->settle_day().ending_id, "");
  EXPECT_FALSE(g->game_over);
  g->day = 30;
  DailyReport r = g->settle_day();
  EXPECT_EQ(r.ending_id, "demon_ending");
  EXPECT_TRUE(g->true_ending_unlocked);
  // After an ending nothing more happens to the day.
  g->advance_day();
  EXPECT_EQ(g->day, 30);
}

// endings.json is deliberately absent here. A card running out would otherwise end the run with
// card_fail_ending, as in the whole-day test.
TEST_F(Settlement, MissingEndingDefinitionMeansTheRunGoesOn) {
  fx.write("events.json", EVENTS);
  fx.write("cards.json", testing::BASIC_CARDS);
  Game& h = fx.make();
  make_town(h, {{"a", "女"}});
  ASSERT_NE(h._gain_card("pull_1"), nullptr);
  // hand.back() is the card just gained; moving to its last day makes this settlement discard it.
  h.day = h.hand.back()->expires_day;
  EXPECT_EQ(h.settle_day().ending_id, "");
  EXPECT_FALSE(h.game_over);
}

}  // namespace
}  // namespace cupid
