#pragma once
// What a batch did with the content, for designers: each event's figures per run (--events,
// and the --csv companion table), and the lines its median run repeated most (--lines).
#include <string>
#include <vector>

#include "dev/ending_sim/run_plan.h"
#include "dev/ending_sim/sim_types.h"

namespace cupid::sim {

// The lines shown most often in a run: at most this many, each shown at least twice.
inline constexpr size_t REPEATED_LINES_SHOWN = 8;

// "[事件]" lines: every event the batch met, most often spawned first, with how often per run
// on average it spawned, was carried out and expired.
std::vector<std::string> event_figure_lines(const std::vector<RunRecord>& runs);
// "[台词]" lines: the batch's median run by its most repeated line, and its lines shown twice
// or more, most often first.
std::vector<std::string> repeated_text_lines(const std::vector<RunRecord>& runs);
// The most times any one line was shown in the run.
int most_repeats(const RunRecord& run);
// One row per event per batch: batch, event, spawned, played, expired (per run on average).
std::string event_table_csv(const std::vector<RunRecord>& runs);
// Where --csv FILE puts that table: FILE's name with "_events" before its extension.
std::string event_table_path(const std::string& csv_path);

}  // namespace cupid::sim
