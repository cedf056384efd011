/*
 * Pins down what a player is told about an event's effects before it runs. The first test turns
 * effect lists into emotion and hate tiers, two warning flags and optional hint texts; the second
 * turns them into one line of summary text. Both feed parsed JSON tables through the game and
 * compare the results, so a changed threshold, wording or order shows up as a failed row.
 */
#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace cupid {
namespace {

TEST(RiskTiers, BoundsBelongToTheLowerTier) {
  testing::GameFixture fx;
  Game& g = fx.make();
  struct Case {
    const char* effects;
    int emotion, hate;
  };
  // Neighbouring values fix the edges: love 6 is still tier 1 and 7 is tier 2, while 14 is still
  // tier 2. For hate, 8 stays in tier 2 and 9 moves to tier 3. A love loss of 15 beside an
  // affection gain of 8 gives no emotion risk.
  const Case cases[] = {
      {R"([{"type": "CHANGE_LOVE", "value": 20}])", 3, 0},
      {R"([{"type": "CHANGE_LOVE", "value": 14}])", 2, 0},
      {R"([{"type": "CHANGE_LOVE", "value": 7}])", 2, 0},
      {R"([{"type": "CHANGE_LOVE", "value": 6}])", 1, 0},
      {R"([{"type": "CHANGE_LOVE", "value": 3}])", 1, 0},
      {R"([{"type": "CHANGE_LOVE", "value": -15}, {"type": "CHANGE_AFFECTION", "value": 8}])", 0, 0},
      {R"([{"type": "CHANGE_AFFECTION_EACH", "value": 15}])", 3, 0},
      {R"([{"type": "CHANGE_HATE", "value": 2}])", 0, 1},
      {R"([{"type": "CHANGE_HATE", "value": 3}])", 0, 1},
      {R"([{"type": "CHANGE_HATE", "value": 5}])", 0, 2},
      {R"([{"type": "CHANGE_HATE", "value": 8}])", 0, 2},
      {R"([{"type": "CHANGE_HATE", "value": 9}])", 0, 3},
      {R"([{"type": "CHANGE_HATE", "value": 0}])", 0, 0},
  };
  for (const Case& c : cases) {
    RiskTiers r = g.risk_tiers(Value::parse(c.effects));
    EXPECT_EQ(r.emotion_tier, c.emotion) << c.effects;
    EXPECT_EQ(r.hate_tier, c.hate) << c.effects;
  }
  // Possessiveness warns at 6 and stays quiet at 4, and betray depends on the effect being
  // present, as it carries no value.
  RiskTiers warn = g.risk_tiers(Value::parse(R"([{"type": "CHANGE_POSSESSIVENESS", "value": 6}, {"type": "BETRAY_CHECK"}])"));
  EXPECT_TRUE(warn.possess_risk);
  EXPECT_TRUE(warn.betray);
  RiskTiers calm = g.risk_tiers(Value::parse(R"([{"type": "CHANGE_POSSESSIVENESS", "value": 4}])"));
  EXPECT_FALSE(calm.possess_risk);
  EXPECT_FALSE(calm.betray);
  // A hint replaces only the descriptions; with no effects the tier stays 0.
  RiskTiers hinted = g.risk_tiers(Value::array(), Value::parse(R"({"risk_hint": {"emotion": "心跳", "hate": "无害"}})"));
  EXPECT_EQ(hinted.emotion_desc, "心跳");
  EXPECT_EQ(hinted.hate_desc, "无害");
  EXPECT_EQ(hinted.emotion_tier, 0);
}

TEST(SummarizeEffects, WordingAndOrder) {
  struct Case {
    const char* effects;
    const char* summary;
  };
  // Love and hate lead whatever their place in the input, and the rest follow in input order.
  // Opposite changes to the same pair, +3 and -3, cancel and leave no text, yet a possessiveness
  // change of 0 is still printed. Without from and to, affection runs from 角色1 to 角色2.
  const Case cases[] = {
      {R"([{"type": "CHANGE_AFFECTION", "value": 8}, {"type": "CHANGE_AFFECTION", "from": "s1", "to": "s0", "value": 6},
           {"type": "CHANGE_AFFECTION_EACH", "value": 4}])",
       "角色1→角色2好感+8\u3000角色2→角色1好感+6\u3000双向好感+4"},
      {R"([{"type": "ADD_GLOBAL_FLAG", "flag": "x"}, {"type": "ADD_LOG", "text": "y"}])", "无直接数值变化"},
      {R"([])", "无直接数值变化"},
      {R"([{"type": "BETRAY_CHECK"}, {"type": "CHANGE_HATE", "value": 5}, {"type": "CHANGE_LOVE", "value": -3},
           {"type": "SET_RELATIONSHIP", "label": "恋人"}, {"type": "CHANGE_POSSESSIVENESS", "value": 0},
           {"type": "UNLOCK_CLUE"}, {"type": "SET_RELATIONSHIP"}])",
       "心动-3\u3000怨力+5\u3000第三方结算\u3000关系→恋人\u3000占有欲+0\u3000实验线索\u3000关系→"},
      {R"([{"type": "CHANGE_AFFECTION", "from": "player", "to": "s2", "value": 3},
           {"type": "CHANGE_AFFECTION", "from": "player", "to": "s2", "value": -3},
           {"type": "CHANGE_AFFECTION", "from": "x", "to": "s1", "value": 2}])",
       "x→角色2好感+2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Game::summarize_effects(Value::parse(c.effects)), c.summary) << c.effects;
  // Slot references count from 0 but are shown from 1, so s2 reads 角色3.
  EXPECT_EQ(Game::_ref_name("player"), "你");
  EXPECT_EQ(Game::_ref_name("s2"), "角色3");
}

}  // namespace
}  // namespace cupid
