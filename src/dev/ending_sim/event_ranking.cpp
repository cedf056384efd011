/*
 * Puts the day's live events in the order a policy should try them. ranked_events gives each event
 * one number, made of card urgency, the worth of its success effects for the target and a bonus
 * for a missing clue, and sorts by it, highest first. The random policy uses urgency alone.
 */
#include "dev/ending_sim/event_ranking.h"

#include <algorithm>

namespace cupid::sim {

namespace {

bool id_in(const std::string& id, std::initializer_list<const char*> ids) {
  return std::any_of(ids.begin(), ids.end(), [&](const char* x) { return id == x; });
}

// The sign depends on the target: 5 love is worth 10 for cupid or true, -5 for fail and 5
// otherwise; 5 hate is worth 15 for demon and -10 for the rest. Effect types not named here score
// 0.
int effect_score(const Value& effect, const std::string& target) {
  const std::string type = text_of(effect, "type");
  const int v = int_of(effect, "value");
  if (type == "CHANGE_LOVE") {
    if (target == "cupid" || target == "true") return 2 * v;
    return target == "fail" ? -v : v;
  }
  if (type == "CHANGE_HATE") return target == "demon" ? 3 * v : -2 * v;
  if (type == "UNLOCK_CLUE") return target == "true" ? 40 : -10;
  if (type == "CHANGE_AFFECTION_EACH") return target == "crash" ? 6 : 1;
  return 0;
}

// For the hidden ending, an event that gives a clue the run lacks comes before everything that
// only scores: the ending asks for nearly every clue.
int missing_clue_bonus(const Game& game, const Value& def, const std::string& target) {
  if (target != "true") return 0;
  for (const Value& effect : list_of(def, "success_effects")) {
    // The first missing clue settles it: an event with two of them still gets 300, not 600.
    if (text_of(effect, "type") == "UNLOCK_CLUE" && !game.clues.contains(text_of(effect, "clue"))) return 300;
  }
  return 0;
}

}  // namespace

int card_urgency(const Game& game, const EventInstance& ev) {
  for (const std::string& type : game._expiring_card_types_today()) {
    if (ev.accepts_card_type(type)) return 2;
  }
  return 0;
}

int target_score(const Value& def, const std::string& target) {
  int score = 0;
  for (const Value& effect : list_of(def, "success_effects")) score += effect_score(effect, target);
  const std::string id = text_of(def, "id");
  const bool confirm = bool_of(def, "is_confirm");
  if (target == "crash") {
    // The player's own courtship chain; "pv_confirm" belongs to both lists on purpose.
    if (id_in(id, {"pv_coffee", "pv_late", "pv_confirm"})) score += 100;
    // For crash, pv_confirm collects 100 and 500, so 600 on top of its effects.
    if (id_in(id, {"pv_confirm", "confirm_heart", "cl_confirm"})) score += 500;
    if (id_in(id, {"pv_heat", "pv_audit", "pv_crash"})) score -= 300;
  }
  if (target == "fail" && confirm) score -= 100;
  // Also applies to fail, where a confirming event thus loses 130 in total; for crash it loses
  // nothing.
  if (target != "crash" && confirm) score -= 30;
  return score;
}

std::vector<EventPtr> ranked_events(const Game& game, Policy policy, const std::string& target) {
  struct Ranked {
    EventPtr ev;
    long long key;
  };
  std::vector<Ranked> ranked;
  for (const auto& ev : game.active_events) {
    long long key = card_urgency(game, *ev);
    if (policy != Policy::random) {
      // Urgency is 0 or 2, so an expiring card is worth 2000 points. An urgent event scoring -130
      // gets 1870 and still precedes a clue event with 40 + 300 = 340. Larger scores or bonuses
      // would need a larger factor.
      key = key * 1000 + target_score(ev->definition(), target) + missing_clue_bonus(game, ev->definition(), target);
    }
    ranked.push_back({ev, key});
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Ranked& a, const Ranked& b) { return a.key > b.key; });
  std::vector<EventPtr> out;
  for (auto& r : ranked) out.push_back(std::move(r.ev));
  return out;
}

int mutual_affection(const Game& game, const Person& a, const Person& b) {
  return game.get_aff(a.id, b.id) + game.get_aff(b.id, a.id);
}

}  // namespace cupid::sim
