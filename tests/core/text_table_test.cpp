/*
 * Checks how texts are looked up by key: from texts.json where it has them, otherwise from
 * built-in fallbacks. The lookups differ in how they choose from a list: at random, by cycling
 * through it, or by a fixed index.
 */
#include "core/text_table.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace cupid {
namespace {

using testing::GameFixture;

// An empty string is a fallback too and means that no message or row is shown.
TEST(TextTable, EveryKeyFallsBackWithoutTextsFile) {
  GameFixture fx;
  fx.make();
  const GameConfig& cfg = *fx.config;
  Rng rng(1);
  EXPECT_EQ(text(cfg, texts::NO_AP), "行动力不足");
  EXPECT_EQ(text(cfg, texts::PENDING_TEXT),
            "安排没有完成，这次没有执行。事件继续留在城里（倒计时不变），角色与行动卡已退回。");
  EXPECT_EQ(text(cfg, texts::JOINED_TOAST), "{name} 加入了这座城市");
  EXPECT_EQ(random_text(cfg, texts::SOFT_TOAST, rng), "");  // no soft-fatigue message
  EXPECT_EQ(random_text(cfg, texts::IDLE_TEXTS, rng), "");  // no idle row
  EXPECT_EQ(cycled_text(cfg, texts::JUDGE_PASS, 2), "考核通过。");
  EXPECT_EQ(indexed_text(cfg, texts::HATE_LABELS, 3), "无痕");
  EXPECT_EQ(indexed_text(cfg, texts::EMOTION_LABELS, 0), "—");
}

TEST(TextTable, ListsCycleByIndexAndTiersFallBackPerEntry) {
  GameFixture fx;
  fx.write("texts.json", R"({"exam": {"judge_pass": ["甲", "乙"]},
                             "f6": {"hate_labels": ["零", "一"]},
                             "fatigue": {"soft_toast": ["{name}累了"]}})");
  fx.make();
  const GameConfig& cfg = *fx.config;
  EXPECT_EQ(cycled_text(cfg, texts::JUDGE_PASS, 0), "甲");
  EXPECT_EQ(cycled_text(cfg, texts::JUDGE_PASS, 1), "乙");
  // With two entries, index 2 wraps around to 0.
  EXPECT_EQ(cycled_text(cfg, texts::JUDGE_PASS, 2), "甲");
  EXPECT_EQ(indexed_text(cfg, texts::HATE_LABELS, 1), "一");
  // Tiers do not wrap: index 2 lies past the two given labels, so that entry alone uses its
  // fallback.
  EXPECT_EQ(indexed_text(cfg, texts::HATE_LABELS, 2), "无痕");
  Rng rng(1);
  EXPECT_EQ(random_text(cfg, texts::SOFT_TOAST, rng), "{name}累了");
}

}  // namespace
}  // namespace cupid
