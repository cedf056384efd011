/*
 * Checks that a set of pair rules either admits two people or refuses them with the exact text of
 * the first rule broken. One game and three people serve the whole table: the loop resets labels
 * and affection for each row, then compares the returned message, where an empty string means
 * admitted.
 */
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "support/town.h"

namespace cupid {
namespace {

using testing::GameFixture;
using testing::make_town;
using testing::set_aff;

TEST(PairRules, EachRuleRefusesWithItsTextInTableOrder) {
  GameFixture fx;
  Game& g = fx.make();
  make_town(g, {{"w", "女"}, {"m", "男"}, {"v", "女"}});
  const PersonPtr w = g.persons[1], m = g.persons[2], v = g.persons[3];

  struct Case {
    const char* rules;
    int wm, mw;
    bool lovers;
    PersonPtr second;
    const char* error;
  };
  // Row two breaks two rules, as w and v are both 女 and 0 is below 99, and must report gender.
  // With a minimum average of 40.5, affections of 40 and 41 just pass, while 40 and 40 fail with a
  // text that shows 40.
  const Case cases[] = {
      {R"({})", 0, 0, false, m, ""},
      {R"({"opposite_gender": true, "min_aff_each": 99})", 0, 0, false, v, "此事件要求异性参与"},
      {R"({"opposite_gender": true})", 0, 0, false, m, ""},
      {R"({"not_lovers": true})", 0, 0, true, m, "你们已经是恋人，此事件只适用于还没确认关系的两人"},
      {R"({"require_lovers": true})", 50, 50, false, m, "此事件要求两人当前是恋人"},
      {R"({"require_lovers": true})", 50, 50, true, m, ""},
      {R"({"min_aff_each": 30})", 30, 29, false, m, "双方好感均需 ≥30"},
      {R"({"min_aff_each": 30})", 30, 30, false, m, ""},
      {R"({"min_aff_each": 0})", 0, 0, false, m, ""},
      {R"({"min_pair_aff": 40.5})", 40, 41, false, m, ""},
      {R"({"min_pair_aff": 40.5})", 40, 40, false, m, "两人好感太低（需平均 ≥40）"},
      {R"({"max_pair_aff": 64})", 64, 65, false, m, "两人好感太高（需平均 ≤64）"},
      {R"({"max_pair_aff": 64})", 64, 64, false, m, ""},
      {R"({"min_aff_each": 50, "min_pair_aff": 90})", 40, 40, false, m, "双方好感均需 ≥50"},
  };
  for (const Case& c : cases) {
    // Labels outlive a row, so a 恋人 pinned by one row would otherwise reach the next.
    g._pinned_labels.clear();
    set_aff(g, "w", c.second->id, c.wm, c.mw);
    if (c.lovers) g.set_label("w", c.second->id, "恋人", false);  // a pinned label counts
    EXPECT_EQ(g._pair_rule_error(w, c.second, Value::parse(c.rules)), c.error) << c.rules;
  }
  // With no second person, even require_lovers has nothing to refuse.
  EXPECT_EQ(g._pair_rule_error(w, nullptr, Value::parse(R"({"require_lovers": true})")), "");
  EXPECT_EQ(g._pair_rule_error(w, m, Value()), "");
}

}  // namespace
}  // namespace cupid
