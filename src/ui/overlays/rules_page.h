#pragma once
// The handbook's rules page: each section of the rules under its heading, numbers taken from
// the game's balance. Built afresh every time the tab is shown.
#include <memory>

namespace cupid {

class Game;
class Widget;

class RulesPage {
 public:
  static constexpr const char* LAYOUT = "scenes/ui_parts/handbook_rules_page.json";
  static constexpr const char* HEADING_LAYOUT = "scenes/ui_parts/handbook_rule_heading.json";
  static constexpr const char* LINE_LAYOUT = "scenes/ui_parts/handbook_rule_line.json";

  // The page, or nullptr when its layout cannot be loaded (reported).
  static std::unique_ptr<Widget> build(const Game& game);
};

}  // namespace cupid
