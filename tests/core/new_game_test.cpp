/*
 * Starts new runs from small character files and checks the state they leave: people, portraits,
 * names, affection, cards and the opening log. The NewGame fixture writes shared content first,
 * and a test may overwrite a file before it calls make, which builds the game from it. The
 * Identity tests at the end cover names and portraits on their own, partly by calling the rolling
 * and dealing methods directly after new_game.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/game_fixture.h"

namespace cupid {
namespace {

using testing::GameFixture;

// Four initial entries, so that the fourth shows only three are taken. c3 is marked as already
// rolled and must keep its name and face. The pool contains a string to be skipped.
constexpr const char* CHARACTERS = R"({
  "player_looks": {"女": [{"hair": "短发"}, {"hair": "长发"}], "男": []},
  "initial": [
    {"id": "c1", "name": "甲", "gender": "女", "personality": "专情", "occupation": "花店店主",
     "age": 27, "possessiveness": 70, "look": {"face": "old.png"}},
    {"id": "c2", "name": "乙", "gender": "男", "occupation": "兽医"},
    {"id": "c3", "name": "丙", "gender": "女", "_rolled": true, "look": {"face": "kept.png"}},
    {"id": "c4", "name": "丁", "gender": "男"}
  ],
  "pool": [{"id": "p1", "name": "戊", "gender": "男"}, "not a dict", {"id": "p2", "gender": "女"}],
  "name_pool": {"surname": ["林", "苏"], "female_single": ["雪"], "female_double": ["晓月"],
                "male": ["子墨"]}
})";

class NewGame : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.write("characters.json", CHARACTERS);
    fx.write("cards.json", testing::BASIC_CARDS);
    // Two female portraits and one male match the first three characters exactly; there are none
    // for the player.
    fx.portraits({"NPC_f_1.png", "NPC_f_2.png", "NPC_m_1.png"});
  }
  GameFixture fx;
};

TEST_F(NewGame, BuildsPlayerTownPoolAffectionLogAndHand) {
  Game& g = fx.make(11);
  int state_signals = 0;
  auto c = g.state_changed.connect([&] { ++state_signals; });
  g.new_game("女", 1);

  ASSERT_EQ(g.persons.size(), 4u);  // the player and the first three entries
  const PersonPtr& me = g.persons[0];
  EXPECT_EQ(me, g.player);
  EXPECT_EQ(me->id, "player");
  EXPECT_EQ(me->display_name(), "你");
  EXPECT_EQ(me->occupation, "实习丘比特");
  EXPECT_EQ(me->age, 24);
  // The look index counts from 0 within the player's gender, so 1 picks the second entry.
  EXPECT_EQ(me->look["hair"], "长发");
  EXPECT_FALSE(me->look.contains("face_path"));  // no cupid portraits packaged

  // Rolled names are unique, built from the pool; the rolled entry keeps its own.
  std::set<std::string> names;
  for (size_t i = 1; i < 4; ++i) names.insert(g.persons[i]->char_name);
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(g.persons[1]->char_name.rfind("林", 0) == 0 || g.persons[1]->char_name.rfind("苏", 0) == 0, true);
  EXPECT_EQ(g.persons[3]->char_name, "丙");
  EXPECT_EQ(g.persons[3]->look["face"], "kept.png");
  // Rolling an identity drops the old face from the file, while the personality stays. The already
  // rolled c3 above keeps its face.
  EXPECT_FALSE(g.persons[1]->look.contains("face"));
  EXPECT_EQ(g.persons[1]->personality, "专情");

  // Portraits dealt without repeats; the one male gets the one male portrait.
  EXPECT_NE(g.persons[1]->look.value("face_path", ""), "");
  EXPECT_EQ(g.persons[2]->look.value("face_path", ""), "assets/portraits/NPC_m_1.png");

  // The pool holds copies of the dictionaries only, not yet rolled.
  ASSERT_EQ(g._join_pool.size(), 2u);
  EXPECT_FALSE(g._join_pool[0]->contains("_rolled"));

  // Affection is directional, so every ordered pair is checked, the player included.
  for (const auto& a : g.persons) {
    for (const auto& b : g.persons) {
      if (a == b) continue;
      int v = g.get_aff(a->id, b->id);
      EXPECT_GE(v, 5);
      EXPECT_LE(v, 20);
    }
  }

  ASSERT_FALSE(g.event_log.empty());
  EXPECT_EQ(g.event_log[0], Value::parse(R"({"day": 1, "text": "实习第一天。你戴上丘比特徽章，走进了这座姻缘之城。"})"));

  ASSERT_EQ(g.hand.size(), 2u);
  EXPECT_EQ(g.hand[0]->uid, "card_1_1");
  EXPECT_EQ(g.hand[0]->def_id, "pull_1");
  EXPECT_EQ(g.hand[1]->uid, "card_1_2");
  // Dealt on day 1 and expiring six days later.
  EXPECT_EQ(g.hand[1]->expires_day, 7);

  EXPECT_EQ(g.day, 1);
  EXPECT_EQ(g.ap, 3);
  ASSERT_FALSE(g.pending_popups.empty());
  EXPECT_EQ(g.pending_popups.front().type, "intro_team");
  // The whole setup signals once, not once for each card or person.
  EXPECT_EQ(state_signals, 1);
}

TEST_F(NewGame, SkipsNonDictionaryEntriesAndUnknownCards) {
  fx.write("balance.json", R"({"initial_cards": ["pull_1", "nope", "hate_1"]})");
  // The limit of three applies before the bad entry is skipped: a, 5 and c are taken, the 5 is
  // dropped, and d does not move up to fill its place.
  fx.write("characters.json", R"({"initial": [{"id": "a"}, 5, {"id": "c"}, {"id": "d"}]})");
  Game& g = fx.make();
  g.new_game("男", 0);
  ASSERT_EQ(g.persons.size(), 3u);
  EXPECT_EQ(g.persons[1]->id, "a");
  EXPECT_EQ(g.persons[2]->id, "c");
  ASSERT_EQ(g.hand.size(), 2u);
  EXPECT_EQ(g.hand[1]->uid, "card_1_2");  // the unknown id did not advance the sequence
  EXPECT_EQ(g.hand[1]->def_id, "hate_1");
}

TEST_F(NewGame, PlayerPortraitClampsTheLookIndex) {
  fx.package.write("assets/portraits/cupid/CUPID_f_1.png", "");
  fx.package.write("assets/portraits/cupid/CUPID_f_2.png", "");
  fx.package.write("assets/portraits/cupid/CUPID_f_3.png", "");
  Game& g = fx.make();
  g.new_game("女", 5);
  // Index 5 is past both lists. The portrait falls back to the last of the three, but no look
  // entry is used, so there is no hair. Index 0 below finds both.
  EXPECT_EQ(g.player->look, Value::parse(R"({"face_path": "assets/portraits/cupid/CUPID_f_3.png"})"));
  g.new_game("女", 0);
  EXPECT_EQ(g.player->look["hair"], "短发");
  EXPECT_EQ(g.player->look["face_path"], "assets/portraits/cupid/CUPID_f_1.png");
}

// Love, the game-over flag, the log and the hand are all started afresh; the one log line left is
// the opening one.
TEST_F(NewGame, NewRunResetsTheLastOne) {
  Game& g = fx.make();
  g.new_game("女", 0);
  g.love = 50;
  g.game_over = true;
  g._log("x");
  g.new_game("男", 0);
  EXPECT_EQ(g.love, 0);
  EXPECT_FALSE(g.game_over);
  EXPECT_EQ(g.event_log.size(), 1u);
  EXPECT_EQ(g.player->gender, "男");
  EXPECT_EQ(g.hand.size(), 2u);
}

TEST(NewGameSeeds, RunsStartedBackToBackDiffer) {
  GameFixture fx;
  // Three citizens and the player make 4 x 3 = 12 ordered pairs, each with an affection from 5 to
  // 20.
  fx.write("characters.json", R"({"initial": [{"id": "a"}, {"id": "b"}, {"id": "c"}]})");
  Game& g = fx.make();
  g.seed_source = Game(*fx.config, fx.user_data.path()).seed_source;  // the clock, as in play
  g.new_game("女", 0);
  // A copy, because the next new_game replaces the values in place.
  const auto first = g._aff;
  g.new_game("女", 0);
  EXPECT_NE(g._aff, first);  // 12 draws of 16 values each: equal only by a 1-in-16^12 chance
}

TEST(Identity, PortraitsNeverRepeatAndRunOut) {
  GameFixture fx;
  fx.portraits({"NPC_f_1.png", "NPC_f_2.png"});
  fx.write("characters.json", R"({"initial": [{"id": "a"}, {"id": "b"}, {"id": "c"}]})");
  Game& g = fx.make();
  g.new_game("男", 0);
  // Entries without a gender draw from the female portraits. Three people share two of them, so a
  // set of three values, one empty, proves that neither was dealt twice.
  std::set<std::string> faces;
  for (const auto& p : g.citizens()) faces.insert(p->look.value("face_path", ""));
  EXPECT_EQ(faces, (std::set<std::string>{"", "assets/portraits/NPC_f_1.png",
                                          "assets/portraits/NPC_f_2.png"}));
}

TEST(Identity, PortraitQueueSkipsFacesAlreadyInUse) {
  GameFixture fx;
  fx.portraits({"NPC_f_1.png", "NPC_f_2.png", "NPC_f_3.png"});
  Game& g = fx.make();
  g.new_game("女", 0);
  // One portrait is worn by a person in town and another by someone only offered as a newcomer;
  // both count as in use. They are added after new_game, so the check has to look at the current
  // state. Once f_1 is taken, the answer is an empty string.
  auto holder = std::make_shared<Person>();
  holder->look["face_path"] = "assets/portraits/NPC_f_2.png";
  g.persons.push_back(holder);
  auto offered = std::make_shared<Value>(Value::parse(R"({"look": {"face_path": "assets/portraits/NPC_f_3.png"}})"));
  g._join_offer.push_back(offered);
  EXPECT_EQ(g._take_npc_face("女"), "assets/portraits/NPC_f_1.png");
  EXPECT_EQ(g._take_npc_face("女"), "");
}

TEST(Identity, NameRollsFallBackToTheFileName) {
  struct Case {
    const char* pool;
    const char* gender;
    bool rolled;
  };
  const Case cases[] = {
      {R"({"female_single": ["雪"]})", "女", false},                 // no surnames
      {R"({"surname": ["林"], "male_single": ["一"]})", "女", false},  // none for the gender
      {R"({"surname": ["林"], "female": ["晓月"]})", "女", true},      // bare list for doubles
      {R"({"surname": ["林"], "male_single": ["一"]})", "男", true},
      {R"({"surname": ["林"], "male_single": ["一"]})", "其他", false},  // counts as female
  };
  for (const Case& c : cases) {
    GameFixture fx;
    fx.write("characters.json", std::string(R"({"name_pool": )") + c.pool + "}");
    Game& g = fx.make();
    g.new_game("女", 0);
    Value entry = Value::parse(std::string(R"({"id": "x", "name": "原名", "gender": ")") + c.gender + "\"}");
    g._roll_npc_identity(entry);
    EXPECT_EQ(entry["name"] != "原名", c.rolled) << c.pool << " " << c.gender;
    // The entry is marked as rolled even when no name could be built and the original was kept.
    EXPECT_EQ(entry["_rolled"], true);
  }
}

// The pool can form a single name, 林雪. The first person takes it, each attempt for the second
// collides, and the name from the file stays.
TEST(Identity, TenTakenAttemptsKeepTheFileName) {
  GameFixture fx;
  fx.write("characters.json", R"({"name_pool": {"surname": ["林"], "female_single": ["雪"]},
                                   "initial": [{"id": "a", "name": "甲"}, {"id": "b", "name": "乙"}]})");
  Game& g = fx.make();
  g.new_game("女", 0);
  EXPECT_EQ(g.persons[1]->char_name, "林雪");
  EXPECT_EQ(g.persons[2]->char_name, "乙");
}

}  // namespace
}  // namespace cupid
