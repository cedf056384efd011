#pragma once
// Plays the planned runs on worker processes, each in its own directory, and gathers their
// results in program order. Processes rather than threads: the game keeps process-wide state
// (the developer log, cached portrait lists, the default shuffle source). One job plays in
// this process along the same path.
#include <functional>
#include <string>
#include <vector>

#include "dev/ending_sim/private_data_dir.h"
#include "dev/ending_sim/run_plan.h"

namespace cupid::sim {

// Plays one worker's share in the directory given, in the order given.
using SharePlayer = std::function<std::vector<RunResult>(const std::string& dir, const std::vector<PlannedRun>& share)>;

struct PoolOutcome {
  std::vector<RunResult> results;  // one per planned run, in program order
  std::string error;               // "" when every worker finished its share
};

// The number of workers for --jobs: 0 means the machine's cores.
int worker_count(int jobs);

// Worker k of jobs plays the runs at positions k, k + jobs, ... (the batches are mixed so the
// workers finish together). A worker that dies or leaves an incomplete record fails the whole.
PoolOutcome play_in_workers(const std::vector<PlannedRun>& runs, int jobs, const PrivateDataDir& home,
                            const SharePlayer& play);

}  // namespace cupid::sim
