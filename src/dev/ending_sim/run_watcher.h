#pragma once
// What one run did with each event definition, and how often it showed each text: the
// figures behind --events and --lines.
#include <map>
#include <set>
#include <string>

#include "core/daily_report.h"
#include "core/game.h"
#include "dev/ending_sim/sim_types.h"
#include "platform/signal.h"

namespace cupid::sim {

class RunWatcher {
 public:
  // Hears the game's toasts until destroyed.
  explicit RunWatcher(Game& game);
  // The day's new events (and their descriptions), and which are ready to be carried out.
  void before_settlement();
  // What became of them, and the report's outcome lines.
  void after_settlement(const DailyReport& report);

  const EventTally& events() const { return events_; }
  const LineTally& lines() const { return lines_; }

 private:
  void show(const std::string& text);

  Game& game_;
  EventTally events_;
  LineTally lines_;
  std::set<std::string> seen_;  // instance ids already counted
  struct Pending {
    std::string def_id;
    bool complete = false;
  };
  std::map<std::string, Pending> live_;  // by instance id, as the settlement began
  Connection toasts_;
};

}  // namespace cupid::sim
