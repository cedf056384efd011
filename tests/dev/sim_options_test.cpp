/*
 * Checks how the simulator's command line becomes options, directories and a plan of batches.
 * Tables of argument lists go through parse_options, and each row expects either parsed values or
 * a piece of the error text. An empty error string means acceptance, and prepare_directories
 * reports its result the same way. The last test goes one step further and looks at the batches
 * plan_program makes.
 */
#include <gtest/gtest.h>

#include "dev/ending_sim/run_plan.h"
#include "dev/ending_sim/sim_options.h"
#include "support/temp_dir.h"

namespace cupid::sim {
namespace {

// The runs and per of a refused row are fillers: they are compared when error_part is empty and
// ignored otherwise.
struct Case {
  std::vector<std::string> args;
  int runs;
  int per;
  std::string error_part;  // "" when the line must be accepted
};

// Counts are read more leniently than a seed: "--runs x" gives 0 and a bare --runs keeps its
// default, while "--seed 12x" and a bare --seed are errors. A following option is not swallowed as
// the value, so in "--runs --per 5" the 5 still reaches per; "-5" does count as the value and is
// refused.
TEST(SimOptions, CountsFollowTheDesignersHabitsAndRefuseWhatCannotBeMeant) {
  const std::vector<Case> cases = {
      {{}, RUNS_RANDOM, RUNS_PER_TARGET, ""},
      {{"--runs", "0", "--per", "1"}, 0, 1, ""},
      {{"--runs=7", "--per=3"}, 7, 3, ""},
      {{"--runs", "x"}, 0, RUNS_PER_TARGET, ""},       // not a number counts as 0
      {{"--per", "3.5"}, RUNS_RANDOM, 0, ""},          // nor does a fraction
      {{"--runs", "+4"}, 4, RUNS_PER_TARGET, ""},
      {{"--runs"}, RUNS_RANDOM, RUNS_PER_TARGET, ""},  // no value keeps the default
      {{"--runs", "--per", "5"}, RUNS_RANDOM, 5, ""},  // nor does another option
      {{"--runs", "3", "--runs", "4"}, 4, RUNS_PER_TARGET, ""},
      {{"--runs", "-5"}, 0, 0, "--runs needs a number of runs, 0 or more"},
      {{"--per=-1"}, 0, 0, "--per needs"},
      {{"--runs", "99999999999999999999"}, 0, 0, "--runs is at most"},
      {{"--fast"}, 0, 0, "unknown option --fast"},
      {{"10"}, 0, 0, "unexpected argument 10"},
      {{"--seed"}, 0, 0, "--seed needs a whole number"},
      {{"--seed", "-3"}, 0, 0, "--seed needs"},
      {{"--seed", "12x"}, 0, 0, "--seed needs"},
      {{"--config"}, 0, 0, "--config needs a directory"},
      {{"--data="}, 0, 0, "--data needs a directory"},
      {{"--csv"}, 0, 0, "--csv needs a file name"},
      {{"--plot="}, 0, 0, "--plot needs a file name"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = parse_options(c.args);
    const std::string line = ::testing::PrintToString(c.args);
    if (c.error_part.empty()) {
      EXPECT_EQ(parsed.error, "") << line;
      EXPECT_EQ(parsed.options.runs, c.runs) << line;
      EXPECT_EQ(parsed.options.per, c.per) << line;
    } else {
      // A wrongly accepted row fails here too, since searching an empty error for the expected
      // piece gives npos.
      EXPECT_NE(parsed.error.find(c.error_part), std::string::npos) << line << " gave " << parsed.error;
    }
  }
}

TEST(SimOptions, ReadsDirectoriesSeedAndHelp) {
  // The seed is 2^64 - 1, the largest value 64 unsigned bits hold, so reading it through a signed
  // type would show. Options after -h must still be read: csv_path and plot_path are checked
  // below.
  const ParsedOptions parsed =
      parse_options({"--base", "town", "--config", "pack", "--data", "mine", "--seed", "18446744073709551615", "-h", "--csv", "runs.csv",
                     "--plot=out.png"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.csv_path, "runs.csv");
  EXPECT_EQ(parsed.options.plot_path, "out.png");
  EXPECT_EQ(parsed.options.base_dir, "town");
  EXPECT_EQ(parsed.options.pack_dirs, std::vector<std::string>{"pack"});
  EXPECT_EQ(parsed.options.data_dir, "mine");
  EXPECT_EQ(parsed.options.seed, 18446744073709551615ULL);
  EXPECT_TRUE(parsed.options.help);
  // An absent seed stays distinguishable from a given seed of 0.
  EXPECT_FALSE(parse_options({}).options.seed.has_value());
}

// Unlike --runs, a bare --jobs or a value that is not a whole number is an error. Both ends of the
// range are tried: 0 and 256 pass, 257 is refused and quoted back.
TEST(SimOptions, JobsAreAWholeNumberOfProcessesAndZeroMeansTheCores) {
  struct JobsCase {
    std::vector<std::string> args;
    int jobs;
    std::string error_part;
  };
  const std::vector<JobsCase> cases = {
      {{}, 0, ""},
      {{"--jobs", "4"}, 4, ""},
      {{"--jobs=0"}, 0, ""},
      {{"--jobs", "256"}, 256, ""},
      {{"--jobs", "257"}, 0, "--jobs needs a number of processes from 0 to 256 (got 257)"},
      {{"--jobs", "-2"}, 0, "--jobs needs a number of processes"},
      {{"--jobs", "two"}, 0, "--jobs needs a number of processes"},
      {{"--jobs", "1.5"}, 0, "--jobs needs"},
      {{"--jobs"}, 0, "--jobs needs a number of processes"},
      {{"--jobs", "--runs", "3"}, 0, "--jobs needs a number of processes"},
  };
  for (const JobsCase& c : cases) {
    const ParsedOptions parsed = parse_options(c.args);
    const std::string line = ::testing::PrintToString(c.args);
    if (c.error_part.empty()) {
      EXPECT_EQ(parsed.error, "") << line;
      EXPECT_EQ(parsed.options.jobs, c.jobs) << line;
    } else {
      EXPECT_NE(parsed.error.find(c.error_part), std::string::npos) << line << " gave " << parsed.error;
    }
  }
}

TEST(SimOptions, ContentMustExistAndTheDataDirectoryIsCreated) {
  testing::TempDir dir;
  dir.touch("file");
  SimOptions o;
  o.base_dir = dir.path();
  // Neither level exists yet, so the missing parent has to be created as well.
  o.data_dir = dir.file("new/sim");
  EXPECT_EQ(prepare_directories(o), "");
  EXPECT_TRUE(is_directory(dir.file("new/sim")));
  o.data_dir = dir.file("file/sim");  // a file stands in the way
  EXPECT_EQ(prepare_directories(o), "--data: cannot create the directory " + dir.file("file/sim"));
  // The blocked data directory from the step before stays set, and the missing pack must be
  // reported all the same; so must the missing base below, with both other faults still present.
  o.pack_dirs = {dir.file("gone")};
  EXPECT_NE(prepare_directories(o).find("--config: no such directory"), std::string::npos);
  o.base_dir = dir.file("gone");
  EXPECT_NE(prepare_directories(o).find("--base: no such directory"), std::string::npos);
}

TEST(SimOptions, HelpNamesEveryOption) {
  const std::string help = usage_text();
  for (const char* option : {"--runs", "--per", "--config", "--base", "--data", "--seed", "--csv", "--plot", "--jobs",
                             "--events", "--lines", "--random-unlocked", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

// --random-unlocked adds a second random batch, the hidden ending unlocked in every run of it;
// without it the program keeps its six batches.
TEST(SimOptions, RandomUnlockedPlaysTheRandomBatchAgainWithTheHiddenEndingOpen) {
  EXPECT_TRUE(parse_options({"--random-unlocked"}).options.random_unlocked);
  EXPECT_EQ(plan_program(3, 1).size(), 6u);
  const std::vector<PlannedBatch> plan = plan_program(3, 1, true);
  // The extra batch sits at index 1, right behind the plain random one, so later positions differ
  // between the two plans.
  ASSERT_EQ(plan.size(), 7u);
  EXPECT_EQ(plan[1].title, "随机（无策略 / 真结局已解锁）");
  ASSERT_EQ(plan[1].runs.size(), 3u);
  for (const PlannedRun& run : plan[1].runs) {
    EXPECT_EQ(run.batch, RANDOM_UNLOCKED_BATCH);
    EXPECT_EQ(run.policy, Policy::random);
    EXPECT_TRUE(run.unlock);
  }
  for (const PlannedRun& run : plan[0].runs) EXPECT_FALSE(run.unlock);
}

}  // namespace
}  // namespace cupid::sim
