/*
 * Builds the handbook's rules page from the text table, one RuleSection per entry of SECTIONS,
 * with the game's balance numbers filled into each line.
 */
#include "core/handbook_rules.h"

#include <array>
#include <utility>

#include "core/balance_numbers.h"
#include "core/game.h"
#include "core/text_table.h"

namespace cupid {

namespace {

// The order here is the reading order. The pairs refer to the TextKey constants, and the size in
// the type must grow with the list.
const std::array<std::pair<const TextKey&, const TextKey&>, 6> SECTIONS{{
    {texts::RULES_FIRST_PAGE_TITLE, texts::RULES_FIRST_PAGE},
    {texts::RULES_DAY_TITLE, texts::RULES_DAY},
    {texts::RULES_CARDS_TITLE, texts::RULES_CARDS},
    {texts::RULES_LABELS_TITLE, texts::RULES_LABELS},
    {texts::RULES_EXAMS_TITLE, texts::RULES_EXAMS},
    {texts::RULES_ENDINGS_TITLE, texts::RULES_ENDINGS},
}};

}  // namespace

std::vector<RuleSection> handbook_rules(const Game& game) {
  const GameConfig& cfg = game.config();
  std::vector<RuleSection> out;
  for (const auto& [heading, lines] : SECTIONS) {
    RuleSection section{text(cfg, heading), {}};
    for (const Value& line : cfg.txt_list(lines.path)) {
      if (line.is_string()) section.lines.push_back(fill_balance_numbers(line.get<std::string>(), game));
    }
    // Also reached when the list holds no strings, so a section always has at least one line.
    if (section.lines.empty()) section.lines.push_back(fill_balance_numbers(std::string(lines.fallback), game));
    out.push_back(std::move(section));
  }
  return out;
}

}  // namespace cupid
