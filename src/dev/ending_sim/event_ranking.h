#pragma once
// How the policies rank the day's live events: card urgency first, then a score for the target.
#include <string>
#include <vector>

#include "core/game.h"
#include "dev/ending_sim/sim_types.h"

namespace cupid::sim {

// 2 when the event takes a type of some card in hand that expires today, otherwise 0.
int card_urgency(const Game& game, const EventInstance& ev);

// How much a definition's success effects serve the target (higher is better).
int target_score(const Value& def, const std::string& target);

// The live events in the order the policy tries them; ties keep the map's order.
std::vector<EventPtr> ranked_events(const Game& game, Policy policy, const std::string& target);

// Both directions of affection between two persons, added.
int mutual_affection(const Game& game, const Person& a, const Person& b);

}  // namespace cupid::sim
