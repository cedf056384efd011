#pragma once
// The whole cupid-sim program behind main, so tests can run it in-process.
#include <ostream>
#include <string>
#include <vector>

namespace cupid::sim {

// Runs the program on the user arguments; returns the exit status (0, or 2 for a bad command line).
int run_cupid_sim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cupid::sim
