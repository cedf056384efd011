#pragma once
// One event of the content on the game screen: a seeded run on a day where the event is live,
// its tag on the map and its detail panel open, optionally with a card in its card slot. The
// designer's look at an event without playing to it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event_instance.h"
#include "dev/shot/scratch_dir.h"
#include "ui/headless_stage.h"

namespace cupid {
class GameScreen;
}

namespace cupid::shot {

struct EventRequest {
  std::string event_id;
  // The day shown; none: the first day of the event's window it can appear on.
  std::optional<int> day;
  // A card type ("牵引", "纵情", "恨意") to lay in the card slot; "" for none.
  std::string card_type;
  std::string config_dir;
  // Content packs laid over it, in order (a designer's pack holds only its own event).
  std::vector<std::string> pack_dirs;
  int width = 0;
  int height = 0;
};

class EventPreview {
 public:
  // The preview drawn and settled, or nullptr with `error` saying why (an unknown id, a day
  // outside the run, a card the event does not take); `notes` gets what the preview changed
  // in the town to show the event.
  static std::unique_ptr<EventPreview> build(const EventRequest& request, std::string& error,
                                             std::vector<std::string>& notes);

  GameScreen& screen() const;
  const EventPtr& event() const { return event_; }
  Game& game() { return stage_.game; }
  bool save_png(const std::string& path) { return stage_.app.save_png(path); }

 private:
  explicit EventPreview(const EventRequest& request);

  ScratchDir data_;
  HeadlessStage stage_;
  EventPtr event_;
};

// " (did you mean "a", "b"?)" with the event ids nearest a misspelt one, or "".
std::string close_event_ids(const GameConfig& config, const std::string& wrong);

}  // namespace cupid::shot
