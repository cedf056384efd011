/*
 * Groups frame times by scene and prints them as a table in the order the scenes were first
 * recorded. Recording creates a scene on first use; printing ranks copies of the times and pools
 * them for a closing row.
 */
#include "frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cupid::bench {

namespace {
double rank(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Nearest rank, counted from 1: of 10 values, p 0.99 gives ceil(9.9) = 10, the largest; of 4, p
  // 0.5 gives 2, the lower middle one.
  const size_t i = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
  return v[std::clamp<size_t>(i, 1, v.size()) - 1];
}
}  // namespace

SceneFrames& FrameStats::scene_(const std::string& name) {
  // Checked before the [] below, which inserts the name: afterwards it would never reach order_ or
  // the table.
  if (!scenes_.contains(name)) order_.push_back(name);
  return scenes_[name];
}

void FrameStats::print(std::ostream& out, const std::string& title, double budget_ms) const {
  char line[256];
  out << "\n" << title << "\n";
  std::snprintf(line, sizeof line, "%-28s %7s %9s %9s %9s %7s %9s\n", "scene", "frames", "median", "p99", "max",
                ">budget", "rest/pres");
  out << line;
  std::vector<double> all;
  int over_all = 0;
  for (const std::string& name : order_) {
    const SceneFrames& s = scenes_.at(name);
    const int over = static_cast<int>(std::count_if(s.working_ms.begin(), s.working_ms.end(),
                                                    [&](double ms) { return ms > budget_ms; }));
    over_all += over;
    all.insert(all.end(), s.working_ms.begin(), s.working_ms.end());
    // A scene that only rested has no times, so its figures print as 0.
    std::snprintf(line, sizeof line, "%-28s %7zu %7.2fms %7.2fms %7.2fms %7d %5d/%-3d\n", name.c_str(),
                  s.working_ms.size(), rank(s.working_ms, 0.5), rank(s.working_ms, 0.99),
                  s.working_ms.empty() ? 0.0 : *std::max_element(s.working_ms.begin(), s.working_ms.end()), over,
                  s.rest_frames, s.rest_presents);
    out << line;
  }
  std::snprintf(line, sizeof line, "%-28s %7zu %7.2fms %7.2fms %7.2fms %7d\n", "(all working frames)", all.size(),
                rank(all, 0.5), rank(all, 0.99), all.empty() ? 0.0 : *std::max_element(all.begin(), all.end()), over_all);
  out << line;
}

}  // namespace cupid::bench
