#pragma once
// The chips of the detail panel: what sums up an event's rules and risks at a glance. Plain
// chips only show their text; those with a detail also explain themselves when pressed.
#include <string>
#include <vector>

#include "engine/color.h"

namespace cupid {

class Game;
struct EventInstance;

struct DetailChip {
  std::string text;
  Color color;
  std::string detail;  // empty for a plain chip

  bool operator==(const DetailChip&) const = default;
};

// The chips of the event as it is arranged now, in their fixed order.
std::vector<DetailChip> detail_chips(const Game& game, const EventInstance& event);

// Colour of an event category chip (grey for anything unknown, also empty).
Color category_color(const std::string& category);
// The categories that have a colour of their own, in the table's order.
const std::vector<std::string>& event_categories();

}  // namespace cupid
