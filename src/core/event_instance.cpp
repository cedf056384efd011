/*
 * Creates live events from their definitions and handles their card rules and slot arrangement.
 */
#include "core/event_instance.h"

#include "core/safe_int.h"
#include "platform/text_format.h"

namespace cupid {

std::shared_ptr<EventInstance> EventInstance::create(const Value& def, int day, int seq) {
  auto e = std::make_shared<EventInstance>();
  // Only the address is kept, so the definition must outlive the instance.
  e->def = &def;
  std::string id = member(def, "id").is_null() ? "ev" : text_of(def, "id");
  e->instance_id = fill("%s_%d_%d", {id, std::to_string(day), std::to_string(seq)});
  e->spawn_day = day;
  // Spawned on day 3 with the default 2, it is due on day 5 and already counts as expired that
  // day.
  e->deadline_day = add_days(day, int_of(def, "deadline_days", 2));
  return e;
}

bool EventInstance::accepts_card_type(const std::string& type) const {
  const Value& required = required_card_types();
  // With both lists empty, no type is accepted.
  const Value& list = required.empty() ? optional_card_types() : required;
  for (const Value& t : list) {
    if (to_text(t) == type) return true;
  }
  return false;
}

void EventInstance::clear_arrangement() {
  assigned_card.reset();
  assigned.assign(slots().size(), nullptr);
}

}  // namespace cupid
