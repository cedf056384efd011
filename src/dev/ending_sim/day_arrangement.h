#pragma once
// One day's arrangement under a policy: the ranked pass, then the mop-up that puts every card
// expiring today on some event, since a card left in hand at expiry ends the run.
#include <map>
#include <string>

#include "core/game.h"
#include "dev/ending_sim/sim_types.h"

namespace cupid::sim {

// Arranged definition ids and how often each was arranged this run.
using ArrangedTally = std::map<std::string, int>;

class DayArranger {
 public:
  DayArranger(Game& game, Policy policy, std::string target, PersonPtr focus, ArrangedTally& tally);

  // Arranges today; returns the day's count of arranged events.
  int arrange();

 private:
  void ranked_pass();
  void mop_up();
  // Places the best card the event accepts; false when a required card could not be placed.
  bool attach_card(const EventPtr& ev);
  // Empties the arrangement of every live event but keep.
  void release_others(const EventPtr& keep);
  // Frees a slot for the mop-up: the first complete arrangement carrying no card expiring today.
  bool release_one_without_expiring_card();
  bool takes_expiring_card(const EventInstance& ev) const;
  bool expires_today(const ActionCard& card) const { return card.expires_day <= game_.day; }
  void count_arranged(const EventPtr& ev);

  Game& game_;
  Policy policy_;
  std::string target_;
  PersonPtr focus_;
  ArrangedTally& tally_;
  int arranged_ = 0;
};

// The card preference of a target: lower keys first (expiry day, then type rank).
// Wide enough for any expiry day, however far a balance puts it.
long long card_key(const ActionCard& card, const std::string& target);

}  // namespace cupid::sim
