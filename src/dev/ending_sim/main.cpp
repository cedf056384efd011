// cupid-sim: plays many runs without a screen and tallies the endings they reach.
#include <iostream>
#include <string>
#include <vector>

#include "dev/ending_sim/sim_main.h"
#include "dev/ending_sim/sim_plot.h"
#include "engine/default_font.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto plot = [](const std::string& path, const std::vector<cupid::sim::RunRecord>& runs, const cupid::GameConfig& config) {
    cupid::setup_default_font(cupid::package_root());
    return cupid::sim::write_plot(path, runs, config);
  };
  return cupid::sim::run_cupid_sim(args, std::cout, std::cerr, plot);
}
