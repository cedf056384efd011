// Runs played on several processes report exactly what one process reports, and a worker that
// does not finish fails the batch instead of leaving a report with holes.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "dev/ending_sim/sim_main.h"
#include "dev/ending_sim/sim_plot.h"
#include "dev/ending_sim/worker_pool.h"
#include "platform/dev_log.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace cupid::sim {
namespace {

using cupid::testing::TempDir;

// Holds everything a batch leaves behind: exit status, both output streams, the files it wrote,
// and the progress file as it stands afterwards.
struct Played {
  int status = 0;
  std::string report, err, table, event_table, picture, collection;
};

// Plays one batch in fresh directories, so two calls that differ only in jobs start from the same
// state. args is taken by value because the common options are appended to it.
Played play(const std::string& content, const std::string& jobs, std::vector<std::string> args) {
  devlog::Capture quiet;
  TempDir data, outputs;
  // Starts with one ending already unlocked, so the collection read back later shows what the
  // batch did to an existing file, not just to an empty folder.
  data.write("cupid_progress.json", R"({"true_ending_unlocked": false, "unlocked_endings": ["fail_ending"]})");
  args.insert(args.end(), {"--jobs", jobs, "--base", content, "--data", data.path(), "--csv",
                           outputs.file("runs.csv"), "--plot", outputs.file("runs.png")});
  std::ostringstream out, err;
  Played p;
  p.status = run_cupid_sim(args, out, err, write_plot);
  p.report = out.str();
  p.err = err.str();
  // A file that was not written reads as an empty string, and two missing files would compare
  // equal. That is why the picture and the event table are also checked for content.
  p.table = read_file(outputs.file("runs.csv")).value_or("");
  p.event_table = read_file(outputs.file("runs_events.csv")).value_or("");
  p.picture = read_file(outputs.file("runs.png")).value_or("");
  p.collection = read_file(data.file("cupid_progress.json")).value_or("");
  return p;
}

// The statuses come first, because comparing the output of failed batches would say little. A
// failed ASSERT leaves only this helper, not the test that called it.
void expect_same(const Played& one, const Played& many) {
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(many.status, 0) << many.err;
  EXPECT_EQ(one.report, many.report);
  EXPECT_EQ(one.table, many.table);
  EXPECT_EQ(one.event_table, many.event_table);
  EXPECT_FALSE(one.picture.empty());
  // Compared inside EXPECT_TRUE so that a mismatch does not print the raw bytes of two PNG files.
  EXPECT_TRUE(one.picture == many.picture);
  EXPECT_EQ(one.collection, many.collection);
}

TEST(ParallelSim, ThreeJobsPrintTheReportTableAndPictureOfOne) {
  // The per-event figures and the repeated lines travel from the workers too.
  const std::vector<std::string> batch = {"--runs", "7", "--per", "2", "--seed", "11", "--events", "--lines"};
  const Played one = play(SIM_TOWN_DIR, "1", batch);
  expect_same(one, play(SIM_TOWN_DIR, "3", batch));
  // Equal reports prove nothing about a section that both lack, so each section asked for is
  // looked up in the one-job report.
  EXPECT_NE(one.report.find("[专攻] 第1天"), std::string::npos);
  EXPECT_NE(one.report.find("[事件] 每局平均"), std::string::npos);
  EXPECT_NE(one.report.find("[台词] 中位局"), std::string::npos);
  EXPECT_NE(one.event_table.find("\nrandom,"), std::string::npos) << one.event_table;
  // demon_ending is not in the progress file play() seeds, so finding it here shows that endings
  // reached in the batch are saved.
  EXPECT_NE(one.collection.find("demon_ending"), std::string::npos) << one.collection;
}

TEST(ParallelSim, TheExpiryDiagnosisDescribesTheSameFirstDaysOnAnyNumberOfJobs) {
  TempDir content;
  for (const char* file : {"balance.json", "characters.json", "cards.json", "endings.json"}) {
    content.write(file, *read_file(std::string(SIM_TOWN_DIR) + "/" + file));
  }
  content.write("events.json", R"({"events": [
    {"id": "walk", "title": "散步", "slots": [{}, {}]},
    {"id": "tease", "title": "撩拨", "slots": [{}, {}], "required_card_types": ["纵情"],
     "pair_rules": {"min_aff_each": 99}}]})");
  const std::vector<std::string> batch = {"--runs", "5", "--per", "0", "--seed", "1"};
  const Played one = play(content.path(), "1", batch);
  expect_same(one, play(content.path(), "3", batch));
  EXPECT_NE(one.report.find("[诊断] 第7天"), std::string::npos) << one.report;
}

std::vector<PlannedRun> six_runs() { return all_runs(plan_program(6, 0)); }

// Invents results without playing anything. The run's own index goes into both the seed and the
// diagnostics, so each result can be traced back to its run after travelling between processes.
std::vector<RunResult> results_of(const std::vector<PlannedRun>& share) {
  std::vector<RunResult> results;
  for (const PlannedRun& run : share) {
    RunResult r;
    r.record.batch = run.batch;
    r.record.index = run.index;
    r.record.seed = run.run_index;
    r.diagnostics = "[run " + std::to_string(run.run_index) + "]\n";
    results.push_back(r);
  }
  return results;
}

TEST(ParallelSim, WorkersResultsComeBackInProgramOrder) {
  TempDir data;
  const PrivateDataDir home(data.path());
  // Six runs do not divide evenly among four workers, so the shares differ in size and the pool
  // has to restore the order by itself.
  const PoolOutcome pool = play_in_workers(six_runs(), 4, home, [](const std::string&, const auto& share) {
    return results_of(share);
  });
  ASSERT_EQ(pool.error, "");
  ASSERT_EQ(pool.results.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(pool.results[i].record.seed, i);
    EXPECT_EQ(pool.results[i].diagnostics, "[run " + std::to_string(i) + "]\n");
  }
}

TEST(ParallelSim, AWorkerThatDoesNotFinishFailsTheBatch) {
  struct Fault {
    const char* name;
    void (*act)(std::vector<RunResult>&);
    const char* error;
  };
  // The first two faults end the calling process outright and would take the test down with them
  // if the shares were not played in processes of their own. The last one finishes normally with
  // one result too few, so an exit status alone would not reveal it.
  const std::vector<Fault> faults = {
      {"killed", [](std::vector<RunResult>&) { ::raise(SIGKILL); }, "worker 2 of 3 was killed by signal 9"},
      {"exits", [](std::vector<RunResult>&) { ::_exit(3); }, "worker 2 of 3 exited with status 3"},
      {"throws", [](std::vector<RunResult>&) { throw std::runtime_error("boom"); }, "worker 2 of 3 exited with status 1"},
      {"drops a run", [](std::vector<RunResult>& r) { r.pop_back(); },
       "worker 2 of 3 left no complete record of its runs"},
  };
  for (const Fault& fault : faults) {
    TempDir data;
    const PrivateDataDir home(data.path());
    const PoolOutcome pool = play_in_workers(six_runs(), 3, home, [&](const std::string&, const auto& share) {
      std::vector<RunResult> results = results_of(share);
      // Exactly one share starts with run 1, and it belongs to the second worker, as the expected
      // messages say; the others finish their runs undisturbed.
      if (share.front().run_index == 1) fault.act(results);
      return results;
    });
    EXPECT_EQ(pool.error.rfind(fault.error, 0), 0u) << fault.name << ": " << pool.error;
    // The results of the workers that did finish are withheld too, so a caller cannot mistake part
    // of a batch for the whole.
    EXPECT_TRUE(pool.results.empty()) << fault.name;
  }
}

}  // namespace
}  // namespace cupid::sim
