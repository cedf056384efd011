#pragma once
// One live event on the town map, made from a definition of events.json.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/action_card.h"
#include "core/person.h"
#include "core/safe_int.h"
#include "platform/value.h"

namespace cupid {

struct EventInstance {
  std::string instance_id;
  const Value* def = &empty_object();  // shared with the content store, never changed
  int spawn_day = 1;
  int deadline_day = 2;
  std::string status = "active";  // "active", "resolved" or "failed"
  std::vector<PersonPtr> assigned;  // one entry per slot; nullptr for an empty slot
  CardPtr assigned_card;
  std::vector<std::string> bound_ids;     // who must fill each slot, by slot index
  std::map<int, std::string> occ_lock;    // slot index -> required occupation
  std::map<int, std::string> per_lock;    // slot index -> required personality
  bool arrange_confirmed = false;
  // Where the town map stands its tag (x, y in layout units), kept in the save so a continued
  // run shows the same map; none until the map placed it.
  std::optional<std::pair<double, double>> tag_at;

  // An instance of def spawned on `day` with the run-wide sequence number seq.
  static std::shared_ptr<EventInstance> create(const Value& def, int day, int seq);

  const Value& definition() const { return *def; }
  std::string def_id() const { return text_of(*def, "id"); }
  std::string title() const { return text_of(*def, "title", "未知事件"); }
  int ap_cost() const { return int_of(*def, "ap_cost", 1); }
  int remaining_days(int day) const { return saturating_sub(deadline_day, day); }
  bool is_expired(int day) const { return day >= deadline_day; }
  const Value& required_card_types() const { return list_of(*def, "required_card_types"); }
  const Value& optional_card_types() const { return list_of(*def, "optional_card_types"); }
  // The required list decides when it has entries; otherwise the optional one.
  bool accepts_card_type(const std::string& type) const;
  bool card_required() const { return !required_card_types().empty(); }
  // The slot records of the definition (a list; empty when absent).
  const Value& slots() const { return list_of(*def, "slots"); }
  // Empties the arrangement: no card and one empty entry per slot.
  void clear_arrangement();
};

using EventPtr = std::shared_ptr<EventInstance>;

}  // namespace cupid
