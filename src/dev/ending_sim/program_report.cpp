#include "dev/ending_sim/program_report.h"

#include "dev/ending_sim/batch_report.h"
#include "dev/ending_sim/event_report.h"
#include "dev/ending_sim/sim_diagnostics.h"

namespace cupid::sim {

void print_program(std::ostream& out, const std::vector<PlannedBatch>& plan, const std::vector<RunResult>& results,
                   const GameConfig& config, ReportExtras extras) {
  size_t next = 0;
  for (const PlannedBatch& batch : plan) {
    std::vector<RunRecord> records;
    std::string trace;
    for (size_t i = 0; i < batch.runs.size(); ++i, ++next) {
      trace += results[next].diagnostics;
      records.push_back(results[next].record);
    }
    // The trace comes before its batch's title: a first line says whose it is, so it does not
    // read as the end of the batch above.
    if (trace.find(FOCUS_TRACE_MARK) != std::string::npos) out << FOCUS_TRACE_MARK << " 以下是「" << batch.title << "」的记录\n";
    out << trace;
    print_batch(out, batch.title, records);
    if (extras.events) {
      for (const std::string& line : event_figure_lines(records)) out << line << "\n";
    }
    if (extras.lines) {
      for (const std::string& line : repeated_text_lines(records)) out << line << "\n";
    }
  }
  out << "\n";
  for (const std::string& line : legend_lines(config)) out << line << "\n";
}

}  // namespace cupid::sim
