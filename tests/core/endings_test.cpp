/*
 * Checks which ending a run reaches, what the ending payload holds and how the collection of
 * endings and seen skits survives between runs. The fixture builds a small town on the last day,
 * and the tests then set love, hate, clues, flags and labels directly on the game to reach a given
 * case. Progress lives in a file in the user data directory: a second Game built on the same
 * directory reads it back, which is how the tests tell saved state from state held only in memory.
 * An ending is judged first, then recorded, and only then may it unlock the hidden one.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/game_fixture.h"
#include "support/town.h"

namespace cupid {
namespace {

using testing::GameFixture;
using testing::make_town;
using testing::set_aff;

// The crash ending has an empty verdict table on purpose, to show the fallback to the table of
// fail_ending. The quote line with an empty condition must never appear.
constexpr const char* ENDINGS = R"({
  "endings": [
    {"id": "true_ending", "name": "真相"}, {"id": "crash_ending"}, {"id": "demon_ending"},
    {"id": "cupid_ending", "quote_lines": [{"cond": "never_harm", "line": "干净"},
                                           {"cond": "used_hate_card", "line": "用过恨意"},
                                           {"cond": "", "line": "never"}]},
    {"id": "fail_ending", "quote_lines": [{"cond": "broke_lovers", "line": "拆过"}]},
    {"id": "card_fail_ending"}],
  "citizen_verdicts": {
    "fail_ending": {"lover_of_player": "和你", "lover_other": "另有所爱", "affair": "出轨",
                    "separated": "分开", "enemy": "结仇", "friend": "朋友", "stranger": "陌生"},
    "crash_ending": {}
  }
})";

class Endings : public ::testing::Test {
 protected:
  // endings.json has to be written before fx.make(), which builds the game from the files. Every
  // affinity starts at 15, and day 30 is the last day of the default balance, so an ending can be
  // judged at once.
  Game& make() {
    fx.write("endings.json", ENDINGS);
    g = &fx.make();
    make_town(*g, {{"a", "女"}, {"b", "男"}, {"c", "女"}, {"d", "男"}});
    testing::set_all_aff(*g, 15);
    g->day = 30;
    return *g;
  }
  // Gives an empty text when no ending is due.
  std::string ending() { return text_of(g->check_ending_now(), "id"); }
  GameFixture fx;
  Game* g = nullptr;
};

TEST_F(Endings, PrecedenceOnTheLastDay) {
  make();
  struct Case {
    int love, hate, clues;
    bool unlocked, player_lover;
    const char* expected;
  };
  // Checked in this order: true, crash, demon, cupid, and fail when nothing else fits. The rows
  // sit on the limits: hate 79 leaves the cupid ending open and 80 gives the demon one, even with
  // love at 100; love 99 is one short of the cupid ending.
  const Case cases[] = {
      {75, 40, 3, false, false, "fail_ending"},  // hidden ending still locked
      {75, 40, 3, true, true, "true_ending"},    // beats the crash
      {75, 80, 3, true, false, "demon_ending"},  // hate at the limit shuts the true ending
      {10, 90, 0, false, true, "crash_ending"},  // beats the demon
      {10, 80, 0, false, false, "demon_ending"},
      {100, 79, 0, false, false, "cupid_ending"},
      {100, 80, 0, false, false, "demon_ending"},
      {99, 0, 0, false, false, "fail_ending"},
  };
  for (const Case& c : cases) {
    g->love = c.love;
    g->hate = c.hate;
    g->clues = Value::object();
    // Clues count by their keys; the empty texts stored here are enough.
    for (int i = 0; i < c.clues; ++i) g->clues["clue_" + std::to_string(i)] = "";
    g->true_ending_unlocked = c.unlocked;
    // One game serves all the rows, so the flag and the pinned label of a row with a player lover
    // must be cleared or they would leak into the next.
    g->behavior_flags = Value::object();
    g->_pinned_labels.clear();
    if (c.player_lover) {
      g->behavior_flags["player_lover"] = true;
      g->set_label("player", "b", "恋人", true);
    }
    EXPECT_EQ(ending(), c.expected) << c.love << "/" << c.hate << "/" << c.clues;
  }
  // State is left from the last row. The day before the last gives no ending at all, not even the
  // failed one.
  g->day = 29;
  EXPECT_EQ(ending(), "");
  // Lovers once, but separated again: no crash.
  g->day = 30;
  g->love = 0;
  g->hate = 0;
  // The flag stays in place while no label backs it, so the crash needs a present lover and not
  // just the memory of one.
  g->behavior_flags = Value::parse(R"({"player_lover": true})");
  g->_pinned_labels.clear();
  EXPECT_EQ(ending(), "fail_ending");
}

TEST_F(Endings, CollectionRecordsOnceAndUnlocksOnlyAfterCupidOrDemon) {
  make();
  g->record_ending("fail_ending");
  g->_maybe_unlock_true_ending("fail_ending");
  EXPECT_FALSE(g->true_ending_unlocked);
  EXPECT_EQ(g->pending_new_ending, "fail_ending");
  // Cleared by hand, so that a second recording of the same ending would show if it set the field
  // again.
  g->pending_new_ending = "";
  g->record_ending("fail_ending");
  EXPECT_EQ(g->pending_new_ending, "");  // already collected: unchanged
  g->record_ending("demon_ending");
  g->_maybe_unlock_true_ending("demon_ending");
  EXPECT_TRUE(g->true_ending_unlocked);
  EXPECT_EQ(g->event_log.back()["text"], "档案备注：该样本已被记录为「合格」。某些此前不可见的页码，翻开了。");

  // A new game object reads the collection back from the file.
  Game again(*fx.config, fx.user_data.path(), fx.package.path());
  // No save_game was called in this test, so recording and unlocking must have written the file
  // themselves.
  EXPECT_TRUE(again.true_ending_unlocked);
  // The collection keeps the order in which the endings were first reached.
  EXPECT_EQ(again.unlocked_endings, (std::vector<std::string>{"fail_ending", "demon_ending"}));
  EXPECT_TRUE(again.has_any_ending_unlocked());
  again.reset_progress();
  // Resetting drops both the file and what this object holds in memory; otherwise the next save
  // could bring the old progress back.
  EXPECT_FALSE(file_exists(again.progress_path()));
  EXPECT_FALSE(again.is_ending_unlocked("fail_ending"));
}

TEST_F(Endings, BrokenProgressFilesGiveEmptyProgress) {
  make();
  // Wrong types, text cut off, a list at the top level, an empty file, and a list with odd
  // entries. Only a real true counts as true, so "yes" unlocks and confirms nothing, and a lone
  // text for seen_skits marks no skit.
  const char* files[] = {R"({"seen_skits": "opening", "skip_confirmed": "yes"})",
                         "{\"true_ending_unlocked\": tr", "[\"cupid_ending\"]", "",
                         R"({"true_ending_unlocked": "yes", "unlocked_endings": "cupid_ending"})",
                         R"({"unlocked_endings": [3, "", "cupid_ending", "cupid_ending", null]})"};
  for (const char* text : files) {
    fx.user_data.write("cupid_progress.json", text);
    Game fresh(*fx.config, fx.user_data.path(), fx.package.path());
    EXPECT_FALSE(fresh.true_ending_unlocked) << text;
    EXPECT_FALSE(fresh.skip_confirmed) << text;
    EXPECT_FALSE(fresh.has_seen_skit("opening")) << text;
    for (const auto& id : fresh.unlocked_endings) EXPECT_TRUE(id == "3" || id == "cupid_ending") << id;
  }
  // The file of the last row is still on disk. Its number 3 is kept as text, while the empty id,
  // the repeat and the null are dropped.
  Game last(*fx.config, fx.user_data.path(), fx.package.path());
  EXPECT_EQ(last.unlocked_endings, (std::vector<std::string>{"3", "cupid_ending"}));
}

TEST_F(Endings, SkitMarksWaitForTheNextSaveMomentAndOutliveTheProgram) {
  make();
  g->mark_skit_seen("opening");
  g->mark_skip_confirmed();
  EXPECT_FALSE(file_exists(g->progress_path()));  // no write of their own
  // Saving the game also writes the progress, which carries the two marks along.
  ASSERT_TRUE(g->save_game());
  Game again(*fx.config, fx.user_data.path(), fx.package.path());
  EXPECT_TRUE(again.has_seen_skit("opening"));
  EXPECT_TRUE(again.skip_confirmed);
  EXPECT_FALSE(again.has_seen_skit("fail_ending"));
}

TEST_F(Endings, AnEndingsSkitCountsAsSeenOnceTheEndingWasCollectedBefore) {
  make();
  // No skit is marked in this test: has_seen_skit also looks at the collection, except for the
  // ending that is still pending as new.
  g->record_ending("cupid_ending");
  EXPECT_FALSE(g->has_seen_skit("cupid_ending"));  // this run's new ending: its skit plays now
  g->pending_new_ending = "";                      // the title has shown it in the collection
  EXPECT_TRUE(g->has_seen_skit("cupid_ending"));
  EXPECT_FALSE(g->has_seen_skit("demon_ending"));

  // A collection written before skits were marked still counts its endings as seen.
  fx.user_data.write("cupid_progress.json", R"({"true_ending_unlocked": true, "unlocked_endings": ["fail_ending"]})");
  Game old(*fx.config, fx.user_data.path(), fx.package.path());
  EXPECT_TRUE(old.true_ending_unlocked);
  EXPECT_TRUE(old.has_seen_skit("fail_ending"));
  EXPECT_FALSE(old.has_seen_skit("opening"));
  EXPECT_FALSE(old.skip_confirmed);
}

TEST_F(Endings, PayloadLinesAndVerdicts) {
  make();
  // Above the 100 that the cupid ending needs; the payload must report the value as it is, not cut
  // to the limit.
  g->love = 130;
  g->clues["c"] = "x";
  EndingPayload p = g->build_ending_payload("cupid_ending");
  // Of the three conditions only never_harm holds in this town: no hate card was used, and an
  // empty condition is never met.
  EXPECT_EQ(p.lines, (std::vector<std::string>{"干净"}));
  EXPECT_EQ(p.love, 130);
  EXPECT_EQ(p.clues, 1);
  EXPECT_EQ(p.day, 30);
  EndingPayload none = g->build_ending_payload("fail_ending");
  // No condition is met, so a stock line stands in and the list is not empty.
  EXPECT_EQ(none.lines, (std::vector<std::string>{"档案记录：无可特别标注的行为。"}));
  EXPECT_TRUE(g->build_ending_payload("missing").def.empty());

  // a: the player's lover; b: affair flag beats enmity; c: took part, only strangers; d: never took part.
  set_aff(*g, "player", "a", 80, 80);
  g->set_label("player", "a", "恋人", true);
  g->_aff[Game::_akey("b", "d")] = 5;
  // The flags belong to the pair, not to one side, so this line gives both b and d the affair
  // state.
  g->rel_flags("b", "d")["出轨"] = true;
  g->completed_defs["x"] = {"c"};
  EXPECT_EQ(g->_citizen_state(g->person_by_id("a")), "lover_of_player");
  EXPECT_EQ(g->_citizen_state(g->person_by_id("b")), "affair");
  EXPECT_EQ(g->_citizen_state(g->person_by_id("c")), "");
  // crash_ending's table is empty: the verdicts come from the fail_ending table.
  auto verdicts = g->build_ending_payload("crash_ending").citizen_verdicts;
  // Four citizens, but c has an empty state and gets no verdict.
  ASSERT_EQ(verdicts.size(), 3u);
  EXPECT_EQ(verdicts[0].text, "和你");
  EXPECT_EQ(verdicts[1].text, "出轨");
  EXPECT_EQ(verdicts[2].person->id, "d");
  EXPECT_EQ(verdicts[2].state, "affair");  // d shares the flagged pair with b
  for (const auto& v : verdicts) EXPECT_FALSE(v.person->is_player);
}

TEST_F(Endings, ConditionHintsNameTheThresholdsOfTheBalance) {
  // The fixture's make() is not used here, as it would write ENDINGS over this file.
  fx.write("endings.json", R"({"endings": [
      {"id": "true_ending", "condition_hint": "{true_clues_min} 条线索，第 {total_days} 天心动 ≥{true_love_min}，怨力 <{hate_max}"},
      {"id": "demon_ending", "condition_hint": "怨力 ≥{demon_hate_min}，{unknown} 原样"},
      {"id": "cupid_ending", "condition_hint": "心动 ≥{cupid_love_min}"},
      {"id": "fail_ending"}]})");
  // Hints are filled from the same balance that judges the endings. Values left out, such as
  // cupid_love_min, show the default the judgement uses, here 100, so hint and rule cannot drift
  // apart.
  fx.write("balance.json", R"({"total_days": 20, "endings": {"true_clues_min": 4, "hate_max": 85,
      "demon_hate_min": 90}})");
  g = &fx.make();
  EXPECT_EQ(text_of(g->build_ending_payload("true_ending").def, "condition_hint"),
            "4 条线索，第 20 天心动 ≥70，怨力 <85");  // true_love_min missing: the judgement's own default
  EXPECT_EQ(text_of(g->build_ending_payload("demon_ending").def, "condition_hint"), "怨力 ≥90，{unknown} 原样");
  EXPECT_EQ(text_of(g->build_ending_payload("cupid_ending").def, "condition_hint"), "心动 ≥100");
  // An ending without a hint does not get an empty one added.
  EXPECT_FALSE(g->build_ending_payload("fail_ending").def.contains("condition_hint"));
}

TEST_F(Endings, BehaviourConditions) {
  make();
  // Conditions of the "nothing happened" kind hold from the start, those that need an event do
  // not, and an empty condition is false rather than always true.
  EXPECT_TRUE(g->_behavior_cond_met("never_harm"));
  EXPECT_TRUE(g->_behavior_cond_met("exams_passed_none"));
  EXPECT_FALSE(g->_behavior_cond_met("clues_found"));
  EXPECT_FALSE(g->_behavior_cond_met(""));
  EXPECT_FALSE(g->_behavior_cond_met("many_betrays"));
  // Two betrayals are enough for "many".
  g->_betray_count = 2;
  EXPECT_TRUE(g->_behavior_cond_met("many_betrays"));
  // One flag moves two conditions: it is looked up by its own name and also ends never_harm.
  g->behavior_flags["used_hate_card"] = true;
  EXPECT_FALSE(g->_behavior_cond_met("never_harm"));
  EXPECT_TRUE(g->_behavior_cond_met("used_hate_card"));
}

}  // namespace
}  // namespace cupid
