#pragma once
// The whole cupid-sim program behind main, so tests can run it in-process.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "dev/ending_sim/sim_types.h"

namespace cupid::sim {

// Draws the batch picture into a PNG file; false when it cannot be written. The drawing needs
// fonts and Cairo, so the program hands it in and the rules-only library stays free of them.
using PlotWriter = std::function<bool(const std::string& path, const std::vector<RunRecord>&, const GameConfig&)>;

// Runs the program on the user arguments; returns the exit status (0; 1 when a file asked for
// could not be written; 2 for a bad command line).
int run_cupid_sim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const PlotWriter& plot = nullptr);

}  // namespace cupid::sim
