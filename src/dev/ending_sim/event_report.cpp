/*
 * Turns run records into per-event averages and a list of repeated lines, as report text or as a
 * CSV table. The text figures and the table both take their numbers from means_by_event, so they
 * agree apart from rounding. The repeated lines come from one median run and are not averaged.
 */
#include "dev/ending_sim/event_report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "platform/text_format.h"

namespace cupid::sim {

namespace {

struct Means {
  double spawned = 0, played = 0, expired = 0;
};

// Divides by the number of runs, including those that never met the event: 2 spawns in one run out
// of four give 0.5.
std::map<std::string, Means> means_by_event(const std::vector<RunRecord>& runs) {
  std::map<std::string, Means> means;
  if (runs.empty()) return means;
  const double n = static_cast<double>(runs.size());
  for (const RunRecord& run : runs) {
    for (const auto& [id, c] : run.events) {
      Means& m = means[id];
      m.spawned += c.spawned / n;
      m.played += c.played / n;
      m.expired += c.expired / n;
    }
  }
  return means;
}

// The format must take exactly three doubles; a result beyond 127 characters is cut off.
std::string figure(const char* format, double a, double b, double c) {
  char line[128];
  std::snprintf(line, sizeof line, format, a, b, c);
  return line;
}

}  // namespace

std::vector<std::string> event_figure_lines(const std::vector<RunRecord>& runs) {
  if (runs.empty()) return {};
  std::vector<std::pair<std::string, Means>> rows;
  for (auto& [id, m] : means_by_event(runs)) rows.emplace_back(id, m);
  // The rows arrive sorted by id, and the stable sort keeps that order among events that spawned
  // equally often.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.second.spawned > b.second.spawned; });
  std::vector<std::string> out{"   [事件] 每局平均：出现 / 完成 / 逾期"};
  for (const auto& [id, m] : rows) {
    std::string name = id;
    // Pads to 16 bytes to line the columns up; a longer id stays whole and pushes its figures to
    // the right.
    if (name.size() < 16) name.resize(16, ' ');
    out.push_back("     " + name + figure(" %5.1f %5.1f %5.1f", m.spawned, m.played, m.expired));
  }
  return out;
}

int most_repeats(const RunRecord& run) {
  int most = 0;
  for (const auto& [line, n] : run.lines) most = std::max(most, n);
  return most;
}

std::vector<std::string> repeated_text_lines(const std::vector<RunRecord>& runs) {
  if (runs.empty()) return {};
  std::vector<const RunRecord*> order;
  for (const RunRecord& run : runs) order.push_back(&run);
  std::stable_sort(order.begin(), order.end(),
                   [](const RunRecord* a, const RunRecord* b) { return most_repeats(*a) < most_repeats(*b); });
  // With an even count this is the upper of the two middle runs: repeats of 1, 2, 3 and 5 select
  // the run with 3. The check for no runs above keeps the index valid.
  const RunRecord& median = *order[order.size() / 2];
  std::vector<std::pair<std::string, int>> lines;
  for (const auto& [line, n] : median.lines) {
    if (n >= 2) lines.emplace_back(line, n);
  }
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  // Cut after sorting, so the lines dropped are the least repeated ones.
  if (lines.size() > REPEATED_LINES_SHOWN) lines.resize(REPEATED_LINES_SHOWN);
  std::vector<std::string> out{fill("   [台词] 中位局（第 %s 局）：同一句最多出现 %s 次",
                                    {std::to_string(median.index + 1), std::to_string(most_repeats(median))})};
  for (const auto& [line, n] : lines) out.push_back(fill("     ×%s 「%s」", {std::to_string(n), line}));
  return out;
}

std::string event_table_csv(const std::vector<RunRecord>& runs) {
  // Batches keep the order of their first run.
  std::vector<std::string> batches;
  std::map<std::string, std::vector<RunRecord>> by_batch;
  for (const RunRecord& run : runs) {
    // Must be asked before the next line, whose [] creates the entry. The separate list is needed
    // because the map sorts batches by name.
    if (!by_batch.contains(run.batch)) batches.push_back(run.batch);
    by_batch[run.batch].push_back(run);
  }
  std::string out = "batch,event,spawned,played,expired\n";
  for (const std::string& batch : batches) {
    for (const auto& [id, m] : means_by_event(by_batch[batch])) {
      // Event ids and batch names are plain identifiers: nothing needs quoting.
      out += batch + "," + id + figure(",%.2f,%.2f,%.2f\n", m.spawned, m.played, m.expired);
    }
  }
  return out;
}

std::string event_table_path(const std::string& csv_path) {
  const size_t slash = csv_path.find_last_of('/');
  const size_t dot = csv_path.find_last_of('.');
  // A dot counts when it lies in the file name and does not start it after a slash. "out/runs.csv"
  // becomes "out/runs_events.csv", "a.b/runs" becomes "a.b/runs_events" and "out/.csv" becomes
  // "out/.csv_events".
  const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  if (!has_extension) return csv_path + "_events";
  return csv_path.substr(0, dot) + "_events" + csv_path.substr(dot);
}

}  // namespace cupid::sim
