// The handbook's rules page as text: its numbers come from the balance in force, and the packaged
// page keeps the promise the opening skit makes about its first line.
#include <gtest/gtest.h>

#include "core/balance_numbers.h"
#include "core/handbook_rules.h"
#include "platform/paths.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace cupid {
namespace {

using testing::GameFixture;

// Fills the text against a game started with the given balance. The balance has to be written
// before the game is made from it.
std::string filled(const std::string& balance, const std::string& text) {
  GameFixture fx;
  fx.write("balance.json", balance);
  Game& g = fx.make();
  g.new_game("女", 0);
  return fill_balance_numbers(text, g);
}

TEST(BalanceNumbers, ARetunedBalanceShowsInTheText) {
  struct Case {
    const char* balance;
    const char* text;
    const char* expected;
  };
  // Each row changes a balance value and expects the text to follow. Weekdays count from Monday as
  // 0, so a night start of 6 leaves only 周日 and 4 gives 周五 to 周日. The player's hard fatigue limit
  // is the common one plus the offset, 4 + 3 = 7. A day written as 13.0 prints as 13, and an
  // unknown placeholder is left as it stands.
  const Case cases[] = {
      {R"({"card_expire_days": 4})", "到手 {card_expire_days} 天", "到手 4 天"},
      {R"({"initial_cards": ["a", "b", "c"]})", "{initial_card_count} 张", "3 张"},
      {R"({"card_deal_days": [3, 10, 17]})", "第 {card_deal_days} 天", "第 3、10、17 天"},
      {R"({"exam_announce_days": [2], "exam_days": [6, 13.0]})", "{exam_announce_days}/{exam_days}", "2/6、13"},
      // the pass mark is the gain the player gets, scaled like every love gain
      {R"({"exam_pass_love": 30, "love_gain_ratio": 0.5})", "+{exam_pass_love}", "+15"},
      {R"({"weekend_night_start": 6})", "{night_weekdays}", "周日"},
      {R"({"weekend_night_start": 4})", "{night_weekdays}", "周五、周六、周日"},
      {R"({"fatigue": {"soft": 2, "hard": 4, "player_offset": 3, "recover": 2}})",
       "{fatigue_soft} {fatigue_hard} {player_fatigue_hard} {fatigue_recover}", "2 4 7 2"},
      {R"({"relation_thresholds": {"enemy": 5, "friend": 20, "ambiguous": 45, "lover": 70}})",
       "{enemy_max} {friend_min} {ambiguous_min} {lover_min}", "5 20 45 70"},
      {R"({"total_days": 21, "ap_per_day": 4, "endings": {"cupid_love_min": 90, "demon_hate_min": 60}})",
       "{total_days} {ap_per_day} {cupid_love_min} {demon_hate_min}", "21 4 90 60"},
      {"{}", "{unknown} 原样", "{unknown} 原样"},
  };
  for (const Case& c : cases) EXPECT_EQ(filled(c.balance, c.text), c.expected) << c.balance;
}

TEST(BalanceNumbers, EveryPlaceholderTheLintAllowsIsFilled) {
  std::string all;
  // Joins the whole list into one text, so a single leftover brace reveals any placeholder the
  // filler does not handle. A new entry in the list is covered without touching this test.
  for (std::string_view p : BALANCE_PLACEHOLDERS) all += std::string(p) + " ";
  EXPECT_EQ(filled("{}", all).find('{'), std::string::npos) << filled("{}", all);
}

TEST(HandbookRules, SectionsComeFromTheTextsWithNumbersFilledAndFallBackWhenMissing) {
  GameFixture fx;
  fx.write("balance.json", R"({"card_expire_days": 3, "ap_per_day": 2})");
  fx.write("texts.json", R"({"rules": {"first_page_title": "第一页",
      "first_page": ["卡 {card_expire_days} 天过期", 7, "第二行"], "day": []}})");
  Game& g = fx.make();
  const std::vector<RuleSection> rules = handbook_rules(g);
  // Six sections come back although the texts define only two of them; the others use built-in
  // headings and lines.
  ASSERT_EQ(rules.size(), 6u);
  EXPECT_EQ(rules[0].heading, "第一页");
  EXPECT_EQ(rules[0].lines, (std::vector<std::string>{"卡 3 天过期", "第二行"}));  // a non-text entry is left out
  // An empty or missing list stands as its built-in line, filled the same way.
  EXPECT_EQ(rules[1].heading, "一天");
  EXPECT_EQ(rules[1].lines, std::vector<std::string>{"实习 30 天，每天 2 点行动力。"});
  for (const RuleSection& s : rules) {
    EXPECT_FALSE(s.heading.empty());
    // The address comparison singles out the first section, which keeps its two text entries. It
    // works only because the loop takes each section by reference. The others have one built-in
    // line each.
    ASSERT_EQ(s.lines.size(), &s == &rules[0] ? 2u : 1u) << s.heading;
    EXPECT_EQ(s.lines.back().find('{'), std::string::npos) << s.lines.back();
  }
}

TEST(HandbookRules, ThePackagedFirstLineIsTheOneTheOpeningSkitQuotes) {
  GameConfig cfg(default_config_dir());
  testing::TempDir data;
  Game g(cfg, data.path());
  g.new_game("女", 0);
  std::string quoted;
  for (const Value& line : list_of(dict_of(cfg.guide, "skits"), "opening")) {
    const std::string text = text_of(line, "text");
    const std::string marker = "手册第一页第一行：";
    if (const size_t at = text.find(marker); at != std::string::npos) {
      // Takes what stands between the marker and the next full stop. Without a full stop the
      // length becomes huge and substr simply runs to the end of the text.
      quoted = text.substr(at + marker.size(), text.find("。", at) - at - marker.size());
    }
  }
  // An empty quote would make the prefix check below pass on "第一行：" alone, so the marker must have
  // been found in the skit.
  ASSERT_FALSE(quoted.empty());
  const std::vector<RuleSection> rules = handbook_rules(g);
  // rfind at position 0 is a starts-with test: the page's line may go on after the quoted part.
  EXPECT_EQ(rules.front().lines.front().rfind("第一行：" + quoted, 0), 0u) << rules.front().lines.front();
  for (const RuleSection& s : rules) {
    for (const std::string& line : s.lines) EXPECT_EQ(line.find('{'), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace cupid
