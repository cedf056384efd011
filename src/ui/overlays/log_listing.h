#pragma once
// The run's log as the handbook and the person detail list it: grouped by day, the newest
// day first and the newest entry first within a day, each day under its heading. The lines of
// expired events are left out: the map already told the player about them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/value.h"

namespace cupid {

class Game;
class Widget;

// One day of entries, newest first; the entries point into the game's log.
struct LogDay {
  int day = 1;
  std::vector<const Value*> entries;
};

class LogListing {
 public:
  static constexpr const char* EXPIRED_PREFIX = "事件逾期失败：";
  static constexpr const char* HEADING_LAYOUT = "scenes/ui_parts/log_day_heading.json";

  static bool is_expired_line(const Value& entry);
  // Whether the entry names the person among its pids.
  static bool names_person(const Value& entry, const std::string& person_id);

  // The entries that `keep` accepts, expired-event lines always left out. Consecutive
  // entries of one day form a group; a day that comes back later forms a group of its own.
  static std::vector<LogDay> group(const std::vector<Value>& log,
                                   const std::function<bool(const Value&)>& keep);

  // Appends each day's heading and rows to the column.
  static void fill(Widget& column, const Game& game, const std::vector<LogDay>& days);
  // The row of one entry; persons no longer in the town are left out.
  static std::unique_ptr<Widget> make_row(const Game& game, const Value& entry);
};

}  // namespace cupid
