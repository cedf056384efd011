#pragma once
// The lines of one skit as they will play: read from a skit content file (ending_skits.json or
// guide_texts.json), in file order, keeping only lines whose condition holds for the run.
#include <string>
#include <vector>

#include "platform/value_fwd.h"

namespace cupid {

class Game;

// One line: who speaks and what is typed out.
struct SkitLine {
  std::string speaker;
  std::string text;
};

class SkitScript {
 public:
  // The playable lines of skit `id` in a content table ({title_cards, skits}); a missing id or
  // a malformed entry gives no lines. `cond` goes through the game's behaviour conditions.
  static std::vector<SkitLine> lines(const Value& table, const std::string& id, const Game& game);
  // The line under the big title of skit `id`'s title card, or "".
  static std::string title_sub(const Value& table, const std::string& id);
};

}  // namespace cupid
