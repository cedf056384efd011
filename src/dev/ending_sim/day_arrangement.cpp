/*
 * Fills one day with events in two passes over the game's live arrangements. ranked_pass goes down
 * the ranked events, lets a SlotFiller fill each one and attach_card add a card, and clears what
 * stays incomplete. mop_up then seeks an event for each card expiring today that is not yet on
 * one, undoing other arrangements if it must. Both passes share arranged_, which they check
 * against EVENTS_PER_DAY.
 */
#include "dev/ending_sim/day_arrangement.h"

#include <algorithm>

#include "dev/ending_sim/event_ranking.h"
#include "dev/ending_sim/slot_filling.h"

namespace cupid::sim {

// The day is multiplied by 10 so that the type rank, 0 to 3, only decides within one day. For a
// target other than demon, a 恨意 card of day 5 gets 52 and still precedes a 牵引 card of day 6 with
// 60.
long long card_key(const ActionCard& card, const std::string& target) {
  const bool demon = target == "demon";
  int rank = 3;
  if (card.card_type == "牵引") rank = demon ? 2 : 0;
  if (card.card_type == "纵情") rank = 1;
  if (card.card_type == "恨意") rank = demon ? 0 : 2;
  return static_cast<long long>(card.expires_day) * 10 + rank;
}

// Game and tally are held by reference and must outlive the arranger.
DayArranger::DayArranger(Game& game, Policy policy, std::string target, PersonPtr focus,
                         ArrangedTally& tally)
    : game_(game), policy_(policy), target_(std::move(target)), focus_(std::move(focus)), tally_(tally) {}

// arranged_ is not reset here, so each day needs a fresh arranger.
int DayArranger::arrange() {
  ranked_pass();
  mop_up();
  return arranged_;
}

void DayArranger::ranked_pass() {
  SlotFiller filler(game_, policy_, focus_);
  const bool expiring = !game_._expiring_card_types_today().empty();
  for (const EventPtr& ev : ranked_events(game_, policy_, target_)) {
    if (game_.assignment_is_complete(ev.get())) continue;
    if (arranged_ >= EVENTS_PER_DAY) break;
    // Under focus, the day's first event may score below zero for the target; later ones may not.
    if (policy_ == Policy::focus && arranged_ >= 1 && target_score(ev->definition(), target_) < 0) {
      continue;
    }
    bool filled = filler.fill(ev);
    if (!filled && expiring && takes_expiring_card(*ev)) {
      release_others(ev);
      filled = filler.fill(ev);
    }
    // A partial arrangement would keep its persons busy and leave a "pending" row behind.
    if (!filled || !attach_card(ev)) {
      game_.clear_arrangement(ev);
      continue;
    }
    count_arranged(ev);
  }
}

void DayArranger::mop_up() {
  SlotFiller filler(game_, Policy::strategy, nullptr);
  for (const CardPtr& card : game_.in_hand_cards()) {
    if (!expires_today(*card) || game_.card_busy_event(card)) continue;
    // A copy, so the loop does not depend on the game's list while arrangements are cleared and
    // refilled.
    const std::vector<EventPtr> live = game_.active_events;
    for (const EventPtr& ev : live) {
      if (!ev->accepts_card_type(card->card_type) || game_.assignment_is_complete(ev.get())) continue;
      // At the cap, one arrangement is given up and the count lowered, making room for this event.
      if (arranged_ >= EVENTS_PER_DAY && release_one_without_expiring_card()) --arranged_;
      if (!filler.fill(ev)) {
        release_others(ev);
        if (!filler.fill(ev)) {
          game_.clear_arrangement(ev);
          continue;
        }
      }
      // An empty result means the card was placed. On a refusal the other events are emptied and
      // the card is tried once more.
      if (!game_.try_assign_card(ev, card).empty()) {
        release_others(ev);
        if (!game_.try_assign_card(ev, card).empty()) {
          game_.clear_arrangement(ev);
          continue;
        }
      }
      count_arranged(ev);
      break;
    }
  }
}

bool DayArranger::attach_card(const EventPtr& ev) {
  if (ev->assigned_card) return true;
  if (ev->required_card_types().empty() && ev->optional_card_types().empty()) return true;
  std::vector<CardPtr> cards = game_.in_hand_cards();
  // Stable, so cards with equal keys keep their order in the hand.
  std::stable_sort(cards.begin(), cards.end(), [&](const CardPtr& a, const CardPtr& b) {
    return card_key(*a, target_) < card_key(*b, target_);
  });
  for (const CardPtr& card : cards) {
    if (ev->accepts_card_type(card->card_type) && game_.try_assign_card(ev, card).empty()) return true;
  }
  // With no card placed only an event that can go without one is arranged.
  return !ev->card_required();
}

void DayArranger::release_others(const EventPtr& keep) {
  for (const EventPtr& ev : game_.active_events) {
    if (ev == keep) continue;
    const bool placed = ev->assigned_card ||
                        std::any_of(ev->assigned.begin(), ev->assigned.end(),
                                    [](const PersonPtr& p) { return p != nullptr; });
    if (placed) game_.clear_arrangement(ev);
  }
}

bool DayArranger::release_one_without_expiring_card() {
  for (const EventPtr& ev : game_.active_events) {
    if (!game_.assignment_is_complete(ev.get())) continue;
    // Giving this one up would undo the very placement the mop-up needs.
    if (ev->assigned_card && expires_today(*ev->assigned_card)) continue;
    game_.clear_arrangement(ev);
    return true;
  }
  return false;
}

bool DayArranger::takes_expiring_card(const EventInstance& ev) const {
  for (const std::string& type : game_._expiring_card_types_today()) {
    if (ev.accepts_card_type(type)) return true;
  }
  return false;
}

void DayArranger::count_arranged(const EventPtr& ev) {
  ++arranged_;
  ++tally_[ev->def_id()];
}

}  // namespace cupid::sim
