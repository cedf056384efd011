#pragma once
// The command line of cupid-sim.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dev/ending_sim/sim_types.h"

namespace cupid::sim {

// More runs than anyone waits for is surely a typing slip.
inline constexpr int MAX_RUNS = 1000000;
inline constexpr int MAX_JOBS = 256;

struct SimOptions {
  int runs = RUNS_RANDOM;  // runs under the random policy
  int per = RUNS_PER_TARGET;  // runs per target
  std::string base_dir;    // "" for the packaged content
  std::vector<std::string> pack_dirs;  // content packs laid over it, in order
  std::string data_dir;    // "" for the player's data directory
  std::optional<std::uint64_t> seed;  // makes the whole batch reproducible
  std::string csv_path;    // "" for no table of runs
  std::string plot_path;   // "" for no picture
  int jobs = 0;            // worker processes; 0 for the machine's cores
  bool events = false;     // each batch's figures per event
  bool lines = false;      // each batch's most repeated lines
  bool random_unlocked = false;  // a second random batch, the hidden ending unlocked
  bool help = false;
};

struct ParsedOptions {
  SimOptions options;
  std::string error;  // "" when the command line is usable
};

// Parses the user arguments (without the program name). "--runs" and "--per" follow the
// designers' habit: a missing value keeps the default, a value that is not a whole number
// counts as 0; a negative one is an error. "--name=value" works too.
ParsedOptions parse_options(const std::vector<std::string>& args);

// "" when the content directory and the packs exist and the data directory exists or could be created
// (as the player's own is on the first write), else the complaint.
std::string prepare_directories(const SimOptions& options);

// The --help text.
std::string usage_text();

}  // namespace cupid::sim
