/*
 * Places persons and cards into event slots and decides whether an arrangement may stand.
 * Placement runs its quick checks first, writes the candidate into the event, and once the
 * arrangement is complete runs the full validation and the action point test; a refusal undoes the
 * write, a success sends the notifications. Incomplete arrangements cost no action points, but
 * their persons and cards already count as busy. Immediate execution validates a proposal before
 * writing it to the event.
 */
#include <algorithm>

#include "core/game.h"
#include "core/safe_int.h"
#include "core/text_table.h"
#include "platform/text_format.h"

namespace cupid {

namespace {

constexpr const char* CANNOT_ARRANGE = "无法安排";
constexpr const char* PLAYER_ONLY_SLOT = "此槽位必须由你亲自出席";
constexpr const char* ACTORS_LOCKED = "此事件的当事人已锁定";
constexpr const char* NEED_MAN_AND_WOMAN = "此事件需要一男一女";

std::string joined_types(const Value& list) {
  std::vector<std::string> types;
  for (const Value& t : list) types.push_back(to_text(t));
  return join_texts(types, "、");
}

}  // namespace

// The player tires later: with the defaults the limit is 3 for others and 3 + 2 = 5 for the
// player.
int Game::_fatigue_soft(const Person& p) const {
  return saturating_add(cfg_.b_int("fatigue.soft", 3),
                        p.is_player ? cfg_.b_int("fatigue.player_offset", 2) : 0);
}

int Game::_fatigue_hard(const Person& p) const {
  return saturating_add(cfg_.b_int("fatigue.hard", 5),
                        p.is_player ? cfg_.b_int("fatigue.player_offset", 2) : 0);
}

std::string Game::_fatigue_reject_text(const Person& p) const {
  const TextKey& key = p.is_player ? texts::PLAYER_HARD_TOAST : texts::HARD_TOAST;
  std::string picked = random_text(cfg_, key, rng);
  // With no configured texts the pick is dropped and the fallback used. The two take the name
  // differently: the fallback is filled by position, while configured texts hold {name}.
  if (cfg_.txt_list(key.path).empty()) return fill(key.fallback, {p.display_name()});
  return replace_all(picked, "{name}", p.display_name());
}

// The occupation and personality lock tests, shared by placement and validation.
namespace {

// Returns an empty string when the slot has no lock or the value matches it. A definition naming
// two values gets the text listing both; otherwise the text names only what this slot wants.
std::string lock_error(const std::map<int, std::string>& locks, int slot, const std::string& value,
                       const std::vector<std::string>& pair, const char* pair_text,
                       const char* slot_text) {
  auto it = locks.find(slot);
  if (it == locks.end() || it->second == value) return "";
  if (pair.size() == 2) return fill(pair_text, {pair[0], pair[1]});
  return fill(slot_text, {it->second});
}

std::string occupation_lock_error(const EventInstance& ev, int slot, const Person& p) {
  return lock_error(ev.occ_lock, slot, p.occupation, Game::_def_occupation_pair(ev.definition()),
                    "事件限制职业为 %s 和 %s", "此槽位仅限 %s 出任");
}

std::string personality_lock_error(const EventInstance& ev, int slot, const Person& p) {
  return lock_error(ev.per_lock, slot, p.personality, Game::_def_personality_pair(ev.definition()),
                    "事件限制性格为 %s 和 %s", "此槽位仅限 %s 的人出任");
}

}  // namespace

void Game::_notify_arrangement_changed() {
  state_changed.emit();
  events_changed.emit();
  hand_changed.emit();
}

bool Game::assignment_is_complete(const EventInstance* ev) const {
  if (!ev) return false;
  if (ev->assigned.size() != ev->slots().size()) return false;
  for (const auto& p : ev->assigned) {
    if (!p) return false;
  }
  return !(ev->card_required() && !ev->assigned_card);
}

int Game::pending_ap_cost() const {
  int sum = 0;
  for (const auto& ev : active_events) {
    if (assignment_is_complete(ev.get())) sum = saturating_add(sum, ev->ap_cost());
  }
  return sum;
}

// Can be negative: with ap 3 and two complete events costing 2 each it is -1, which is how
// _check_arrangement detects overspending.
int Game::available_ap() const { return saturating_sub(ap, pending_ap_cost()); }

EventPtr Game::person_busy_event(const PersonPtr& person) const {
  if (!person) return nullptr;
  for (const auto& ev : active_events) {
    for (const auto& p : ev->assigned) {
      // Persons match by id, whereas card_busy_event needs the same card object.
      if (p && p->id == person->id) return ev;
    }
  }
  return nullptr;
}

EventPtr Game::card_busy_event(const CardPtr& card) const {
  if (!card) return nullptr;
  for (const auto& ev : active_events) {
    if (ev->assigned_card == card) return ev;
  }
  return nullptr;
}

// Expects the candidate to be written into ev already, because available_ap counts only what the
// active events hold. A partly filled arrangement passes unchecked, leaving the full test to the
// placement that completes it.
std::string Game::_check_arrangement(const EventInstance& ev) const {
  if (!assignment_is_complete(&ev)) return "";
  std::string error = validate_assignment(ev, ev.assigned, ev.assigned_card, true);
  if (!error.empty()) return error;
  if (available_ap() < 0) return text(cfg_, texts::NO_AP);
  return "";
}

std::string Game::try_assign_person(const EventPtr& ev, const PersonPtr& person, int slot) {
  if (!ev || !person) return CANNOT_ARRANGE;
  const Value& slots = ev->slots();
  // A size mismatch drops what was placed and starts with empty slots, so the indexing below stays
  // in range.
  if (ev->assigned.size() != slots.size()) ev->assigned.assign(slots.size(), nullptr);
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return CANNOT_ARRANGE;
  if (ev->assigned[slot]) return "槽位已有人";
  if (bool_of(slots[slot], "require_player") && !person->is_player) return PLAYER_ONLY_SLOT;
  if (slot < static_cast<int>(ev->bound_ids.size()) && person->id != ev->bound_ids[slot]) {
    PersonPtr bound = person_by_id(ev->bound_ids[slot]);
    return bound ? fill("此事件仅限 %s 参与", {bound->display_name()}) : ACTORS_LOCKED;
  }
  EventPtr busy = person_busy_event(person);
  // The same event is let through here, so a person already in another slot of it is caught by
  // validate_assignment once the arrangement is complete.
  if (busy && busy != ev) {
    return fill("%s 今天已被安排到「%s」", {person->display_name(), busy->title()});
  }
  const Value& def = ev->definition();
  std::string error = occupation_lock_error(*ev, slot, *person);
  if (error.empty()) error = personality_lock_error(*ev, slot, *person);
  if (!error.empty()) return error;
  if (slot <= 1 && _pair_require_straight(def)) {
    // Only slots 0 and 1 form the pair, and an empty partner slot postpones the test until that
    // one is filled.
    const int other = slot == 0 ? 1 : 0;
    if (other < static_cast<int>(ev->assigned.size()) && ev->assigned[other] &&
        ev->assigned[other]->same_gender_as(*person)) {
      return NEED_MAN_AND_WOMAN;
    }
  }
  if (person->fatigue >= _fatigue_hard(*person)) return _fatigue_reject_text(*person);

  ev->assigned[slot] = person;
  error = _check_arrangement(*ev);
  if (!error.empty()) {
    ev->assigned[slot] = nullptr;
    return error;
  }
  _notify_arrangement_changed();
  return "";
}

std::string Game::try_assign_card(const EventPtr& ev, const CardPtr& card) {
  if (!ev || !card) return CANNOT_ARRANGE;
  if (!ev->accepts_card_type(card->card_type)) {
    const Value& wanted =
        ev->required_card_types().empty() ? ev->optional_card_types() : ev->required_card_types();
    return fill("此事件不接受%s卡（需要：%s）", {card->card_type, joined_types(wanted)});
  }
  EventPtr busy = card_busy_event(card);
  if (busy && busy != ev) return fill("这张卡已安排到「%s」", {busy->title()});
  // Unlike a person's slot, the card place may be taken: a new card replaces the old one, which is
  // put back if the check fails.
  CardPtr previous = ev->assigned_card;
  ev->assigned_card = card;
  std::string error = _check_arrangement(*ev);
  if (!error.empty()) {
    ev->assigned_card = previous;
    return error;
  }
  _notify_arrangement_changed();
  return "";
}

void Game::remove_person(const EventPtr& ev, int slot) {
  if (!ev || slot < 0 || slot >= static_cast<int>(ev->assigned.size())) return;
  ev->assigned[slot] = nullptr;
  _notify_arrangement_changed();
}

void Game::remove_card(const EventPtr& ev) {
  if (!ev) return;
  ev->assigned_card.reset();
  _notify_arrangement_changed();
}

void Game::clear_arrangement(const EventPtr& ev) {
  if (!ev) return;
  ev->clear_arrangement();
  ev->arrange_confirmed = false;
  _notify_arrangement_changed();
}

// Tests the list given, not ev.assigned, so a proposal can be checked before it is stored. Action
// points are left to the callers. The first failure found is returned.
std::string Game::validate_assignment(const EventInstance& ev, const std::vector<PersonPtr>& list,
                                      const CardPtr& card, bool check_card) const {
  const Value& slots = ev.slots();
  const Value& def = ev.definition();
  if (list.size() != slots.size()) return "槽位数量不符";
  // Passing check_card as false waives only the missing card; a card that is given still has its
  // type tested at the end.
  if (check_card && !card && ev.card_required()) return "需要行动卡";
  for (size_t i = 0; i < list.size(); ++i) {
    for (size_t j = i + 1; j < list.size(); ++j) {
      if (list[i] && list[j] && list[i]->id == list[j]->id) return "同一角色不能占用两个槽位";
    }
  }
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    if (list[i]->fatigue >= _fatigue_hard(*list[i])) return _fatigue_reject_text(*list[i]);
    if (!list[i]->is_player && bool_of(slots[i], "require_player")) return PLAYER_ONLY_SLOT;
  }
  // Binding goes by position: the right persons in swapped slots are refused, as is an empty slot
  // or one beyond the bound ids.
  if (!ev.bound_ids.empty()) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (i >= ev.bound_ids.size() || !list[i] || list[i]->id != ev.bound_ids[i]) {
        return ACTORS_LOCKED;
      }
    }
  }
  // Occupation is tested over all slots before personality, so an arrangement that breaks both
  // reports the occupation.
  for (auto* lock_test : {&occupation_lock_error, &personality_lock_error}) {
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      std::string error = (*lock_test)(ev, static_cast<int>(i), *list[i]);
      if (!error.empty()) return error;
    }
  }
  const bool pair_filled = list.size() >= 2 && list[0] && list[1];
  if (pair_filled && _pair_require_straight(def) && list[0]->same_gender_as(*list[1])) {
    return NEED_MAN_AND_WOMAN;
  }
  if (pair_filled && bool_of(def, "is_confirm")) {
    for (const PersonPtr& p : {list[0], list[1]}) {
      if (p->personality != "专情") continue;
      PersonPtr lover = _confirmed_lover_of(p);
      // A confirmed lover inside the pair is no obstacle; only a third person is.
      if (lover && lover->id != list[0]->id && lover->id != list[1]->id) {
        return fill("专情的%s不会同时与多人确认关系", {p->display_name()});
      }
    }
  }
  for (const PersonPtr& locked : locked_actors_for(ev)) {
    // Unlike the binding test, this asks only for presence, in whichever slot.
    const bool present = std::any_of(list.begin(), list.end(), [&](const PersonPtr& p) {
      return p && p->id == locked->id;
    });
    if (!present) return "似乎不符合事件条件";
  }
  if (pair_filled) {
    std::string error = _pair_rule_error(list[0], list[1], dict_of(def, "pair_rules"));
    if (!error.empty()) return error;
  }
  if (card && !ev.accepts_card_type(card->card_type)) return "行动卡类型不符";
  return "";
}

ExecutionResult Game::execute_event(const EventPtr& ev, const std::vector<PersonPtr>& persons,
                                    const CardPtr& card) {
  auto refused = [](std::string text) {
    ExecutionResult r;
    r.ok = false;
    r.text = std::move(text);
    return r;
  };
  if (!ev) return refused(CANNOT_ARRANGE);
  // Every test comes before ev is touched, so a refusal leaves its arrangement as it was. The
  // persons parameter hides the roster member of the same name.
  std::string error = validate_assignment(*ev, persons, card, true);
  if (!error.empty()) return refused(error);
  if (ap < ev->ap_cost()) return refused("行动力不足");
  ev->assigned = persons;
  ev->assigned_card = card;
  return _execute_arranged(ev);
}

}  // namespace cupid
