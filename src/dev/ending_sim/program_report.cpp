#include "dev/ending_sim/program_report.h"

#include "dev/ending_sim/batch_report.h"

namespace cupid::sim {

void print_program(std::ostream& out, const std::vector<PlannedBatch>& plan, const std::vector<RunResult>& results,
                   const GameConfig& config) {
  size_t next = 0;
  for (const PlannedBatch& batch : plan) {
    std::vector<RunRecord> records;
    for (size_t i = 0; i < batch.runs.size(); ++i, ++next) {
      out << results[next].diagnostics;
      records.push_back(results[next].record);
    }
    print_batch(out, batch.title, records);
  }
  out << "\n";
  for (const std::string& line : legend_lines(config)) out << line << "\n";
}

}  // namespace cupid::sim
