#pragma once
// What carrying out an arrangement did: score sums, consequence lines and the outcome text.
#include <string>
#include <vector>

namespace cupid {

struct ExecutionResult {
  bool ok = true;
  int love = 0;  // sum of love changes as applied, before the score is clamped at 0
  int hate = 0;
  std::vector<std::string> lines;  // betrayal and exposure consequences
  std::string text;                // the filled success text, or the refusal
};

// The risk preview of an effect list.
struct RiskTiers {
  int emotion_tier = 0;
  int hate_tier = 0;
  std::string emotion_desc;
  std::string hate_desc;
  bool possess_risk = false;
  bool betray = false;
};

}  // namespace cupid
