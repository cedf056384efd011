/*
 * Pins how JSON condition records are judged. _check_condition puts one record to the whole town
 * and _check_conditions wants every record of a list to hold; _pair_meets_conditions puts a list
 * to two given people, and _cp_matching_pairs searches the townspeople for pairs that fit. The
 * same type can hold for the town and fail for a pair. Tests move scores, affection or labels to
 * either side of a limit and judge again. An unknown type fails and is logged.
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

class Conditions : public ::testing::Test {
 protected:
  void SetUp() override {
    g = &fx.make();
    // The last number is possessiveness. a has 60, which sits exactly on the default limit tested
    // below.
    make_town(*g, {{"a", "女", "钝感", "花店店主", 60},
                   {"b", "男", "善妒", "兽医", 30},
                   {"c", "女", "多情", "兽医", 10}});
    // Every direction between two different people starts at 20, below the limits used here, so a
    // test only sets the values it is about.
    for (const char* x : {"player", "a", "b", "c"}) {
      for (const char* y : {"player", "a", "b", "c"}) {
        // Comparing through std::string compares the text; two plain const char pointers would
        // compare addresses.
        if (std::string(x) != y) g->_aff[Game::_akey(x, y)] = 20;
      }
    }
  }
  bool holds(const char* json) { return g->_check_condition(Value::parse(json)); }
  GameFixture fx;
  Game* g = nullptr;
};

TEST_F(Conditions, ScoresCluesFlagsAndHeadcount) {
  g->love = 40;
  g->hate = 39;
  // 40 + 39 is 79, one short of 80.
  EXPECT_FALSE(holds(R"({"type": "love_hate_sum_min", "value": 80})"));
  g->hate = 40;
  EXPECT_TRUE(holds(R"({"type": "love_hate_sum_min", "value": 80})"));
  EXPECT_TRUE(holds(R"({"type": "love_min", "value": 40})"));
  EXPECT_FALSE(holds(R"({"type": "hate_min", "value": 41})"));
  EXPECT_TRUE(holds(R"({"type": "min_citizens", "value": 3})"));
  EXPECT_FALSE(holds(R"({"type": "min_citizens", "value": 4})"));  // the player is not counted
  // Without a value, a single clue is enough.
  EXPECT_FALSE(holds(R"({"type": "clues_min"})"));
  g->clues["clue_1"] = "x";
  EXPECT_TRUE(holds(R"({"type": "clues_min"})"));
  EXPECT_FALSE(holds(R"({"type": "flag_global", "name": "betrayer"})"));
  g->behavior_flags["betrayer"] = true;
  EXPECT_TRUE(holds(R"({"type": "flag_global", "name": "betrayer"})"));
}

TEST_F(Conditions, PossessivenessAndPlayerAffectionEdges) {
  EXPECT_FALSE(holds(R"({"type": "any_possess_above"})"));  // highest is exactly 60
  // The limit itself does not count: 60 fails against the default 60 and passes against 59.
  EXPECT_TRUE(holds(R"({"type": "any_possess_above", "value": 59})"));
  EXPECT_FALSE(holds(R"({"type": "player_aff_any_min"})"));
  // One person's feeling towards the player is enough; the others stay at 20.
  g->_aff[Game::_akey("b", "player")] = 25;
  EXPECT_TRUE(holds(R"({"type": "player_aff_any_min"})"));
  g->player.reset();
  // With no player the answer is false, and the player is not touched.
  EXPECT_FALSE(holds(R"({"type": "player_aff_any_min"})"));
}

TEST_F(Conditions, PairAffectionMeansAndEachDirection) {
  // The half must survive: whole-number division would turn 61 / 2 into 30 and let the pair in
  // under the maximum.
  set_aff(*g, "a", "b", 20, 41);  // mean 30.5
  EXPECT_FALSE(holds(R"({"type": "pair_aff_between", "min": 25, "max": 30})"));
  set_aff(*g, "a", "b", 20, 40);  // mean 30
  EXPECT_TRUE(holds(R"({"type": "pair_aff_between", "min": 25, "max": 30})"));
  EXPECT_FALSE(holds(R"({"type": "pair_aff_each_min"})"));
  set_aff(*g, "b", "c", 65, 65);
  EXPECT_TRUE(holds(R"({"type": "pair_aff_each_min"})"));
  // Both directions have to reach 65, so a single 64 fails although the mean is 64.5.
  set_aff(*g, "b", "c", 65, 64);
  EXPECT_FALSE(holds(R"({"type": "pair_aff_each_min"})"));
  // Pairs with the player never count.
  set_aff(*g, "player", "c", 90, 90);
  EXPECT_FALSE(holds(R"({"type": "pair_aff_each_min"})"));
}

TEST_F(Conditions, LoverAndAffairConditions) {
  EXPECT_FALSE(holds(R"({"type": "lovers_exist"})"));
  g->set_label("b", "c", "恋人", false);
  EXPECT_TRUE(holds(R"({"type": "lovers_exist"})"));
  // b and c are one couple. The condition needs somebody with two lovers, which b becomes once a
  // is added.
  EXPECT_FALSE(holds(R"({"type": "multi_lover_exists"})"));
  EXPECT_FALSE(holds(R"({"type": "flirt_affair_exists"})"));
  // 40 both ways makes c and the player 暧昧, while c already has b as a lover.
  set_aff(*g, "c", "player", 40, 40);  // the flirt with a third person, the player may be it
  EXPECT_TRUE(holds(R"({"type": "flirt_affair_exists"})"));
  g->set_label("a", "b", "恋人", false);
  EXPECT_TRUE(holds(R"({"type": "multi_lover_exists"})"));
  EXPECT_FALSE(holds(R"({"type": "affair_flag_exists"})"));
  g->rel_flags("a", "c")["出轨"] = true;
  EXPECT_TRUE(holds(R"({"type": "affair_flag_exists"})"));
}

TEST_F(Conditions, PersonalityAndOccupationPairTests) {
  auto& p = g->persons;
  EXPECT_TRUE(g->_pair_has_personality(p[1], p[2], "钝感", "善妒"));
  EXPECT_TRUE(g->_pair_has_personality(p[2], p[1], "钝感", "善妒"));
  EXPECT_TRUE(g->_pair_has_personality(p[1], p[2], "善妒", "钝感"));
  EXPECT_FALSE(g->_pair_has_personality(p[1], p[2], "钝感", "神秘"));
  // Asking for the same trait twice needs two people who have it, and only a is 钝感.
  EXPECT_FALSE(g->_pair_has_personality(p[1], p[2], "钝感", "钝感"));
  // An empty trait matches nobody; it does not stand for any trait.
  EXPECT_FALSE(g->_pair_has_personality(p[1], p[2], "", "善妒"));
  // Two women with the wanted occupations: refused by the straight gate only.
  EXPECT_FALSE(g->_pair_has_occupation(p[1], p[3], "花店店主", "兽医", true));
  EXPECT_TRUE(g->_pair_has_occupation(p[1], p[3], "花店店主", "兽医", false));
  EXPECT_TRUE(g->_pair_has_occupation(p[1], p[2], "花店店主", "兽医", true));
  EXPECT_TRUE(holds(R"({"type": "occupation_pair", "a": "兽医", "b": "兽医"})"));  // b and c: a man and a woman
  // Now both people with the job are men, so the straight gate leaves no pair.
  g->persons[3]->gender = "男";
  EXPECT_FALSE(holds(R"({"type": "occupation_pair", "a": "兽医", "b": "兽医"})"));
  GameFixture loose;
  loose.write("balance.json", R"({"pair_require_straight": false})");
  Game& lg = loose.make();
  make_town(lg, {{"x", "男", "亲切", "兽医"}, {"y", "男", "亲切", "兽医"}});
  EXPECT_TRUE(lg._check_condition(Value::parse(R"({"type": "occupation_pair", "a": "兽医", "b": "兽医"})")));
}

TEST_F(Conditions, PlayerPairsCountTownWideButNeverForPairEvents) {
  g->player->personality = "神秘";
  const Value list = Value::parse(R"([{"type": "personality_pair", "a": "神秘", "b": "钝感"}])");
  EXPECT_TRUE(g->_check_conditions(list));
  // The player and a satisfy the town-wide question above, but the pair search looks at
  // townspeople only and finds none.
  EXPECT_TRUE(g->_cp_matching_pairs(list).empty());
}

TEST_F(Conditions, ListsAnyOfAndUnknownTypes) {
  // An empty list asks for nothing and holds, while an empty any_of has no member that could hold
  // and fails.
  EXPECT_TRUE(g->_check_conditions(Value::array()));
  EXPECT_FALSE(holds(R"({"type": "any_of", "conditions": []})"));
  // The first member fails and the second holds, which is enough.
  EXPECT_TRUE(holds(R"({"type": "any_of", "conditions": [{"type": "love_min", "value": 5},
                                                         {"type": "min_citizens", "value": 1}]})"));
  devlog::Capture log;
  // both_no_lover makes sense only for two given people, so the town-wide check treats it as
  // unknown.
  EXPECT_FALSE(g->_check_conditions(Value::parse(R"([{"type": "both_no_lover"}])")));
  EXPECT_TRUE(log.contains("未知的事件生成条件类型：both_no_lover"));
  // Judging stops at the first failing record.
  log.clear();
  EXPECT_FALSE(g->_check_conditions(Value::parse(R"([{"type": "love_min", "value": 1}, {"type": "nope"}])")));
  EXPECT_FALSE(log.contains("nope"));
  // A record that is not an object fails like an unknown type, with an empty name in the log.
  EXPECT_FALSE(g->_check_conditions(Value::parse(R"([42])")));
  EXPECT_TRUE(log.contains("未知的事件生成条件类型："));
}

TEST_F(Conditions, PairScopedJudgement) {
  auto& p = g->persons;
  const Value both_free = Value::parse(R"([{"type": "both_no_lover"}])");
  EXPECT_TRUE(g->_pair_meets_conditions(p[1], p[2], both_free));
  g->set_label("b", "c", "恋人", false);
  // b now has c as a lover, so a pair that includes b fails although a is still single.
  EXPECT_FALSE(g->_pair_meets_conditions(p[1], p[2], both_free));
  EXPECT_TRUE(g->_pair_meets_conditions(p[2], p[3], Value::parse(R"([{"type": "lovers_exist"}])")));
  // For a pair, lovers_exist asks whether these two are lovers. b and c being a couple does not
  // help a and c.
  EXPECT_FALSE(g->_pair_meets_conditions(p[1], p[3], Value::parse(R"([{"type": "lovers_exist"}])")));
  EXPECT_TRUE(g->_pair_meets_conditions(p[1], p[2], Value::parse(R"([{"type": "any_possess_above", "value": 59}])")));
  // Only the pair's own values count: b has exactly 30 and c has 10. a's 60 would pass this
  // town-wide.
  EXPECT_FALSE(g->_pair_meets_conditions(p[2], p[3], Value::parse(R"([{"type": "any_possess_above", "value": 30}])")));
  set_aff(*g, "a", "b", 20, 40);
  // The mean is 30 and both ends are 30, so minimum and maximum are included.
  EXPECT_TRUE(g->_pair_meets_conditions(p[1], p[2], Value::parse(R"([{"type": "pair_aff_between", "min": 30, "max": 30}])")));

  // The pair search runs over townspeople, earlier before later.
  auto pairs = g->_cp_matching_pairs(Value::parse(R"([{"type": "occupation_pair", "a": "兽医", "b": "花店店主"}])"));
  // a and c also have the two jobs but are both women, which leaves a and b. The record names 兽医
  // first, yet a comes first because the roster sets the order.
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].first->id, "a");
  EXPECT_EQ(pairs[0].second->id, "b");

  devlog::Capture log;
  EXPECT_FALSE(g->_pair_meets_conditions(p[1], p[2], Value::parse(R"([{"type": "mystery"}])")));
  EXPECT_TRUE(log.contains("未知的事件生成条件类型：mystery"));
}

}  // namespace
}  // namespace cupid
