/*
 * Checks that a run can be written to disk and read back, and that bad files do no harm. The tests
 * play or edit a run, save it or write hand-made JSON to the save path, then load it, sometimes
 * into a second game on the same fixture. Three outcomes are told apart: a full restore, a refusal
 * that leaves the current run as it was, and a load that drops or bounds the bad parts. The last
 * tests cover when a save exists, a failed write and a small separate settings file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/dev_log.h"
#include "platform/files.h"
#include "support/game_fixture.h"
#include "support/town.h"

namespace cupid {
namespace {

using testing::GameFixture;

// 甲 and 乙 hold the two occupations that vet_date asks for, and 丙 has none listed, which makes her
// the wrong person for that event later on.
constexpr const char* CHARACTERS = R"({
  "initial": [{"id": "f", "name": "甲", "gender": "女", "occupation": "花店店主", "personality": "钝感"},
              {"id": "m", "name": "乙", "gender": "男", "occupation": "兽医", "personality": "善妒"},
              {"id": "w", "name": "丙", "gender": "女"}],
  "pool": [{"id": "p1", "name": "一"}, {"id": "p2", "name": "二"}, {"id": "p3", "name": "三"},
           {"id": "p4", "name": "四"}],
  "name_pool": {"surname": ["林", "苏", "顾"], "female_single": ["雪", "月"], "male_single": ["川"]}
})";

// Tests create these events through spawn, and their counts of active events rely on a day start
// adding neither of them. The occupation pair is what locks the slots of vet_date.
constexpr const char* EVENTS = R"({"events": [
  {"id": "vet_date", "title": "救鸟", "slots": [{}, {}], "optional_card_types": ["牵引"], "window": [99, 99],
   "spawn_conditions": [{"type": "occupation_pair", "a": "花店店主", "b": "兽医"}]},
  {"id": "gone", "title": "将被删除", "slots": [{}], "window": [99, 99]}]})";

class SaveGame : public ::testing::Test {
 protected:
  // Definitions are written before the game is made, so that its config holds them.
  void SetUp() override {
    fx.write("characters.json", CHARACTERS);
    fx.write("events.json", EVENTS);
    fx.write("cards.json", testing::BASIC_CARDS);
    fx.write("endings.json", R"({"endings": [{"id": "fail_ending"}, {"id": "card_fail_ending"}]})");
    g = &fx.make(5);
  }
  // Creates an event straight from its definition, without waiting for a day start to choose it.
  EventPtr spawn(const char* id) { return g->_spawn_instance(g->config().get_event_def(id)); }
  GameFixture fx;
  Game* g = nullptr;
};

TEST_F(SaveGame, RoundTripRestoresTheRunMidDay) {
  g->new_game("男", 0);
  for (int d = 2; d <= 5; ++d) g->advance_day();  // day 5: a join offer and a card notice
  ASSERT_EQ(g->pending_popups.size(), 2u);
  std::vector<std::string> offered;
  // Names are stored as strings, because loading builds the candidates anew and only their content
  // can be compared.
  for (const auto& c : g->current_join_offer()) offered.push_back(text_of(*c, "name"));
  ASSERT_EQ(offered.size(), 3u);

  g->love = 33;
  g->hate = 7;
  g->unlock_clue("clue_1", "一张旧照片");
  g->behavior_flags["player_indulge"] = true;
  // These pointers belong to the current run. new_game and load_game replace the people, so the
  // checks after loading look everyone up again by id.
  PersonPtr f = g->person_by_id("f"), m = g->person_by_id("m");
  f->fatigue = 2;
  f->flags["心碎"] = true;
  g->set_label("f", "m", "恋人", true);
  g->rel_flags("f", "w")["出轨"] = true;
  g->_def_cooldown["gone"] = 7;
  g->completed_defs["vet_date"] = {"f", "m"};
  // Only passed is set. accepted stays empty, so the load must also keep "no answer yet" apart
  // from false.
  g->exams[0]->passed = true;
  EventPtr date = spawn("vet_date");
  ASSERT_EQ(g->try_assign_person(date, f, 0), "");
  CardPtr card = g->in_hand_cards().front();
  ASSERT_EQ(g->try_assign_card(date, card), "");
  // Set on purpose, so that the later check shows loading drops the confirmation and not that
  // there never was one.
  date->arrange_confirmed = true;
  ASSERT_TRUE(g->save_game());
  // Copied by value, since the next new_game overwrites the affection table.
  const auto saved_aff = g->_aff;
  const int saved_cards = static_cast<int>(g->in_hand_cards().size());
  const size_t saved_log = g->event_log.size();

  const std::string save_text = read_file(g->save_path()).value_or("");
  ASSERT_FALSE(save_text.empty());

  // The other run has a different player gender and day, so the checks below can't pass on values
  // left in memory.
  g->new_game("女", 0);  // another run replaces memory, and the save at its first day start
  ASSERT_TRUE(replace_file_atomically(g->save_path(), save_text));
  int roster_signals = 0;
  auto c = g->roster_changed.connect([&] { ++roster_signals; });
  ASSERT_TRUE(g->load_game());
  // The whole load announces the roster once, not once per person.
  EXPECT_EQ(roster_signals, 1);

  EXPECT_EQ(g->day, 5);
  EXPECT_EQ(g->love, 33);
  EXPECT_EQ(g->hate, 7);
  EXPECT_EQ(g->player->gender, "男");
  // The player and the three initial citizens.
  EXPECT_EQ(g->persons.size(), 4u);
  EXPECT_EQ(g->_aff, saved_aff);
  EXPECT_EQ(static_cast<int>(g->in_hand_cards().size()), saved_cards);
  EXPECT_EQ(g->event_log.size(), saved_log);
  EXPECT_EQ(g->clues["clue_1"], "一张旧照片");
  EXPECT_TRUE(g->behavior_flags.contains("player_indulge"));
  EXPECT_EQ(g->person_by_id("f")->fatigue, 2);
  EXPECT_TRUE(g->person_by_id("f")->has_flag("心碎"));
  // Set as f and m, read as m and f: labels and relation flags belong to the pair whatever the
  // order of the ids.
  EXPECT_EQ(g->pair_label("m", "f"), "恋人");
  EXPECT_TRUE(g->is_confirmed_pair("f", "m"));
  EXPECT_TRUE(g->has_rel_flag("w", "f", "出轨"));
  EXPECT_EQ(g->_def_cooldown["gone"], 7);
  EXPECT_EQ(g->completed_defs["vet_date"], (std::vector<std::string>{"f", "m"}));
  ASSERT_EQ(g->exams.size(), 1u);
  EXPECT_EQ(g->exams[0]->passed, true);
  EXPECT_FALSE(g->exams[0]->accepted.has_value());

  // The partial arrangement: same person, same slot, same card, and no confirmation.
  EventPtr back;
  for (const auto& ev : g->active_events) {
    if (ev->def_id() == "vet_date") back = ev;
  }
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->instance_id.substr(back->instance_id.size() - 2), "_0");
  // This compares pointers: the slot must hold the very person in the loaded roster, not a second
  // copy, or later changes to one would miss the other.
  EXPECT_EQ(back->assigned[0], g->person_by_id("f"));
  EXPECT_EQ(back->assigned[1], nullptr);
  ASSERT_NE(back->assigned_card, nullptr);
  // The card was rebuilt by the load, so its uid is compared, not its pointer.
  EXPECT_EQ(back->assigned_card->uid, card->uid);
  EXPECT_FALSE(back->arrange_confirmed);
  // Locks still refuse the wrong person.
  EXPECT_EQ(g->try_assign_person(back, g->person_by_id("w"), 1), "事件限制职业为 花店店主 和 兽医");

  // The popups come back in order; the join popup shows the same candidates.
  ASSERT_EQ(g->pending_popups.size(), 2u);
  EXPECT_EQ(g->pending_popups[0].type, "join");
  EXPECT_EQ(g->pending_popups[1].type, "card_notice");
  EXPECT_EQ(g->pending_popups[1].card_name, "牵线");
  std::vector<std::string> restored;
  for (const auto& cand : g->current_join_offer()) restored.push_back(text_of(*cand, "name"));
  EXPECT_EQ(restored, offered);
}

TEST_F(SaveGame, LostDefinitionsAreDroppedOnLoad) {
  g->new_game("女", 0);
  spawn("gone");
  spawn("vet_date");
  ASSERT_TRUE(g->save_game());
  // Definitions are looked up again by id on load. gone has vanished, while vet_date survives
  // though its title and conditions were taken away.
  fx.write("events.json", R"({"events": [{"id": "vet_date", "slots": [{}, {}]}]})");
  fx.write("cards.json", R"({"cards": [{"id": "pull_1", "type": "牵引", "name": "牵线"}]})");
  // A second game on the same fixture reads the changed files but finds the save the first one
  // wrote.
  Game& h = fx.make();
  ASSERT_TRUE(h.load_game());
  ASSERT_EQ(h.active_events.size(), 1u);
  EXPECT_EQ(h.active_events[0]->def_id(), "vet_date");
  ASSERT_EQ(h.hand.size(), 1u);  // indulge_1 has no definition any more
  EXPECT_EQ(h.hand[0]->def_id, "pull_1");
}

TEST_F(SaveGame, ATagsPlaceOnTheMapComesBackAndAnOddOneIsDropped) {
  g->new_game("女", 0);
  // The fraction in 412.5 would be lost if places were stored as whole numbers.
  spawn("vet_date")->tag_at = std::pair{412.5, 230.0};
  spawn("gone");  // not placed yet
  ASSERT_TRUE(g->save_game());
  Game& h = fx.make();
  ASSERT_TRUE(h.load_game());
  ASSERT_EQ(h.active_events.size(), 2u);
  EXPECT_EQ(h.active_events[0]->tag_at, (std::pair{412.5, 230.0}));
  EXPECT_FALSE(h.active_events[1]->tag_at);

  // In turn: not an array, too short, a string as second number, a number too large for a place,
  // too long, and null. Each costs the event its place only; the event itself still loads.
  for (const char* at : {R"("here")", "[1]", R"([1, "2"])", "[1e300, 5]", "[1, 2, 3]", "null"}) {
    SCOPED_TRACE(at);
    ASSERT_TRUE(replace_file_atomically(h.save_path(), std::string(R"({"persons": [{"id": "player", "is_player": true}],
        "events": [{"def_id": "gone", "tag_at": )") + at + "}]}"));
    ASSERT_TRUE(h.load_game());
    ASSERT_EQ(h.active_events.size(), 1u);
    EXPECT_FALSE(h.active_events[0]->tag_at);
  }
}

TEST_F(SaveGame, CorruptSavesNeverCrashAndNeverHalfReplaceTheRun) {
  g->new_game("女", 0);
  const size_t persons_before = g->persons.size();
  // Each of these must be turned down before anything in the running game is replaced. The last
  // one nests 100000 levels deep, which the parser has to refuse instead of recursing until the
  // stack runs out.
  const std::string refused[] = {
      "",
      R"({"day": 3)",                               // truncated
      "[1, 2, 3]",                                  // not an object
      R"({"persons": [{"id": "a"}], "day": 9})",  // no player
      R"({"persons": "nobody"})",
      std::string(100000, '{'),
  };
  for (const std::string& text : refused) {
    ASSERT_TRUE(replace_file_atomically(g->save_path(), text));
    EXPECT_FALSE(g->load_game()) << text.substr(0, 40);
    // Checked after every refusal, so a load that clears the roster first and fails later is
    // caught.
    EXPECT_EQ(g->persons.size(), persons_before);
    EXPECT_EQ(g->day, 1);
  }
  // Wrong types in every field load as defaults; unknown ids are dropped.
  ASSERT_TRUE(replace_file_atomically(g->save_path(), R"({
      "persons": [{"id": "player", "is_player": true, "name": 5, "age": "old", "flags": [1], "look": 3},
                  7, {"id": "x", "fatigue": 1e300}],
      "day": "x", "ap": null, "love": -5, "hate": [], "aff": {"player>x": 500, "x>player": "a"},
      "rel_flags": [], "pinned": {"a|b": 3}, "confirmed": "all", "hand": [{"def_id": "ghost"}, 4],
      "events": [{"def_id": "ghost"}, {"def_id": "vet_date", "assigned": ["nobody", "x", "y"],
                  "occ_lock": {"0": "兽医", "zero": "x", "-1": "y"}, "bound_ids": "x"}],
      "exams": [{"exam_day": "7", "passed": "yes"}, 3], "clues": [], "behavior": "all",
      "log": [1, {"text": "ok"}], "join_pool": ["p1", "ghost"], "join_offer": [5, {"id": "p2"}],
      "deal_index": "many", "def_cooldown": {"a": "b"}, "completed_defs": {"a": 5},
      "popups": [{"type": "join"}, {"type": "exam_deal", "exam_day": 99}, {"type": "intro_team"}, 6]})"));
  ASSERT_TRUE(g->load_game());
  // The bare 7 is dropped; the player and x remain, with defaults for their unusable fields.
  EXPECT_EQ(g->persons.size(), 2u);
  EXPECT_EQ(g->day, 1);
  // A null ap falls back to 3. Numbers of the right type are bounded instead: love -5 becomes 0,
  // affection 500 becomes 100, and fatigue 1e300 becomes the largest int.
  EXPECT_EQ(g->ap, 3);
  EXPECT_EQ(g->love, 0);
  EXPECT_EQ(g->get_aff("player", "x"), 100);
  EXPECT_EQ(g->person_by_id("x")->fatigue, 2147483647);
  EXPECT_TRUE(g->hand.empty());
  ASSERT_EQ(g->active_events.size(), 1u);
  // Slots keep their positions: the unknown "nobody" leaves slot 0 empty instead of moving x
  // forward, and the third entry is cut because vet_date has two slots.
  EXPECT_EQ(g->active_events[0]->assigned, (std::vector<PersonPtr>{nullptr, g->person_by_id("x")}));
  // Only "0" is a usable slot number; "zero" and "-1" are dropped.
  EXPECT_EQ(g->active_events[0]->occ_lock, (std::map<int, std::string>{{0, "兽医"}}));
  EXPECT_EQ(g->exams.size(), 1u);
  EXPECT_EQ(g->event_log.size(), 1u);
  // Pool entries are saved as ids, so p1 is found again among the definitions and ghost is not.
  EXPECT_EQ(g->_join_pool.size(), 1u);
  EXPECT_EQ(g->current_join_offer().size(), 1u);
  // The join popup stays because its offer still has a candidate, p2.
  ASSERT_EQ(g->pending_popups.size(), 1u);
  EXPECT_EQ(g->pending_popups[0].type, "join");
}

TEST_F(SaveGame, DaysAndCountersAtTheIntegerEdgesLoadInBoundsAndPlayOn) {
  g->new_game("女", 0);
  // These are mostly valid ints, so a check of types alone would let them through. Adding even one
  // day to 2147483647 would overflow, hence the need for tighter bounds at load.
  ASSERT_TRUE(replace_file_atomically(g->save_path(), R"({
      "persons": [{"id": "player", "is_player": true}, {"id": "f"}, {"id": "m"}],
      "day": 2147483647, "ap": 2147483647, "love": 2147483647, "hate": -2147483648,
      "hand": [{"def_id": "pull_1", "acquired_day": -2147483648, "expires_day": 2147483647}],
      "events": [{"def_id": "vet_date", "spawn_day": 2147483647},
                 {"def_id": "gone", "spawn_day": -2147483648, "deadline_day": 1e300}],
      "exams": [{"announce_day": 2147483647, "exam_day": -2147483648}],
      "deal_index": 2147483647, "card_seq": 2147483647, "inst_seq": 2147483647, "betray": 2147483647,
      "def_cooldown": {"gone": 2147483647},
      "popups": [{"type": "card_notice", "expires_day": 2147483647}, {"type": "exam_deal", "exam_day": 1e300}]})"));
  ASSERT_TRUE(g->load_game());
  EXPECT_LE(g->day, 100000);
  EXPECT_LE(g->_card_seq, 1000000);
  // The absolute value bounds both sides, for a deadline far in the past as well as far ahead.
  for (const auto& ev : g->active_events) EXPECT_LT(std::abs(ev->deadline_day), 1000000);
  // The rules' arithmetic on them stays in range (the sanitizer build checks each step).
  g->_gain_card("pull_1");
  g->settle_day();
  // The result is not checked, because settling may have ended the run, and a finished run refuses
  // to save.
  g->save_game();
}

TEST_F(SaveGame, SavesAtTheirMomentsAndNotAfterTheEnd) {
  EXPECT_FALSE(g->has_save());
  g->new_game("女", 0);
  EXPECT_TRUE(g->has_save());  // the first day start saved
  // Makes a card run out today, so that settling day 1 ends the run with card_fail_ending.
  g->hand[0]->expires_day = 1;
  DailyReport r = g->settle_day();
  EXPECT_EQ(r.ending_id, "card_fail_ending");
  EXPECT_FALSE(g->has_save());
  // The ending removed the save, and a later call must not bring a finished run back.
  EXPECT_FALSE(g->save_game());
  EXPECT_FALSE(g->has_save());
}

TEST_F(SaveGame, FailedWriteKeepsThePreviousSave) {
  g->new_game("女", 0);
  // The blocking directory's name has to match the temporary name used by the write, process id
  // included. If that naming changes, the write succeeds and this test fails.
  const std::string before = read_file(g->save_path()).value_or("");
  // A directory where the temporary file would go makes the write fail.
  ASSERT_TRUE(make_directories(g->save_path() + ".tmp." + std::to_string(::getpid())));
  // Changes the run, so that a save written by mistake would differ from the earlier text.
  g->love = 99;
  EXPECT_FALSE(g->save_game());
  EXPECT_EQ(read_file(g->save_path()).value_or(""), before);
}

TEST(MetaSettings, GameInfoFlagSurvivesCorruption) {
  GameFixture fx;
  Game& g = fx.make();
  EXPECT_FALSE(g.has_seen_gameinfo());
  // An unclosed section and a broken value must read as "not seen", and marking afterwards must
  // still work over the damaged file.
  fx.user_data.write("cupid_meta.cfg", "[meta\ngarbage = = =");
  EXPECT_FALSE(g.has_seen_gameinfo());
  g.mark_gameinfo_seen();
  EXPECT_TRUE(g.has_seen_gameinfo());
  // Looks at the file itself, as the flag could otherwise be true in memory only.
  EXPECT_NE(read_file(g.meta_path()).value_or("").find("gameinfo_seen=true"), std::string::npos);
}

}  // namespace
}  // namespace cupid
