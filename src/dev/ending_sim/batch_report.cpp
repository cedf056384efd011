/*
 * Turns run records into console text. print_batch writes one batch: run_line for each record,
 * then tally_line, means_line and spread_line over the whole batch, each returning one line
 * without its newline. Padded or rounded numbers go through the local format, while texts go
 * through fill, which takes strings. No state is kept between calls.
 */
#include "dev/ending_sim/batch_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/text_format.h"

namespace cupid::sim {

namespace {

constexpr const char* INDENT = "   ";
constexpr const char* NO_ENDING_LINE = "(无)";
constexpr const char* NO_ENDING_TALLY = "(无结局)";

// The arguments pass through C varargs, so each must match its conversion and a std::string cannot
// be given directly. The result holds at most 511 bytes; snprintf cuts the rest.
std::string format(const char* pattern, auto... args) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, pattern, args...);
  return buffer;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "(无)" has
// five bytes, two of them continuations, which gives 3.
int code_points(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

std::string pad_right(const std::string& text, int width) {
  // Zero or negative when the text already fills the field; it then comes back whole, not cut.
  // "(无)" at width 16 gets 13 spaces.
  const int missing = width - code_points(text);
  return missing > 0 ? text + std::string(missing, ' ') : text;
}

std::string random_batch_title(bool unlocked) {
  return unlocked ? "随机（无策略 / 真结局已解锁）" : "随机（无策略 / 首周目 / 真结局未解锁）";
}

std::string target_batch_title(const std::string& target, Policy policy) {
  return fill("策略 → %s%s%s", {target, policy == Policy::focus ? "（专攻一人）" : "",
                                  target == "true" ? "（显式解锁真结局）" : ""});
}

std::string run_line(const RunRecord& run) {
  // Padded here because a printf width would count bytes and misalign the Chinese placeholder.
  const std::string ending = pad_right(run.ending.empty() ? NO_ENDING_LINE : run.ending, 16);
  return INDENT + ending +
         format(" 第%2d天 Love=%3d Hate=%3d 线索=%d 考核=%d/%d 恋人=%s 玩家最高双向好感=%3d 事件/天=%.1f",
                run.day, run.love, run.hate, run.clues, run.exams, run.exams_held, run.pl ? "Y" : "-", run.paff,
                run.epd);
}

std::string tally_line(const std::vector<RunRecord>& runs) {
  std::map<std::string, int> counts;  // ordered by the ending's text
  for (const RunRecord& run : runs) ++counts[run.ending.empty() ? NO_ENDING_TALLY : run.ending];
  std::vector<std::string> parts;
  for (const auto& [ending, n] : counts) parts.push_back(fill("%s ×%d", {ending, std::to_string(n)}));
  return std::string(INDENT) + ">>> " + join_texts(parts, "  |  ");
}

std::string means_line(const std::vector<RunRecord>& runs) {
  double love = 0, hate = 0, clues = 0, epd = 0;
  for (const RunRecord& run : runs) {
    love += run.love;
    hate += run.hate;
    clues += run.clues;
    epd += run.epd;
  }
  // An empty batch divides by 1, so its means print as 0 instead of the NaN of 0/0.
  const double n = runs.empty() ? 1.0 : static_cast<double>(runs.size());
  return INDENT + format(">>> 均值 Love=%.0f Hate=%.0f 线索=%.1f 事件/天=%.2f", love / n, hate / n,
                         clues / n, epd / n);
}

int percentile(std::vector<int> values, int p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank: the smallest value with at least p percent of the runs at or below it.
  const size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
  // Ranks count from 1, hence the final -1; the clamp lifts the rank 0 of p = 0 to the smallest
  // value. Five values at p = 50 give ceil(2.5) = 3, so index 2; four give rank 2, the lower
  // middle value and not an average.
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

std::string spread_line(const std::vector<RunRecord>& runs) {
  std::vector<int> love, hate;
  for (const RunRecord& run : runs) {
    love.push_back(run.love);
    hate.push_back(run.hate);
  }
  return INDENT + format(">>> 中位数 Love=%d Hate=%d · P10–P90 Love=%d–%d Hate=%d–%d", percentile(love, 50),
                         percentile(hate, 50), percentile(love, 10), percentile(love, 90), percentile(hate, 10),
                         percentile(hate, 90));
}

void print_batch(std::ostream& out, const std::string& title, const std::vector<RunRecord>& runs) {
  out << "\n======== " << title << " ========\n";
  for (const RunRecord& run : runs) out << run_line(run) << "\n";
  out << tally_line(runs) << "\n";
  if (!runs.empty()) out << means_line(runs) << "\n" << spread_line(runs) << "\n";
}

std::vector<std::string> legend_lines(const GameConfig& config) {
  auto n = [&](const char* path, int fallback) { return std::to_string(config.b_int(path, fallback)); };
  const std::string days = n("total_days", 30);
  // Shared by the true-ending and cupid lines, so both quote the same limit.
  const std::string hate_max = n("endings.hate_max", 80);
  return {
      fill("判定顺序（第%s天日末）：真结局 > 心动事故 > 恶魔 > 丘比特 > 落选；", {days}),
      fill("真结局：已解锁（达成恶魔或丘比特后）且 线索≥%s、Love≥%s、Hate<%s；",
           {n("endings.true_clues_min", 3), n("endings.true_love_min", 70), hate_max}),
      fill("心动事故：玩家曾与市民成为恋人（player_lover）且第%s天时仍是恋人；", {days}),
      fill("恶魔：Hate≥%s；", {n("endings.demon_hate_min", 80)}),
      fill("丘比特：Love≥%s 且 Hate<%s；", {n("endings.cupid_love_min", 100), hate_max}),
      fill("节奏：策略每天最多安排 %d 个事件；考核官的私下交易已不再提供。",
           {std::to_string(EVENTS_PER_DAY)}),
  };
}

}  // namespace cupid::sim
