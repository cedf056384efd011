/*
 * These tests execute one arranged event at a time and check what its effects do to the game. Each
 * fixture test writes a one-event content set through with_effects, adjusts the resulting Game
 * directly, then calls run, which places people by id and executes the event. Results are read
 * from two places: the returned ExecutionResult, with that run's changes and text, and the Game's
 * own scores, labels, flags and logs. The Game stays the same between runs of one test, so
 * fatigue, scores and log lines carry over unless the test resets them.
 */
#include <gtest/gtest.h>

#include "platform/dev_log.h"
#include "support/game_fixture.h"
#include "support/town.h"

namespace cupid {
namespace {

using testing::GameFixture;
using testing::make_town;
using testing::set_aff;

// g stays null until with_effects has run, so each test calls that before run or any direct use of
// g.
class Execution : public ::testing::Test {
 protected:
  // One event definition with the given effects (a JSON list), two slots, any card.
  Game& with_effects(const std::string& effects, const std::string& extra = "",
                     const std::string& balance = "{}") {
    // The extra string is pasted directly after the effects list, inside the event object, so a
    // non-empty value has to begin with a comma. Content files such as texts.json are written
    // before this call, because the game is made here.
    fx.write("events.json", R"({"events": [{"id": "e", "title": "测试", "slots": [{}, {}, {}],
        "description": "{s0}遇见{s1}", "success_text": "{s0}和{s2}，{player}看着",
        "optional_card_types": ["牵引", "纵情", "恨意"], "success_effects": )" +
                                effects + extra + "}]}");
    fx.write("cards.json", testing::BASIC_CARDS);
    fx.write("balance.json", balance);
    g = &fx.make();
    make_town(*g, {{"a", "女"}, {"b", "男"}, {"c", "女"}});
    // Every test starts from affection 30 and 3 action points, which the expected figures below
    // build on.
    testing::set_all_aff(*g, 30);
    g->ap = 3;
    return *g;
  }
  // Assigns people and card straight onto a fresh instance. A null id leaves that slot empty, and
  // the position in the list decides who is s0, s1 and s2.
  ExecutionResult run(std::vector<const char*> ids, const CardPtr& card = nullptr) {
    EventPtr ev = g->_spawn_instance(g->config().get_event_def("e"));
    std::vector<PersonPtr> list;
    for (const char* id : ids) list.push_back(id ? g->person_by_id(id) : nullptr);
    ev->assigned = list;
    ev->assigned_card = card;
    return g->_execute_arranged(ev);
  }
  GameFixture fx;
  Game* g = nullptr;
};

// With no from or to, CHANGE_AFFECTION goes from s0 to s1, so a to b is 30 + 7 + 2 = 39. The EACH
// effect covers placed people among themselves: b to a is 32, while c to the player gets only the
// -5 and ends at 25. The effect from s9 names no slot and changes nothing.
TEST_F(Execution, AffectionScoresAndPossessiveness) {
  with_effects(R"([
      {"type": "CHANGE_AFFECTION", "value": 7},
      {"type": "CHANGE_AFFECTION", "from": "s2", "to": "player", "value": -5},
      {"type": "CHANGE_AFFECTION_EACH", "value": 2},
      {"type": "CHANGE_LOVE", "value": 4},
      {"type": "CHANGE_HATE", "value": 3},
      {"type": "CHANGE_POSSESSIVENESS", "who": "s1", "value": 80},
      {"type": "CHANGE_POSSESSIVENESS", "who": "all", "value": 5},
      {"type": "CHANGE_AFFECTION", "from": "s9", "value": 50}])");
  ExecutionResult r = run({"a", "b", "c"});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(g->get_aff("a", "b"), 39);
  EXPECT_EQ(g->get_aff("b", "a"), 32);
  EXPECT_EQ(g->get_aff("c", "player"), 25);
  EXPECT_EQ(g->get_aff("c", "a"), 32);
  EXPECT_EQ(g->love, 4);
  EXPECT_EQ(g->hate, 3);
  EXPECT_EQ(r.love, 4);
  EXPECT_EQ(r.hate, 3);
  // Possessiveness is capped at 100: b starts at 20, gains 80, and the later 5 for everyone adds
  // nothing. The same 5 takes a from 20 to 25.
  EXPECT_EQ(g->person_by_id("b")->possessiveness, 100);
  EXPECT_EQ(g->person_by_id("a")->possessiveness, 25);
  EXPECT_EQ(r.text, "名a和名c，你看着");
}

TEST_F(Execution, RowLogCooldownCompletionAndNotifications) {
  with_effects(R"([{"type": "CHANGE_AFFECTION", "value": 20}, {"type": "CHANGE_AFFECTION", "from": "s1", "to": "s0", "value": 20}])");
  std::vector<std::string> order;
  auto c1 = g->hand_changed.connect([&] { order.push_back("hand"); });
  auto c2 = g->events_changed.connect([&] { order.push_back("events"); });
  auto c3 = g->state_changed.connect([&] { order.push_back("state"); });
  CardPtr card = g->_gain_card("pull_1");
  // Drops whatever gaining the card signalled, so the list holds only the signals of the
  // execution, in their order.
  order.clear();
  g->day = 4;
  ExecutionResult r = run({"a", "b", nullptr}, card);
  EXPECT_TRUE(card->used);
  EXPECT_EQ(g->ap, 2);
  EXPECT_TRUE(g->active_events.empty());
  EXPECT_EQ(order, (std::vector<std::string>{"hand", "events", "state"}));
  EXPECT_EQ(g->_def_cooldown["e"], 6);
  // The empty third slot leaves no trace here or among today's participants, though the text shows
  // it as 某人.
  EXPECT_EQ(g->completed_defs["e"], (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(g->today_rows.size(), 2u);
  EXPECT_EQ(g->today_rows[0].kind, "event");
  EXPECT_EQ(g->today_rows[0].desc, "名a遇见名b");
  EXPECT_EQ(g->today_rows[0].text, "名a和某人，你看着");
  EXPECT_EQ(g->today_rows[0].card_name, "牵线");
  EXPECT_EQ(g->today_rows[1].kind, "rel");  // 50/50: friends became ambiguous
  EXPECT_EQ(g->today_rows[1].text, "名b 和 名a 成为了 暧昧");  // the change that crossed the line
  // The event's line is second from the end because the relationship change it caused is logged
  // after it.
  const Value& entry = g->event_log[g->event_log.size() - 2];
  EXPECT_EQ(entry["text"], "「测试」名a和某人，你看着");
  EXPECT_EQ(entry["kind"], "event");
  EXPECT_EQ(entry["pids"], Value::parse(R"(["a", "b"])"));
  EXPECT_EQ(g->_today_participants, (std::set<std::string>{"a", "b"}));
}

TEST_F(Execution, SuccessTextVariantsAndCardSpecificEffects) {
  with_effects(R"([{"type": "CHANGE_LOVE", "value": 1}])",
               R"(, "success_texts": ["变体A{player}", "变体B"],
                  "success_effects_by_card": {"恨意": [{"type": "CHANGE_HATE", "value": 6}]})");
  // Ten runs of +1 love must add up to exactly 10, so fatigue is cleared after each one to keep
  // its discount out. Either variant may come up, but the plain success_text may not.
  for (int i = 0; i < 10; ++i) {
    ExecutionResult r = run({"a", "b", "c"});
    EXPECT_TRUE(r.text == "变体A你" || r.text == "变体B") << r.text;
    for (const auto& p : g->persons) p->fatigue = 0;
  }
  EXPECT_EQ(g->love, 10);
  CardPtr grudge = g->_gain_card("hate_1");
  ExecutionResult r = run({"a", "b", "c"}, grudge);
  EXPECT_EQ(r.hate, 6);
  // The card's own effect list replaces the general one instead of adding to it, so this run earns
  // 6 hate and no love.
  EXPECT_EQ(r.love, 0);
  EXPECT_TRUE(bool_of(g->behavior_flags, "used_hate_card"));
}

// Only a non-empty list for the card's type overrides the shared texts. 纵情 has one; the empty list
// for 恨意 and the plain string for 牵引 both fall back, as does playing no card.
TEST_F(Execution, OutcomeTextFollowsTheCardAndFallsBackToTheSharedList) {
  with_effects(R"([{"type": "CHANGE_LOVE", "value": 1}])",
               R"(, "success_texts": ["{s0}守住了界线"],
                  "success_texts_by_card": {"纵情": ["{s0}越了界"], "恨意": [], "牵引": "不是列表"})");
  struct Case {
    const char* card;  // nullptr: no card
    const char* text;
  };
  for (const Case& c : {Case{nullptr, "名a守住了界线"}, Case{"indulge_1", "名a越了界"},
                        Case{"hate_1", "名a守住了界线"}, Case{"pull_1", "名a守住了界线"}}) {
    CardPtr card = c.card ? g->_gain_card(c.card) : nullptr;
    ExecutionResult r = run({"a", "b", "c"}, card);
    EXPECT_EQ(r.text, c.text) << (c.card ? c.card : "no card");
    EXPECT_EQ(g->today_rows.back().text, c.text);
    for (const auto& p : g->persons) p->fatigue = 0;
  }
}

// Fatigue grows by one a run for each person placed, and the third run is the first to be
// discounted: love gains are 3, 3, then 2. Losses shrink as well, so both signs are checked.
TEST_F(Execution, FatigueDiscountOverThreeDays) {
  fx.write("texts.json", R"({"fatigue": {"soft_toast": ["{name}有点累了"]}})");
  std::vector<std::string> toasts;
  with_effects(R"([{"type": "CHANGE_LOVE", "value": 3}, {"type": "CHANGE_AFFECTION", "value": -1},
                   {"type": "CHANGE_AFFECTION", "from": "s1", "to": "s0", "value": -5}])");
  auto c = g->toast_requested.connect([&](const std::string& t) { toasts.push_back(t); });
  std::vector<int> gains;
  for (int day = 1; day <= 3; ++day) {
    // Only the day number moves. No day is settled in between, so nothing recovers and fatigue
    // reaches 3.
    g->day = day;
    const int before = g->love;
    run({"a", "b", nullptr});
    gains.push_back(g->love - before);
  }
  EXPECT_EQ(gains, (std::vector<int>{3, 3, 2}));
  EXPECT_EQ(g->person_by_id("a")->fatigue, 3);
  EXPECT_TRUE(g->person_by_id("a")->has_flag("fatigue_soft_toasted"));
  EXPECT_TRUE(g->person_by_id("b")->has_flag("fatigue_soft_toasted"));
  // One toast per person over the whole test; the flag checked above marks those already told.
  EXPECT_EQ(toasts, (std::vector<std::string>{"名a有点累了", "名b有点累了"}));
  // -1 stays -1 and -5 becomes -4 (rounded, halves away from zero).
  EXPECT_EQ(g->get_aff("a", "b"), 30 - 1 - 1 - 1);
  EXPECT_EQ(g->get_aff("b", "a"), 30 - 5 - 5 - 4);
  // A prefix test: the last line is the event's own, so the fatigue line does not come after it.
  EXPECT_EQ(g->event_log.back()["text"].get<std::string>().rfind("「", 0), 0u);
  bool logged = false;
  for (const auto& e : g->event_log) logged |= e["text"] == "疲惫：名a、名b 状态不佳，本次收益打了折扣。";
  EXPECT_TRUE(logged);
}

// Without slots named, the relationship applies to s0 and s1. The flag between s1 and s2 is found
// with the ids swapped, so the order of a pair does not matter. Nobody placed is the player, hence
// require_player holds back player_lover while matchmaker is set.
TEST_F(Execution, LabelsFlagsCluesSpawnsAndLogs) {
  with_effects(R"([
      {"type": "SET_RELATIONSHIP", "label": "恋人", "confirmed": true},
      {"type": "ADD_REL_FLAG", "a": "s1", "b": "s2", "flag": "出轨"},
      {"type": "ADD_CHARACTER_FLAG", "who": "s2", "flag": "心碎"},
      {"type": "ADD_GLOBAL_FLAG", "flag": "player_lover", "require_player": true},
      {"type": "ADD_GLOBAL_FLAG", "flag": "matchmaker"},
      {"type": "UNLOCK_CLUE", "clue": "clue_1", "text": "{s0}的日记"},
      {"type": "UNLOCK_CLUE", "clue": "clue_1", "text": "again"},
      {"type": "UNLOCK_CLUE", "clue": "", "text": "none"},
      {"type": "SPAWN_EVENT", "event": "e"},
      {"type": "SPAWN_EVENT", "event": "missing"},
      {"type": "ADD_LOG", "text": "{s1}记下了这一天"},
      {"type": "MYSTERY"}])");
  std::vector<std::string> clues;
  auto c = g->clue_unlocked.connect([&](const std::string& id, const std::string& t) { clues.push_back(id + ":" + t); });
  devlog::Capture log;
  run({"a", "b", "c"});
  EXPECT_EQ(g->pair_label("a", "b"), "恋人");
  EXPECT_TRUE(g->is_confirmed_pair("a", "b"));
  EXPECT_TRUE(g->has_rel_flag("c", "b", "出轨"));
  EXPECT_TRUE(g->person_by_id("c")->has_flag("心碎"));
  EXPECT_FALSE(g->behavior_flags.contains("player_lover"));
  EXPECT_TRUE(g->behavior_flags.contains("matchmaker"));
  // A clue unlocks once per id: the second clue_1 neither signals nor overwrites the text, and an
  // empty id is ignored.
  EXPECT_EQ(clues, (std::vector<std::string>{"clue_1:名a的日记"}));
  EXPECT_EQ(g->clues["clue_1"], "名a的日记");
  EXPECT_EQ(g->active_events.size(), 1u);  // the spawned one; the executed one left
  EXPECT_TRUE(log.contains("未知效果类型：MYSTERY（事件 e）"));

  int clue_lines = 0, diary = 0;
  for (const auto& e : g->event_log) {
    clue_lines += e["text"] == "获得实验线索：名a的日记";
    diary += e["text"] == "名b记下了这一天";
  }
  EXPECT_EQ(clue_lines, 1);
  EXPECT_EQ(diary, 1);
}

// The log names an unknown type and its event once, when the content loads; the known types
// are the ones carried out, so neither loading nor executing them says a word.
TEST_F(Execution, OnlyUnknownEffectTypesAreWarnedOfOnceEach) {
  with_effects(R"([
      {"type": "CHANGE_AFFECTION", "value": 1}, {"type": "CHANGE_AFFECTION_EACH", "value": 1},
      {"type": "CHANGE_LOVE", "value": 1}, {"type": "CHANGE_HATE", "value": 1},
      {"type": "CHANGE_POSSESSIVENESS", "value": 1}, {"type": "SET_RELATIONSHIP", "label": "朋友"},
      {"type": "ADD_REL_FLAG", "flag": "x"}, {"type": "ADD_CHARACTER_FLAG", "flag": "x"},
      {"type": "ADD_GLOBAL_FLAG", "flag": "x"}, {"type": "UNLOCK_CLUE", "clue": "c"},
      {"type": "BETRAY_CHECK"}, {"type": "EXPOSE_AFFAIR"}, {"type": "SPAWN_EVENT", "event": "none"},
      {"type": "ADD_LOG", "text": "x"}, {"type": "MYSTERY"}, {"type": "MYSTERY"}])",
               R"(, "success_effects_by_card": {"纵情": [{"type": "CHANGE_LUV"}]})");
  devlog::Capture log;
  // Loads the same directory a second time so that its warnings fall inside the capture. MYSTERY
  // appears twice in the event but counts once; CHANGE_LUV, found only in a card's list, makes the
  // second.
  const GameConfig loaded(g->config().content_dir());
  EXPECT_EQ(log.count("未知效果类型"), 2);
  EXPECT_TRUE(log.contains("未知效果类型：MYSTERY（事件 e）"));
  EXPECT_TRUE(log.contains("未知效果类型：CHANGE_LUV（事件 e）"));
  for (int i = 0; i < 2; ++i) {
    g->ap = 3;
    run({"a", "b", "c"});
  }
  EXPECT_EQ(log.count("未知效果类型"), 2);
}

// The hurt party is c, who is b's confirmed lover but is not placed in the event.
TEST_F(Execution, BetrayalWithLoveNearZero) {
  with_effects(R"([{"type": "BETRAY_CHECK"}])");
  set_aff(*g, "b", "c", 70, 70);
  g->set_label("b", "c", "恋人", true);
  g->love = 3;
  ExecutionResult r = run({"a", "b", nullptr});
  EXPECT_EQ(g->love, 0);
  // The result reports the full -5, while the stored love stops at zero: 3 - 5 becomes 0. The two
  // may therefore differ.
  EXPECT_EQ(r.love, -5);
  EXPECT_EQ(r.hate, 5);
  EXPECT_EQ(g->hate, 5);
  // 70 - 12 = 58, and c's possessiveness goes from 20 to 30, matching the figures in the report
  // line.
  EXPECT_EQ(g->get_aff("c", "b"), 58);
  EXPECT_EQ(g->person_by_id("c")->possessiveness, 30);
  EXPECT_EQ(g->_betray_count, 1);
  EXPECT_TRUE(g->behavior_flags.contains("third_party_hurt"));
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0], "名c 发现了 名b 的越界，心碎了。（名c 对其好感 -12，占有欲 +10，怨力 +5）");
  bool logged = false;
  for (const auto& e : g->event_log) logged |= e["text"] == "第三方后果：" + r.lines[0];
  EXPECT_TRUE(logged);
}

TEST_F(Execution, ExposureWithAndWithoutEvidence) {
  with_effects(R"([{"type": "EXPOSE_AFFAIR"}])");
  // Without evidence the confrontation only produces a line; neither score moves.
  ExecutionResult none = run({"a", "b", nullptr});
  EXPECT_EQ(none.lines, (std::vector<std::string>{"当众对质爆发了，但谁也没有拿到实锤。"}));
  EXPECT_EQ(g->love, 0);
  EXPECT_EQ(g->hate, 0);

  set_aff(*g, "a", "b", 70, 70);
  g->set_label("a", "b", "恋人", true);
  g->rel_flags("a", "b")["出轨"] = true;
  g->love = 20;
  // The first run tired both people, so fatigue is cleared to keep it out of the second run's
  // figures.
  for (const auto& p : g->persons) p->fatigue = 0;
  ExecutionResult hit = run({"a", "b", nullptr});
  EXPECT_EQ(g->pair_label("a", "b"), "暧昧");
  EXPECT_TRUE(g->has_rel_flag("a", "b", "被拆散"));
  // 20 - 8 = 12. The pair drops one step to 暧昧 instead of losing its label altogether.
  EXPECT_EQ(g->love, 12);
  EXPECT_EQ(g->hate, 5);
  EXPECT_EQ(hit.love, -8);
  EXPECT_TRUE(g->behavior_flags.contains("broke_lovers"));
  EXPECT_EQ(hit.lines, (std::vector<std::string>{"名a 和 名b 的关系被当众撕破，彻底破裂。"}));
}

TEST_F(Execution, PinnedLoversTurnedEnemiesLoseTheirPinSilently) {
  with_effects(R"([{"type": "CHANGE_AFFECTION", "value": -20}])");
  g->set_label("a", "b", "恋人", false);
  // Setting the label by hand may queue a relationship notice. Clearing the queue means a "rel"
  // row below could come only from the execution, which takes a to b from 30 down to 10.
  g->_pending_rel.clear();
  ExecutionResult r = run({"a", "b", nullptr});
  EXPECT_EQ(g->pair_label("a", "b"), "仇人");
  for (const auto& row : g->today_rows) EXPECT_NE(row.kind, "rel");
  EXPECT_TRUE(r.ok);
}

// A null person and a slot past the end of the list both read 某人, while {s3} is not a placeholder
// and stays as written. The preview has no people to name, so each slot becomes TA.
TEST(FormatText, PlaceholdersAndPreview) {
  auto a = std::make_shared<Person>();
  a->char_name = "林雪";
  auto me = std::make_shared<Person>();
  me->is_player = true;
  EXPECT_EQ(Game::format_text("{s0}与{s2}，{player}", {a, me}), "林雪与某人，你");
  EXPECT_EQ(Game::format_text("{s1}{s3}", {a, nullptr}), "某人{s3}");
  EXPECT_EQ(Game::preview_text("{s0}和{s1}、{s2}，{player}"), "TA和TA、TA，你");
}

}  // namespace
}  // namespace cupid
