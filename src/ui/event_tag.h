#pragma once
// The pressable tag of one live event on the town map: its title, its deadline, the kind of
// card it needs (as the bubble behind it), whether it is selected and whether its
// arrangement is confirmed, and the faces of the people placed. A tag lives as long as its
// event: set it up again whenever the event or the selection changes, and only what changed
// is drawn again. Its `pressed` notification is the tag press.
#include <memory>
#include <string>
#include <vector>

#include "core/person.h"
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

  // The diameter of a face in the row of placed people.
  static constexpr double FACE_SIZE = 30;

  // Fills the tag for the event as the game stands today, faces included.
  void setup(const Game& game, const EventInstance& event, bool selected);

 private:
  // The faces of the people placed, made anew only when they are other people.
  void show_faces(const EventInstance& event);

  std::vector<PersonPtr> faces_;
};

// An event's deadline as a phrase of its own, the same words as its tag: "今天截止" on its
// last day, else "N天后截止".
std::string deadline_sentence(int remaining_days);

}  // namespace cupid
