#pragma once
// Every run of a program laid out before any is played: which batch, policy, target and unlock,
// and the run's position, from which its random sources derive. Whoever plays a run, in this
// process or a worker, plays the same run.
#include <cstdint>
#include <string>
#include <vector>

#include "dev/ending_sim/sim_types.h"

namespace cupid::sim {

struct PlannedRun {
  std::string batch;  // "random" or the target
  int index = 0;      // position within its batch
  std::uint64_t run_index = 0;  // position within the program
  Policy policy = Policy::random;
  std::string target;  // "" for the random batch
  bool unlock = false;  // the hidden ending is reachable in the run
};

struct PlannedBatch {
  std::string title;
  std::vector<PlannedRun> runs;
};

// The random batch of runs runs (and, when asked, as many with the hidden ending unlocked),
// then one batch of per runs per target.
std::vector<PlannedBatch> plan_program(int runs, int per, bool random_unlocked = false);
// The runs of all batches in program order.
std::vector<PlannedRun> all_runs(const std::vector<PlannedBatch>& batches);

// A played run: its record, the diagnostic lines it printed, and what the expiry diagnosis
// saw: whether a day had a card expiring unplaced, and how many days it diagnosed.
struct RunResult {
  RunRecord record;
  std::string diagnostics;
  bool expiring_card = false;
  int diagnosed = 0;
};

}  // namespace cupid::sim
