/*
 * Checks the text that the ending simulator prints for a batch of runs: one line per run, a tally
 * of endings, means, spread, titles and the legend. The records are built by hand, so every
 * expected figure can be worked out from the numbers in the test. The legend alone is read from a
 * real GameConfig, since its thresholds must follow the content.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "dev/ending_sim/batch_report.h"
#include "platform/dev_log.h"
#include "support/temp_dir.h"

namespace cupid::sim {
namespace {

// Every run ends on day 30 unless a test changes it. Fields not set here keep the defaults of
// RunRecord.
RunRecord run(std::string ending, int love, int hate, int clues, double epd) {
  RunRecord r;
  r.ending = std::move(ending);
  r.day = 30;
  r.love = love;
  r.hate = hate;
  r.clues = clues;
  r.epd = epd;
  return r;
}

TEST(BatchReport, RunLinePadsTheEndingByCharactersAndFillsEveryField) {
  RunRecord r = run("cupid_ending", 125, 7, 2, 1.75);
  r.day = 9;
  r.exams = 3;
  r.exams_held = 4;  // passed of held, whatever the content's number of exams
  r.pl = true;
  r.paff = 88;
  EXPECT_EQ(run_line(r),
            "   cupid_ending     第 9天 Love=125 Hate=  7 线索=2 考核=3/4 恋人=Y 玩家最高双向好感= 88 事件/天=1.8");
  EXPECT_EQ(run_line(run("", 0, 0, 0, 0)),
            "   (无)              第30天 Love=  0 Hate=  0 线索=0 考核=0/0 恋人=- 玩家最高双向好感=  0 事件/天=0.0");
  // A text longer than the width is returned whole, never cut.
  EXPECT_EQ(pad_right("a_rather_long_ending_id", 16), "a_rather_long_ending_id");
}

TEST(BatchReport, TallyOrdersEndingsByTextAndCountsRunsWithoutOne) {
  const std::vector<RunRecord> runs = {run("fail_ending", 0, 0, 0, 0), run("", 0, 0, 0, 0),
                                       run("cupid_ending", 0, 0, 0, 0), run("fail_ending", 0, 0, 0, 0)};
  // "(" sorts before letters, so the runs without an ending come first.
  EXPECT_EQ(tally_line(runs), "   >>> (无结局) ×1  |  cupid_ending ×1  |  fail_ending ×2");
}

TEST(BatchReport, MeansLineAveragesLoveHateCluesAndPace) {
  const std::vector<RunRecord> runs = {run("a", 10, 3, 1, 1.0), run("b", 21, 4, 2, 2.5)};
  // Love is 31 / 2 = 15.5 and prints as 16; Hate is 3.5 and prints as 4.
  EXPECT_EQ(means_line(runs), "   >>> 均值 Love=16 Hate=4 线索=1.5 事件/天=1.75");
}

TEST(BatchReport, SpreadLineGivesMediansAndTheTenthAndNinetiethPercentiles) {
  std::vector<RunRecord> runs;
  for (int i = 1; i <= 10; ++i) runs.push_back(run("a", i * 10, 100 - i, 0, 0));
  // Each percentile is a value from the sample, not an average of two. Of ten sorted values, the
  // median is the fifth (50), P10 the first (10) and P90 the ninth (90). Hate runs from 90 to 99,
  // which gives 94, 90 and 98.
  EXPECT_EQ(spread_line(runs), "   >>> 中位数 Love=50 Hate=94 · P10–P90 Love=10–90 Hate=90–98");
  EXPECT_EQ(percentile({7}, 10), 7);
  EXPECT_EQ(percentile({}, 50), 0);
  // The input need not be sorted.
  EXPECT_EQ(percentile({3, 1, 2}, 50), 2);
}

TEST(BatchReport, AnEmptyBatchHasItsTitleAndAnEmptyTallyButNoMeans) {
  std::ostringstream out;
  print_batch(out, random_batch_title(false), {});
  EXPECT_EQ(out.str(), "\n======== 随机（无策略 / 首周目 / 真结局未解锁） ========\n   >>> \n");
}

TEST(BatchReport, TargetTitlesNameTheFocusAndTheExplicitUnlock) {
  EXPECT_EQ(target_batch_title("crash", Policy::focus), "策略 → crash（专攻一人）");
  EXPECT_EQ(target_batch_title("true", Policy::strategy), "策略 → true（显式解锁真结局）");
  EXPECT_EQ(target_batch_title("demon", Policy::strategy), "策略 → demon");
}

TEST(BatchReport, LegendShowsTheThresholdsOfTheContentInEffect) {
  testing::TempDir content;
  content.write("balance.json", R"({"total_days": 30, "endings": {"true_clues_min": 2,
      "true_love_min": 70, "hate_max": 85, "demon_hate_min": 85, "cupid_love_min": 120}})");
  // Keeps log messages about the sparse content directory out of the test output.
  devlog::Capture quiet;  // only the balance matters here
  const GameConfig config(content.path());
  const std::vector<std::string> legend = legend_lines(config);
  ASSERT_EQ(legend.size(), 6u);
  EXPECT_EQ(legend[0], "判定顺序（第30天日末）：真结局 > 心动事故 > 恶魔 > 丘比特 > 落选；");
  EXPECT_NE(legend[1].find("线索≥2、Love≥70、Hate<85"), std::string::npos) << legend[1];
  EXPECT_NE(legend[3].find("Hate≥85"), std::string::npos);
  EXPECT_NE(legend[4].find("Love≥120 且 Hate<85"), std::string::npos);
  EXPECT_NE(legend[5].find("最多安排 2 个事件"), std::string::npos);
}

}  // namespace
}  // namespace cupid::sim
