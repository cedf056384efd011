// The designer's figures per event and the repeated lines of a batch.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "core/game_config.h"
#include "dev/ending_sim/ending_simulator.h"
#include "dev/ending_sim/event_report.h"
#include "platform/dev_log.h"
#include "support/temp_dir.h"

namespace cupid::sim {
namespace {

// Only the fields the event report needs are set; index counts from 0, while the report prints
// runs from 1.
RunRecord run_with(int index, EventTally events, LineTally lines) {
  RunRecord r;
  r.batch = RANDOM_BATCH;
  r.index = index;
  r.events = std::move(events);
  r.lines = std::move(lines);
  return r;
}

// Means are taken over all runs of the batch, not only those where the event appeared. tea spawned
// 4 and 2 times, a mean of 3.0; walk spawned twice in one run and not in the other, a mean of 1.0.
// The first line is the heading, so the figures start at lines[1].
TEST(EventReport, FiguresAreMeansPerRunMostSpawnedFirst) {
  const std::vector<RunRecord> runs = {
      run_with(0, {{"walk", {2, 1, 1}}, {"tea", {4, 4, 0}}}, {}),
      run_with(1, {{"tea", {2, 1, 0}}}, {}),  // walk never spawned: it counts as 0 here
  };
  const std::vector<std::string> lines = event_figure_lines(runs);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "     tea                3.0   2.5   0.0");
  EXPECT_EQ(lines[2], "     walk               1.0   0.5   0.5");
  EXPECT_EQ(event_table_csv(runs), "batch,event,spawned,played,expired\n"
                                   "random,tea,3.00,2.50,0.00\n"
                                   "random,walk,1.00,0.50,0.50\n");
}

// The most repeated line of each run appears 2, 9 and 3 times, so the median run is the one with
// 3: index 2, printed as run 3. Its line shown once is left out.
TEST(EventReport, RepeatedLinesComeFromTheMedianRunAndOnlyThoseShownTwice) {
  const std::vector<RunRecord> runs = {
      run_with(0, {}, {{"很少", 1}, {"一般", 2}}),
      run_with(1, {}, {{"太多", 9}}),
      run_with(2, {}, {{"三次", 3}, {"两次", 2}, {"一次", 1}}),
  };
  EXPECT_EQ(repeated_text_lines(runs),
            (std::vector<std::string>{"   [台词] 中位局（第 3 局）：同一句最多出现 3 次", "     ×3 「三次」",
                                      "     ×2 「两次」"}));
  EXPECT_TRUE(repeated_text_lines({}).empty());
}

// The suffix goes before the file extension. A dot in a directory name or at the start of a hidden
// file's name does not begin an extension, so there the suffix goes at the end.
TEST(EventReport, TheEventTableSitsBesideTheRunTable) {
  struct Case {
    const char* csv;
    const char* events;
  };
  for (const Case& c : {Case{"runs.csv", "runs_events.csv"}, Case{"out/runs", "out/runs_events"},
                        Case{"a.b/runs", "a.b/runs_events"}, Case{"x/.hidden", "x/.hidden_events"}}) {
    EXPECT_EQ(event_table_path(c.csv), c.events) << c.csv;
  }
}

TEST(EventReport, ARunCountsEachEventOnceAndItsLinesWithoutNames) {
  devlog::Capture quiet;
  testing::TempDir data;
  GameConfig config(SIM_TOWN_DIR);
  Game game(config, data.path(), data.path());
  std::ostringstream out;
  EndingSimulator simulator(game, out, 4);
  const RunRecord run = simulator.play_run(Policy::random, "", false);
  ASSERT_FALSE(run.events.empty());
  int live_at_end = 0;
  // What was spawned but neither played nor expired must still be live. An event counted twice as
  // played or expired would pull the sum below zero, and one counted twice as spawned could push
  // it above the number on the map.
  for (const auto& [id, c] : run.events) live_at_end += c.spawned - c.played - c.expired;
  EXPECT_GE(live_at_end, 0);
  EXPECT_LE(live_at_end, static_cast<int>(game.active_events.size())) << "what is left is still on the map";
  ASSERT_FALSE(run.lines.empty());
  for (const auto& [line, n] : run.lines) {
    for (const PersonPtr& p : game.persons) {
      // Lines are tallied without citizens' names; otherwise the same sentence about two persons
      // would count as two different lines and hide the repetition.
      if (!p->is_player) EXPECT_EQ(line.find(p->char_name), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace cupid::sim
