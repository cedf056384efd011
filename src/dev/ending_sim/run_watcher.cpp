/*
 * Finds out what became of a run's events by comparing the active ones before and after a
 * settlement, and tallies the texts shown. before_settlement has to come first each day: it fills
 * live_, which after_settlement resolves and clears. Toasts, event descriptions and report rows
 * all pass through show.
 */
#include "dev/ending_sim/run_watcher.h"

#include "core/text_table.h"
#include "platform/text_format.h"

namespace cupid::sim {

namespace {

constexpr const char* SOMEONE = "某人";
// Rows whose text is something the player reads as an outcome.
bool outcome_row(const ReportRow& row) {
  return row.kind == "event" || row.kind == "fail" || row.kind == "random" || row.kind == "idle";
}

}  // namespace

RunWatcher::RunWatcher(Game& game) : game_(game) {
  toasts_ = game_.toast_requested.connect([this](const std::string& text) { show(text); });
}

void RunWatcher::show(const std::string& text) {
  if (text.empty()) return;
  std::string line = text;
  // Names are replaced so that the same line about two different townspeople adds up under one
  // key.
  for (const PersonPtr& p : game_.persons) {
    if (p && !p->is_player && !p->char_name.empty()) line = replace_all(line, p->char_name, SOMEONE);
  }
  ++lines_[line];
}

void RunWatcher::before_settlement() {
  live_.clear();
  for (const EventPtr& ev : game_.active_events) {
    const std::string def_id = ev->def_id();
    if (seen_.insert(ev->instance_id).second) {
      ++events_[def_id].spawned;
      show(Game::format_text(text_of(ev->definition(), "description"), ev->assigned));
    }
    live_[ev->instance_id] = {def_id, game_.assignment_is_complete(ev.get())};
  }
}

void RunWatcher::after_settlement(const DailyReport& report) {
  std::set<std::string> still_live;
  for (const EventPtr& ev : game_.active_events) still_live.insert(ev->instance_id);
  for (const auto& [instance, pending] : live_) {
    // An event still active is not counted yet; one that is gone was played if its assignment was
    // complete before the settlement, otherwise it expired.
    if (still_live.contains(instance)) continue;
    EventCounts& counts = events_[pending.def_id];
    ++(pending.complete ? counts.played : counts.expired);
  }
  live_.clear();
  for (const ReportRow& row : report.rows) {
    if (outcome_row(row)) show(row.text);
  }
}

}  // namespace cupid::sim
