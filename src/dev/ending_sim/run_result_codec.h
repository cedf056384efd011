#pragma once
// How a worker hands its played runs to the parent: a file of exact values (the mean of a
// batch must come out the same to the last bit, whoever played its runs).
#include <optional>
#include <string>
#include <vector>

#include "dev/ending_sim/run_plan.h"

namespace cupid::sim {

std::string encode_results(const std::vector<RunResult>& results);
// nullopt when the text is not a whole encoding (a worker that stopped midway).
std::optional<std::vector<RunResult>> decode_results(const std::string& text);

}  // namespace cupid::sim
