#pragma once
// The batch report on standard output: title, one line per run, the tally, the means, and the
// closing legend.
#include <ostream>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "dev/ending_sim/sim_types.h"

namespace cupid::sim {

// The title of the random batch.
std::string random_batch_title(bool unlocked);
// The title of a target batch, e.g. "策略 → crash（专攻一人）".
std::string target_batch_title(const std::string& target, Policy policy);

// "   cupid_ending     第30天 Love=..." for one run.
std::string run_line(const RunRecord& run);
// "   >>> cupid_ending ×3  |  fail_ending ×1", endings ordered by their text.
std::string tally_line(const std::vector<RunRecord>& runs);
// "   >>> 均值 Love=..." with the means; only for a batch with runs.
std::string means_line(const std::vector<RunRecord>& runs);

// The value at or below which p percent of the values lie (nearest rank); 0 for none.
int percentile(std::vector<int> values, int p);
// "   >>> 中位数 Love=... · P10–P90 ..." with the medians and the 10th and 90th percentiles.
std::string spread_line(const std::vector<RunRecord>& runs);

// A blank line, the title, the run lines, the tally and (with runs) the means and the spread.
void print_batch(std::ostream& out, const std::string& title, const std::vector<RunRecord>& runs);

// The six legend lines, filled with the day count and the ending thresholds in effect.
std::vector<std::string> legend_lines(const GameConfig& config);

// Left-aligns text in a field of width characters (not bytes: "(无)" is three wide).
std::string pad_right(const std::string& text, int width);

}  // namespace cupid::sim
