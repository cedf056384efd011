/*
 * Chooses who takes an event's slots under a policy; every placement goes through
 * try_assign_person, where an empty reply means success. fill first tries the player with the
 * focus person, if there is one, then either searches for a pair of citizens or fills slot by
 * slot. The pair and focus searches take back their own placements when they fail, while slot by
 * slot leaves them.
 */
#include "dev/ending_sim/slot_filling.h"

#include <algorithm>

#include "dev/ending_sim/event_ranking.h"

namespace cupid::sim {

namespace {

int first_slot_where(const Value& slots, bool (*test)(const Value&), int skip = -1) {
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    if (i != skip && test(slots[i])) return i;
  }
  return -1;
}

bool requires_player(const Value& slot) { return bool_of(slot, "require_player"); }
bool any_slot(const Value&) { return true; }

}  // namespace

bool slot_allows_player(const Value& slot) { return bool_of(slot, "allow_player", true); }

SlotFiller::SlotFiller(Game& game, Policy policy, PersonPtr focus)
    : game_(game), policy_(policy), focus_(std::move(focus)) {}

std::vector<PersonPtr> SlotFiller::free_citizens(const EventPtr& ev) const {
  std::vector<PersonPtr> out;
  for (const auto& p : game_.citizens()) {
    EventPtr busy = game_.person_busy_event(p);
    if (!busy || busy == ev) out.push_back(p);
  }
  return out;
}

bool SlotFiller::fill(const EventPtr& ev) {
  const Value& slots = ev->slots();
  // A list of the wrong length is reset, dropping earlier placements, so that slot numbers can
  // index it.
  if (ev->assigned.size() != slots.size()) ev->assigned.assign(slots.size(), nullptr);
  if (policy_ == Policy::focus && focus_) {
    if (slots.size() == 2 && place_player_with_focus(ev)) return true;
    if (slots.size() == 1 && slot_allows_player(slots[0]) &&
        game_.try_assign_person(ev, game_.player, 0).empty()) {
      return true;
    }
  }
  // fill_pair draws on citizens alone, so an event that requires the player goes slot by slot.
  if (slots.size() == 2 && first_slot_where(slots, requires_player) < 0) return fill_pair(ev);
  return fill_one_by_one(ev);
}

bool SlotFiller::fill_one_by_one(const EventPtr& ev) {
  const Value& slots = ev->slots();
  for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
    if (ev->assigned[slot]) continue;
    std::vector<PersonPtr> candidates;
    if (requires_player(slots[slot])) {
      candidates.push_back(game_.player);
    } else {
      candidates = free_citizens(ev);
    }
    // Read afresh for each slot, so a person just placed in slot 0 already guides the choice for
    // slot 1.
    const PersonPtr anchor = ev->assigned.empty() ? nullptr : ev->assigned[0];
    if (orders_by_affection() && slot >= 1 && anchor && candidates.size() > 1) {
      std::stable_sort(candidates.begin(), candidates.end(),
                       [&](const PersonPtr& x, const PersonPtr& y) {
                         return mutual_affection(game_, *x, *anchor) >
                                mutual_affection(game_, *y, *anchor);
                       });
    }
    // any_of stops at the first person the game accepts, so the order of candidates decides.
    const bool placed = std::any_of(candidates.begin(), candidates.end(), [&](const PersonPtr& p) {
      return p && game_.try_assign_person(ev, p, slot).empty();
    });
    if (!placed) return false;
  }
  return true;
}

bool SlotFiller::fill_pair(const EventPtr& ev) {
  std::vector<PersonPtr> candidates = free_citizens(ev);
  if (policy_ == Policy::focus && focus_ && candidates.size() > 2) {
    // Keep the focus free for the player's own events.
    auto it = std::find(candidates.begin(), candidates.end(), focus_);
    // Moves the focus to the end and keeps the others in order: A, F, B, C becomes A, B, C, F.
    // With only two candidates both are needed, so the order is left alone.
    if (it != candidates.end()) std::rotate(it, it + 1, candidates.end());
  }
  if (orders_by_affection()) {
    // Ranks a person by their strongest tie among the candidates, at least 0. With A-B 30, A-C 10
    // and B-C 50 the keys are 30, 50, 50, so B and C are tried first.
    auto best = [&](const PersonPtr& p) {
      int top = 0;
      for (const auto& q : candidates) {
        if (q != p) top = std::max(top, mutual_affection(game_, *p, *q));
      }
      return top;
    };
    std::vector<std::pair<int, PersonPtr>> keyed;
    for (const auto& p : candidates) keyed.emplace_back(best(p), p);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    for (size_t i = 0; i < keyed.size(); ++i) candidates[i] = keyed[i].second;
  }
  const Value& rules = dict_of(ev->definition(), "pair_rules");
  for (const auto& a : candidates) {
    if (!game_.try_assign_person(ev, a, 0).empty()) continue;
    for (const auto& b : candidates) {
      if (b == a || !game_.try_assign_person(ev, b, 1).empty()) continue;
      if (game_._pair_rule_error(a, b, rules).empty()) return true;
      // Only the second person leaves; the first stays in slot 0 while the remaining partners are
      // tried.
      game_.remove_person(ev, 1);
    }
    game_.remove_person(ev, 0);
  }
  return false;
}

bool SlotFiller::place_player_with_focus(const EventPtr& ev) {
  const Value& slots = ev->slots();
  int mine = first_slot_where(slots, requires_player);
  if (mine < 0) mine = first_slot_where(slots, slot_allows_player);
  const int theirs = first_slot_where(slots, any_slot, mine);
  if (mine < 0 || theirs < 0) return false;
  EventPtr busy = game_.person_busy_event(focus_);
  if (busy && busy != ev) return false;
  // The pair rules take persons in slot order, so the focus comes first when the player's slot is
  // the later one. Checking before placing leaves nothing to undo on refusal.
  const PersonPtr& first = mine < theirs ? game_.player : focus_;
  const PersonPtr& second = mine < theirs ? focus_ : game_.player;
  if (!game_._pair_rule_error(first, second, dict_of(ev->definition(), "pair_rules")).empty()) {
    return false;
  }
  if (!game_.try_assign_person(ev, game_.player, mine).empty()) return false;
  if (!game_.try_assign_person(ev, focus_, theirs).empty()) {
    // Without this the player would stay tied to an event that fill may go on to staff
    // differently.
    game_.remove_person(ev, mine);
    return false;
  }
  return true;
}

}  // namespace cupid::sim
