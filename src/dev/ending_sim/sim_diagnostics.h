#pragma once
// Lines that show a designer why a policy did what it did: the focus courtship, and why a card
// expiring today found no event.
#include <ostream>

#include "core/game.h"
#include "dev/ending_sim/day_arrangement.h"

namespace cupid::sim {

// What every line of the focus trace starts with.
inline constexpr const char* FOCUS_TRACE_MARK = "[专攻]";

// Program-wide number of days the expiry diagnosis may describe; it is long, so only the first.
inline constexpr int EXPIRY_DIAGNOSIS_BUDGET = 2;

class SimDiagnostics {
 public:
  explicit SimDiagnostics(std::ostream& out, int budget = EXPIRY_DIAGNOSIS_BUDGET) : out_(out), budget_(budget) {}

  // Under the focus policy, on days 1 to 3 and every fifth day: one "[专攻]" line.
  void focus_line(const Game& game, const PersonPtr& focus, const ArrangedTally& tally);
  // While the budget lasts, on a day when a card expiring today lies on no event: the
  // "[诊断]" lines, with a trial placement on each event that could take it (undone again).
  void expiry_check(Game& game);
  // Whether a day had such a card, diagnosed or not: a run that had one spends budget when
  // it still has some.
  bool met_expiring_card() const { return met_expiring_card_; }
  int budget_left() const { return budget_; }

 private:
  void diagnose_event(Game& game, const EventPtr& ev);

  std::ostream& out_;
  int budget_;
  bool met_expiring_card_ = false;
};

// Whether the day is one the focus line describes.
bool is_focus_report_day(int day);

}  // namespace cupid::sim
