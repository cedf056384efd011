/*
 * Lays out the requested runs as titled batches and can join these into one flat list. One counter
 * passes through all the batches, so a run's run_index is also its place in the list from
 * all_runs. That holds only while batches are appended in the order they are built.
 */
#include "dev/ending_sim/run_plan.h"

#include "dev/ending_sim/batch_report.h"

namespace cupid::sim {

namespace {

// Leaves next_index at the first unused number: after 2 random runs (0 and 1) the next batch
// starts at 2, while i restarts at 0. A count of 0 gives a titled batch without runs.
PlannedBatch batch_of(std::string title, const std::string& name, const std::string& target, Policy policy,
                      bool unlock, int count, std::uint64_t& next_index) {
  PlannedBatch batch{std::move(title), {}};
  for (int i = 0; i < count; ++i) batch.runs.push_back({name, i, next_index++, policy, target, unlock});
  return batch;
}

}  // namespace

std::vector<PlannedBatch> plan_program(int runs, int per, bool random_unlocked) {
  std::uint64_t next = 0;
  std::vector<PlannedBatch> batches;
  batches.push_back(batch_of(random_batch_title(false), RANDOM_BATCH, "", Policy::random, false, runs, next));
  if (random_unlocked) {
    batches.push_back(batch_of(random_batch_title(true), RANDOM_UNLOCKED_BATCH, "", Policy::random, true, runs, next));
  }
  for (const char* target : TARGETS) {
    const Policy policy = std::string(target) == "crash" ? Policy::focus : Policy::strategy;
    batches.push_back(batch_of(target_batch_title(target, policy), target, target, policy,
                               std::string(target) == "true", per, next));
  }
  return batches;
}

std::vector<PlannedRun> all_runs(const std::vector<PlannedBatch>& batches) {
  std::vector<PlannedRun> runs;
  for (const PlannedBatch& batch : batches) runs.insert(runs.end(), batch.runs.begin(), batch.runs.end());
  return runs;
}

}  // namespace cupid::sim
