#pragma once
// Puts persons into an event's slots the way a policy would, through the game's own checks.
#include "core/game.h"
#include "dev/ending_sim/sim_types.h"

namespace cupid::sim {

class SlotFiller {
 public:
  // focus may be null: then the focus policy fills in plain roster order.
  SlotFiller(Game& game, Policy policy, PersonPtr focus);

  // Fills the empty slots; on failure the slots already filled stay filled.
  bool fill(const EventPtr& ev);

  // Citizens not placed on any event other than ev, in roster order.
  std::vector<PersonPtr> free_citizens(const EventPtr& ev) const;

 private:
  bool fill_pair(const EventPtr& ev);
  bool fill_one_by_one(const EventPtr& ev);
  bool place_player_with_focus(const EventPtr& ev);
  bool orders_by_affection() const { return policy_ == Policy::strategy; }

  Game& game_;
  Policy policy_;
  PersonPtr focus_;
};

// Whether the slot entry lets the player in; an entry without the key does.
bool slot_allows_player(const Value& slot);

}  // namespace cupid::sim
