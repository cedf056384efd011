#pragma once
// One row per run as comma-separated values, for a designer's own charts.
#include <string>
#include <vector>

#include "dev/ending_sim/sim_types.h"

namespace cupid::sim {

// The header line and one line per run, in the order the runs were played.
std::string run_table_csv(const std::vector<RunRecord>& runs);

}  // namespace cupid::sim
