// What the simulator writes besides its report: the table of runs and the batch picture.
#include <gtest/gtest.h>

#include "core/game_config.h"
#include "dev/ending_sim/run_table.h"
#include "dev/ending_sim/sim_plot.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/temp_dir.h"

namespace cupid::sim {
namespace {

// Ten fixed records: 0 to 5 form the random batch and 6 to 9 the cupid batch, whose index starts
// again at 0. The five endings repeat, so records 3 and 8 have an empty one.
std::vector<RunRecord> some_runs() {
  std::vector<RunRecord> runs;
  const char* endings[] = {"demon_ending", "fail_ending", "cupid_ending", "", "crash_ending"};
  for (int i = 0; i < 10; ++i) {
    RunRecord r;
    r.batch = i < 6 ? RANDOM_BATCH : "cupid";
    r.index = i < 6 ? i : i - 6;
    r.seed = 1000 + static_cast<std::uint64_t>(i);
    r.ending = endings[i % 5];
    r.day = 30;
    r.love = 20 * i;
    r.hate = 90 - 7 * i;
    r.clues = i % 3;
    r.exams = i % 4;
    r.pl = i == 4;
    r.epd = 1.75;
    runs.push_back(r);
  }
  return runs;
}

TEST(SimOutputs, TheTableHasAHeaderAndOneRowPerRunInOrder) {
  const std::string csv = run_table_csv(some_runs());
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "batch,run,seed,ending,day,love,hate,clues,exams_passed,player_lover,events_per_day");
  // Record 3: love 20 * 3 = 60, hate 90 - 7 * 3 = 69, clues 3 % 3 = 0, exams 3 % 4 = 3. The empty
  // ending leaves two commas side by side, which keeps the later columns in place.
  EXPECT_NE(csv.find("\nrandom,3,1003,,30,60,69,0,3,0,1.75\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\ncupid,0,1006,fail_ending,30,120,48,0,2,0,1.75\n"), std::string::npos) << csv;
  // One header and ten rows, the last row ended by a newline too.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 11);
}

TEST(SimOutputs, ThePictureIsTheSameForTheSameRuns) {
  testing::TempDir dir;
  const GameConfig config(default_config_dir());
  ASSERT_TRUE(write_plot(dir.file("a.png"), some_runs(), config));
  ASSERT_TRUE(write_plot(dir.file("b.png"), some_runs(), config));
  const auto a = read_file(dir.file("a.png")), b = read_file(dir.file("b.png"));
  ASSERT_TRUE(a && b);
  // The first byte of the PNG signature is not a letter; the three letters follow it.
  EXPECT_EQ(a->substr(1, 3), "PNG");
  EXPECT_EQ(*a, *b);
  EXPECT_FALSE(write_plot(dir.file("no/such/dir/c.png"), some_runs(), config));
}

}  // namespace
}  // namespace cupid::sim
