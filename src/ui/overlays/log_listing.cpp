/*
 * Groups log entries by day and turns the groups into headings and rows. group filters the log and
 * returns pointers into it, fill walks those groups and make_row resolves the person ids of one
 * entry, so the log must stay unchanged from grouping until the column is filled.
 */
#include "ui/overlays/log_listing.h"

#include <algorithm>

#include "core/game.h"
#include "engine/label.h"
#include "platform/text_format.h"
#include "ui/overlays/log_item.h"
#include "ui/overlays/overlay_base.h"

namespace cupid {

namespace {

constexpr const char* DAY_HEADING = "第%d天";
// A log line written before days were recorded belongs to the first day.
constexpr int DAY_WHEN_MISSING = 1;

}  // namespace

bool LogListing::is_expired_line(const Value& entry) {
  return text_of(entry, "text").starts_with(EXPIRED_PREFIX);
}

bool LogListing::names_person(const Value& entry, const std::string& person_id) {
  for (const Value& id : list_of(entry, "pids")) {
    if (id.is_string() && id.get_ref<const std::string&>() == person_id) return true;
  }
  return false;
}

std::vector<LogDay> LogListing::group(const std::vector<Value>& log,
                                      const std::function<bool(const Value&)>& keep) {
  std::vector<LogDay> days;
  for (const Value& entry : log) {
    // An empty keep accepts every line that is not an expired one.
    if (is_expired_line(entry) || (keep && !keep(entry))) continue;
    const int day = int_of(entry, "day", DAY_WHEN_MISSING);
    // Only the last group is compared: days 1, 1, 2, 1 give groups 1, 2, 1, the first with two
    // entries.
    if (days.empty() || days.back().day != day) days.push_back({day, {}});
    days.back().entries.push_back(&entry);
  }
  // Groups and entries are both turned round; reversing only the days would leave each day's
  // entries in log order.
  std::reverse(days.begin(), days.end());
  for (LogDay& d : days) std::reverse(d.entries.begin(), d.entries.end());
  return days;
}

std::unique_ptr<Widget> LogListing::make_row(const Game& game, const Value& entry) {
  std::vector<PersonPtr> persons;
  for (const Value& id : list_of(entry, "pids")) {
    if (PersonPtr p = game.person_by_id(to_text(id))) persons.push_back(std::move(p));
  }
  return LogItem::make_entry(entry, persons);
}

void LogListing::fill(Widget& column, const Game& game, const std::vector<LogDay>& days) {
  for (const LogDay& d : days) {
    std::unique_ptr<Label> heading = OverlayBase::load_layout<Label>(HEADING_LAYOUT);
    if (!heading) heading = std::make_unique<Label>();
    // Qualified because the member fill hides the namespace's text function of that name.
    heading->set_text(cupid::fill(DAY_HEADING, {std::to_string(d.day)}));
    column.add_child(std::move(heading));
    for (const Value* entry : d.entries) column.add_child(make_row(game, *entry));
  }
}

}  // namespace cupid
