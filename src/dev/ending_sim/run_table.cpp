#include "dev/ending_sim/run_table.h"

#include <cstdio>

namespace cupid::sim {

std::string run_table_csv(const std::vector<RunRecord>& runs) {
  std::string out = "batch,run,seed,ending,day,love,hate,clues,exams_passed,player_lover,events_per_day\n";
  for (const RunRecord& r : runs) {
    char line[256];
    // Batch names and ending ids are plain identifiers: nothing needs quoting.
    std::snprintf(line, sizeof line, "%s,%d,%llu,%s,%d,%d,%d,%d,%d,%d,%.2f\n", r.batch.c_str(), r.index,
                  static_cast<unsigned long long>(r.seed), r.ending.c_str(), r.day, r.love, r.hate, r.clues, r.exams,
                  r.pl ? 1 : 0, r.epd);
    out += line;
  }
  return out;
}

}  // namespace cupid::sim
