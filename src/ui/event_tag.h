#pragma once
// The pressable tag of one live event on the town map: its title, its deadline, the kind of
// card it needs (as the bubble behind it), whether it is selected and whether its
// arrangement is confirmed. Tags are rebuilt rather than updated: make one, set it up once.
// Its `pressed` notification is the tag press.
#include <memory>

#include "engine/base_button.h"

namespace cupid {

class Game;
struct EventInstance;

class EventTag : public BaseButton {
 public:
  static constexpr const char* CLASS_NAME = "EventTag";
  static constexpr const char* LAYOUT = "scenes/ui_parts/event_tag.json";

  std::string_view class_name() const override { return CLASS_NAME; }

  // A tag built from its layout. When the layout cannot be loaded (reported), a bare tag
  // that still takes presses, so the map keeps working.
  static std::unique_ptr<EventTag> create();

  // Fills the tag for the event as the game stands today.
  void setup(const Game& game, const EventInstance& event, bool selected);
};

}  // namespace cupid
