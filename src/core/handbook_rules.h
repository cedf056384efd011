#pragma once
// The handbook's rules page as text: each section's heading and lines from the text table,
// with the balance numbers of this game filled in.
#include <string>
#include <vector>

namespace cupid {

class Game;

struct RuleSection {
  std::string heading;
  std::vector<std::string> lines;
};

// The sections in reading order; the first line of the first section is the skit's
// "卡，是要用的". A missing or empty list stands as its one fallback line.
std::vector<RuleSection> handbook_rules(const Game& game);

}  // namespace cupid
