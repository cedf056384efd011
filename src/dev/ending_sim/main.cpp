// cupid-sim: plays many runs without a screen and tallies the endings they reach.
#include <iostream>
#include <string>
#include <vector>

#include "dev/ending_sim/sim_main.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return cupid::sim::run_cupid_sim(args, std::cout, std::cerr);
}
