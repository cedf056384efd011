#pragma once
// The whole report of a program from its played runs: per batch the diagnostic lines its runs
// printed and the batch report, then the legend. The same runs give the same bytes, however
// they were played.
#include <ostream>
#include <vector>

#include "core/game_config.h"
#include "dev/ending_sim/run_plan.h"

namespace cupid::sim {

// What a batch report adds below its tally.
struct ReportExtras {
  bool events = false;  // each event's figures
  bool lines = false;   // the lines its median run repeated most
};

// results holds one result per planned run, in program order.
void print_program(std::ostream& out, const std::vector<PlannedBatch>& plan, const std::vector<RunResult>& results,
                   const GameConfig& config, ReportExtras extras = {});

}  // namespace cupid::sim
