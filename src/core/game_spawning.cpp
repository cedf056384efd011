/*
 * Picks the events that appear in the city each day and creates them. The daily pass filters the
 * definitions through _can_spawn, prefers those some pair can play, draws from a shuffled order,
 * then tops up for an empty map, card-free play, nights, expiring cards and confirmations. Every
 * spawn here goes through _spawn_instance, which binds persons, writes the slot locks and appends
 * to active_events. Each step reads active_events as the earlier ones left it, so their order
 * matters. DefList holds pointers to the config's definitions, which must stay in place while the
 * pass runs.
 */
#include <algorithm>

#include "core/game.h"
#include "core/safe_int.h"

namespace cupid {

namespace {

using DefList = std::vector<const Value*>;

const Value& default_boost_ids() {
  static const Value ids = Value::array({"pv_coffee", "pv_late", "pv_confirm"});
  return ids;
}

// A value that is not an array matches nothing, and entries that are not strings are skipped, not
// converted.
bool list_has_text(const Value& list, const std::string& text) {
  if (!list.is_array()) return false;
  for (const Value& v : list) {
    if (v.is_string() && v.get_ref<const std::string&>() == text) return true;
  }
  return false;
}

// The first record of a type in spawn_conditions, as its [a, b].
std::vector<std::string> first_pair_record(const Value& def, const char* type) {
  for (const Value& c : list_of(def, "spawn_conditions")) {
    if (text_of(c, "type") == type) return {text_of(c, "a"), text_of(c, "b")};
  }
  return {};
}

// Maps slot index to required text: the pair {x, y} gives 0 -> x and 1 -> y, and only 0 -> x when
// the definition has one slot. An empty pair, from a definition without such a record, locks
// nothing.
std::map<int, std::string> locks_from(const Value& def, const std::vector<std::string>& pair) {
  std::map<int, std::string> locks;
  if (pair.size() != 2) return locks;
  const int slots = static_cast<int>(list_of(def, "slots").size());
  for (int i = 0; i < 2 && i < slots; ++i) locks[i] = pair[i];
  return locks;
}

bool any_slot_has(const Value& def, const char* key) {
  for (const Value& slot : list_of(def, "slots")) {
    if (bool_of(slot, key)) return true;
  }
  return false;
}

}  // namespace

// --- Definition queries.

std::vector<std::string> Game::_def_occupation_pair(const Value& def) {
  return first_pair_record(def, "occupation_pair");
}

std::vector<std::string> Game::_def_personality_pair(const Value& def) {
  return first_pair_record(def, "personality_pair");
}

std::map<int, std::string> Game::_assign_occ_lock(const Value& def) {
  return locks_from(def, _def_occupation_pair(def));
}

std::map<int, std::string> Game::_assign_per_lock(const Value& def) {
  return locks_from(def, _def_personality_pair(def));
}

// The setting alone is not enough: a definition with neither an occupation nor a personality pair
// gives false.
bool Game::_pair_require_straight(const Value& def) const {
  return _straight_pairs_enabled() &&
         (!_def_occupation_pair(def).empty() || !_def_personality_pair(def).empty());
}

// "" means the slot has no lock, so callers need no separate lookup.
std::string Game::_slot_accepts_occupation(const EventInstance& ev, int slot) {
  auto it = ev.occ_lock.find(slot);
  return it == ev.occ_lock.end() ? "" : it->second;
}

std::string Game::_slot_accepts_personality(const EventInstance& ev, int slot) {
  auto it = ev.per_lock.find(slot);
  return it == ev.per_lock.end() ? "" : it->second;
}

// One listed type is enough, whether the definition requires the card or only accepts it. A
// setting that is not an array counts as an empty list, so nothing is boosted.
bool Game::_night_boosted(const Value& def) const {
  Value boost = cfg_.b("night_boost_card_types", Value::array({"纵情", "恨意"}));
  for (const Value& type : boost.is_array() ? boost : empty_array()) {
    if (_accepts_card_type(def, to_text(type))) return true;
  }
  return false;
}

bool Game::_accepts_card_type(const Value& def, const std::string& type) {
  return list_has_text(list_of(def, "required_card_types"), type) ||
         list_has_text(list_of(def, "optional_card_types"), type);
}

int Game::_active_count_of(const std::string& def_id) const {
  int n = 0;
  for (const auto& ev : active_events) n += ev->def_id() == def_id;
  return n;
}

// All required ids must be completed; an empty list passes.
bool Game::_prereq_met(const Value& def) const {
  for (const Value& id : list_of(def, "requires_events")) {
    if (!completed_defs.contains(to_text(id))) return false;
  }
  return true;
}

bool Game::has_rel_flag(const std::string& a, const std::string& b,
                        const std::string& flag) const {
  auto it = _rel_flags.find(_pkey(a, b));
  return it != _rel_flags.end() && bool_of(it->second, flag);
}

// --- Who can play.

// The pair tests of a definition (where it has them) and its pair rules, for one pair.
bool Game::_pair_can_play(const PersonPtr& a, const PersonPtr& b, const Value& def) const {
  const bool straight = _pair_require_straight(def);
  const auto occupation = _def_occupation_pair(def);
  if (!occupation.empty() && !_pair_has_occupation(a, b, occupation[0], occupation[1], straight)) {
    return false;
  }
  const auto personality = _def_personality_pair(def);
  if (!personality.empty() &&
      !_pair_has_personality(a, b, personality[0], personality[1], straight)) {
    return false;
  }
  // The rule check answers with an error text, so empty means the pair is allowed.
  return _pair_rule_error(a, b, dict_of(def, "pair_rules")).empty();
}

// Whether any two of the present persons could play the event. A definition with no pair rules and
// no occupation or personality pair passes at once, even with nobody to cast.
bool Game::_has_playable_pair(const Value& def) const {
  if (dict_of(def, "pair_rules").empty() && _def_occupation_pair(def).empty() &&
      _def_personality_pair(def).empty()) {
    return true;
  }
  const bool player_must = any_slot_has(def, "require_player");
  // A slot that requires the player also allows them. With neither key on any slot the player is
  // left out of the candidates.
  const bool player_may = player_must || any_slot_has(def, "allow_player");
  std::vector<PersonPtr> candidates;
  for (const auto& p : persons) {
    if (!p->is_player || player_may) candidates.push_back(p);
  }
  for (size_t i = 0; i < candidates.size(); ++i) {
    // Starting at i + 1 tests each pair once, with the person earlier in the list as a.
    for (size_t j = i + 1; j < candidates.size(); ++j) {
      const PersonPtr& a = candidates[i];
      const PersonPtr& b = candidates[j];
      if (player_must && !a->is_player && !b->is_player) continue;
      if (_pair_can_play(a, b, def)) return true;
    }
  }
  return false;
}

// Unlike _has_playable_pair, this has no shortcut for definitions without rules and ignores the
// slots' player keys: the player is always a candidate, and fewer than two persons give false.
bool Game::_loop_pair_ok(const Value& def) const {
  for (size_t i = 0; i < persons.size(); ++i) {
    for (size_t j = i + 1; j < persons.size(); ++j) {
      if (_pair_can_play(persons[i], persons[j], def)) return true;
    }
  }
  return false;
}

// --- Eligibility.

namespace {

// Both ends are included. A missing end falls back to 1 or 999, so a window of [3] runs from day 3
// to day 999.
bool in_window(const Value& def, int day) {
  const Value& window = list_of(def, "window");
  const int first = window.size() > 0 ? to_int(window[0], 1) : 1;
  const int last = window.size() > 1 ? to_int(window[1], 999) : 999;
  return day >= first && day <= last;
}

}  // namespace

// relax lifts only the limit on active copies, the loop pair test and the cooldown. Window, night,
// prerequisites and spawn conditions hold in either case.
bool Game::_can_spawn(const Value& def, bool relax) const {
  if (!in_window(def, day)) return false;
  if (bool_of(def, "night_only") && !is_night(day)) return false;
  const std::string id = text_of(def, "id");
  if (!relax) {
    const bool loop = bool_of(def, "loop");
    // A loop event may have one live copy; other events share the configured limit.
    const int cap = loop ? 1 : cfg_.b_int("max_same_def_active", 2);
    if (_active_count_of(id) >= cap) return false;
    if (loop && !_loop_pair_ok(def)) return false;
    auto cooldown = _def_cooldown.find(id);
    // The stored day is the first one on which the event may return, so only a later day than
    // today blocks it.
    if (cooldown != _def_cooldown.end() && cooldown->second > day) return false;
  }
  if (!_prereq_met(def)) return false;
  return _check_conditions(list_of(def, "spawn_conditions"));
}

// With a length of 2 set on day 3 the entry is 5: day 4 is blocked and day 5 is free. add_days
// stops at INT_MAX, so a huge length cannot wrap to a past day and lift the block.
void Game::_mark_def_cooldown(const std::string& def_id) {
  const bool loop = bool_of(cfg_.get_event_def(def_id), "loop");
  const int length = loop ? cfg_.b_int("event_loop_cooldown_days", 1)
                          : cfg_.b_int("event_respawn_cooldown_days", 2);
  // Zero or less means no cooldown, and also clears an entry left from before.
  if (length <= 0) {
    _def_cooldown.erase(def_id);
  } else {
    _def_cooldown[def_id] = add_days(day, length);
  }
}

// The persons who completed the required events, each listed once, in the order of
// requires_events. Ids that no longer lead to a person are dropped, and without the lock key the
// list is empty.
std::vector<PersonPtr> Game::locked_actors_for(const EventInstance& ev) const {
  std::vector<PersonPtr> out;
  if (!bool_of(ev.definition(), "lock_actors_from_required")) return out;
  for (const Value& req : list_of(ev.definition(), "requires_events")) {
    auto done = completed_defs.find(to_text(req));
    if (done == completed_defs.end()) continue;
    for (const std::string& id : done->second) {
      PersonPtr p = person_by_id(id);
      if (p && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
  }
  return out;
}

// --- Creating instances.

std::vector<PersonPtr> Game::_pick_pair_between(double low, double high) {
  std::vector<PersonPair> found;
  const std::vector<PersonPtr> town = citizens();
  for (size_t i = 0; i < town.size(); ++i) {
    for (size_t j = i + 1; j < town.size(); ++j) {
      const double mean = _mean_aff(town[i]->id, town[j]->id);
      if (mean >= low && mean <= high) found.emplace_back(town[i], town[j]);
    }
  }
  // Must come before the draw, whose upper bound would be -1 for an empty list.
  if (found.empty()) return {};
  const PersonPair& pick = found[rng.randi_range(0, static_cast<int>(found.size()) - 1)];
  return {pick.first, pick.second};
}

// Turns a bind_pair mode into persons. An empty result means that nobody fits or the mode is
// unknown, and _spawn_instance then creates nothing.
std::vector<PersonPtr> Game::_find_bound_pair(const std::string& mode) {
  if (mode == "lovers") return _find_lover_pair();
  // Both ends count and the two ranges overlap: a mean of 28 fits mid_aff as well as low_aff.
  if (mode == "mid_aff") return _pick_pair_between(25, 64);
  if (mode == "low_aff") return _pick_pair_between(0, 30);
  if (mode == "jealous") {
    PersonPtr most;
    for (const auto& p : persons) {
      // The strict comparison keeps the earlier person on a tie.
      if (!most || p->possessiveness > most->possessiveness) most = p;
    }
    if (!most || most->possessiveness < cfg_.b_int("possessiveness.jealous", 60)) return {};
    PersonPtr partner = lover_of(most);
    if (!partner) {
      // Without a lover, the partner is whoever has the highest affection summed over both
      // directions: 45 + 30 beats 40 + 30. Starting at -1 lets a sum of 0 qualify.
      int best = -1;
      for (const auto& q : persons) {
        if (q == most) continue;
        const int sum = get_aff(most->id, q->id) + get_aff(q->id, most->id);
        if (sum > best) {
          best = sum;
          partner = q;
        }
      }
    }
    if (!partner) return {};
    return {most, partner};
  }
  if (mode == "flirt_pair") {
    // The first citizen with a lover and at least one other close person is taken; only the choice
    // among the close ones is random. The lover is not part of the result.
    for (const auto& p : citizens()) {
      if (p->personality != "多情") continue;
      PersonPtr lover = lover_of(p);
      if (!lover) continue;
      std::vector<PersonPtr> close;
      for (const auto& q : persons) {
        if (q != p && q != lover && _mean_aff(p->id, q->id) >= 40) close.push_back(q);
      }
      if (!close.empty()) return {p, close[rng.randi_range(0, static_cast<int>(close.size()) - 1)]};
    }
    return {};
  }
  if (mode == "affair_trio") {
    // First choice: a pair flagged "出轨" plus the lover of either one. If the two have no lover
    // outside the pair, the search moves on to the next pair.
    for (size_t i = 0; i < persons.size(); ++i) {
      for (size_t j = i + 1; j < persons.size(); ++j) {
        const PersonPtr& x = persons[i];
        const PersonPtr& y = persons[j];
        if (!has_rel_flag(x->id, y->id, "出轨")) continue;
        const PersonPtr lx = lover_of(x);
        const PersonPtr ly = lover_of(y);
        for (const auto& z : persons) {
          if (z != x && z != y && (z == lx || z == ly)) return {x, y, z};
        }
      }
    }
    // Otherwise, the first person with two or more "恋人" labels, together with the first two of
    // those lovers in list order.
    for (const auto& p : persons) {
      std::vector<PersonPtr> lovers;
      for (const auto& q : persons) {
        if (q != p && pair_label(p->id, q->id) == "恋人") lovers.push_back(q);
      }
      if (lovers.size() >= 2) return {p, lovers[0], lovers[1]};
    }
    return {};
  }
  return {};
}

// A forced_deadline above 0 replaces the deadline set at creation, counted from today: 1 on day 5
// gives day 6. Returns nullptr when bind_pair finds nobody, before the sequence number or
// active_events change, so callers must check the result if they rely on a spawn.
EventPtr Game::_spawn_instance(const Value& def, int forced_deadline) {
  const std::string mode = text_of(def, "bind_pair");
  std::vector<PersonPtr> bound;
  if (!mode.empty()) {
    bound = _find_bound_pair(mode);
    if (bound.empty()) return nullptr;
  }
  // Raised before use, so a counter at 7 gives this instance 8.
  saturating_increment(_inst_seq);
  EventPtr ev = EventInstance::create(def, day, _inst_seq);
  if (forced_deadline > 0) ev->deadline_day = add_days(day, forced_deadline);
  for (const auto& p : bound) ev->bound_ids.push_back(p->id);
  ev->occ_lock = _assign_occ_lock(def);
  ev->per_lock = _assign_per_lock(def);
  active_events.push_back(ev);
  return ev;
}

// --- Confirmation events.

bool Game::_confirm_pair_ok(const PersonPtr& a, const PersonPtr& b, const Value& rules) const {
  if (!_pair_rule_error(a, b, rules).empty()) return false;
  for (const PersonPtr& p : {a, b}) {
    // A "专情" person with a confirmed lover may only be paired with that lover; a lover outside the
    // pair rules it out.
    if (p->personality != "专情") continue;
    PersonPtr lover = _confirmed_lover_of(p);
    if (lover && lover != a && lover != b) return false;
  }
  return true;
}

// Whether some pair could confirm right now, judged on current affection, player slots, pair rules
// and locked actors.
bool Game::_confirm_ready(const Value& def) const {
  const Value& rules = dict_of(def, "pair_rules");
  // The stricter of the two limits counts: a rule of 40 against a threshold of 55 needs 55, a rule
  // of 70 needs 70.
  const int need = std::max(int_of(rules, "min_aff_each", 0),
                            cfg_.b_int("relation_thresholds.lover", 55));
  const bool player_must = any_slot_has(def, "require_player");
  std::vector<std::string> locked;
  if (bool_of(def, "lock_actors_from_required")) {
    for (const Value& req : list_of(def, "requires_events")) {
      auto done = completed_defs.find(to_text(req));
      if (done == completed_defs.end()) continue;
      for (const auto& id : done->second) {
        if (std::find(locked.begin(), locked.end(), id) == locked.end()) locked.push_back(id);
      }
    }
  }
  for (size_t i = 0; i < persons.size(); ++i) {
    for (size_t j = i + 1; j < persons.size(); ++j) {
      const PersonPtr& a = persons[i];
      const PersonPtr& b = persons[j];
      // Both directions must reach the limit; 80 one way and 50 the other fails a need of 55.
      if (get_aff(a->id, b->id) < need || get_aff(b->id, a->id) < need) continue;
      if (player_must && !a->is_player && !b->is_player) continue;
      if (!_confirm_pair_ok(a, b, rules)) continue;
      // Every locked id must be in the pair, so three different ids fit no pair, while an empty
      // list accepts any.
      const bool holds_locked = std::all_of(locked.begin(), locked.end(), [&](const auto& id) {
        return id == a->id || id == b->id;
      });
      if (holds_locked) return true;
    }
  }
  return false;
}

// Spawns at most one confirmation, and none when an active one already has a ready pair. It does
// not go through _can_spawn, so cooldown and spawn_conditions play no part, and max_active_events
// is not consulted.
void Game::_spawn_confirm_guarantee() {
  for (const auto& ev : active_events) {
    if (bool_of(ev->definition(), "is_confirm") && _confirm_ready(ev->definition())) return;
  }
  const Value* best = nullptr;
  for (const Value& def : cfg_.get_all_event_defs()) {
    if (!bool_of(def, "is_confirm")) continue;
    if (bool_of(def, "night_only") && !is_night(day)) continue;
    if (!in_window(def, day) || !_prereq_met(def)) continue;
    if (_active_count_of(text_of(def, "id")) > 0 || !_confirm_ready(def)) continue;
    // The definition with the most required events wins; on a tie the earlier one stays.
    if (!best || list_of(def, "requires_events").size() > list_of(*best, "requires_events").size()) {
      best = &def;
    }
  }
  if (best) _spawn_instance(*best);
}

// --- The daily pass.

void Game::_spawn_events() {
  const int max_active = cfg_.b_int("max_active_events", 5);
  const int desired = cfg_.b_int("desired_events_per_day", 4);
  const int min_count = cfg_.b_int("min_events_per_day", 2);
  Value boost_ids = cfg_.b("pv_chain_boost_ids", default_boost_ids());
  if (!boost_ids.is_array()) boost_ids = Value::array();
  const bool night = is_night(day);

  // 1-2. Eligible definitions, narrowed to the playable ones when there are enough of them.
  DefList eligible, playable;
  for (const Value& def : cfg_.get_all_event_defs()) {
    if (!def.is_object() || !_can_spawn(def)) continue;
    eligible.push_back(&def);
    if (_has_playable_pair(def)) playable.push_back(&def);
  }
  // Narrows only if enough remain: with a minimum of 2 and five eligible, one playable keeps all
  // five, two playable leave those two. The inner max stops a negative minimum from becoming a
  // huge size_t.
  if (cfg_.b_bool("spawn_only_playable", true) &&
      playable.size() >= std::min<size_t>(std::max(min_count, 0), eligible.size())) {
    eligible = playable;
  }

  // 3-4. The player's own chain gets extra entries; then a random draw order.
  const int multiplier = cfg_.b_int("pv_chain_boost_multiplier", 1);
  if (multiplier > 1) {
    // Fixed before the loop so that the added entries are not boosted in turn. A multiplier of 3
    // adds two entries, three in all.
    const size_t base = eligible.size();
    for (size_t i = 0; i < base; ++i) {
      const Value& def = *eligible[i];
      if (list_has_text(boost_ids, text_of(def, "id")) && _prereq_met(def)) {
        for (int k = 1; k < multiplier; ++k) eligible.push_back(&def);
      }
    }
  }
  // Kept for the whole pass: later steps choose from this list, so the boosted duplicates still
  // weigh there.
  DefList order = eligible;
  shuffle_with(order, *shuffle_rng);

  // 5. The draw.
  const double night_mult = cfg_.b_real("night_boost_multiplier", 2.5);
  int count = 0;
  for (const Value* def : order) {
    // Events left from earlier days count toward max_active, so four active with a limit of 5
    // leave room for one draw, whatever desired says.
    if (static_cast<int>(active_events.size()) >= max_active || count >= desired) break;
    const std::string id = text_of(*def, "id");
    // The extra entries raise the odds of being drawn early, not the number of copies.
    if (list_has_text(boost_ids, id) && _active_count_of(id) > 0) continue;
    double chance = real_of(*def, "spawn_chance", 0.65);
    // Held at 1, since 0.65 x 2.5 would be 1.625.
    if (night && _night_boosted(*def)) chance = std::min(1.0, chance * night_mult);
    // Until min_count is reached the chance is ignored, and no random number is used up.
    if (count < min_count || rng.randf() <= chance) {
      _spawn_instance(*def);
      ++count;
    }
  }

  // 6. Never an empty map when something could spawn.
  if (active_events.empty() && !order.empty()) _spawn_instance(*order.front());

  // 7. Something to do without a card.
  const bool card_free_live = std::any_of(active_events.begin(), active_events.end(),
                                          [](const EventPtr& ev) { return !ev->card_required(); });
  if (!card_free_live) {
    DefList card_free;
    for (const Value* def : order) {
      if (list_of(*def, "required_card_types").empty()) card_free.push_back(def);
    }
    const size_t tries = card_free.size();
    // Each turn removes its pick, so every entry is tried at most once and the loop ends.
    // max_active is not checked here.
    for (size_t t = 0; t < tries && !card_free.empty(); ++t) {
      const int i = rng.randi_range(0, static_cast<int>(card_free.size()) - 1);
      const Value* pick = card_free[i];
      card_free.erase(card_free.begin() + i);
      // Asked again because the draw above may have used up the limit on active copies.
      if (!_can_spawn(*pick)) continue;
      if (_spawn_instance(*pick)) break;
    }
  }

  // 8. Nights bring passion and resentment.
  if (night) {
    int boosted = 0;
    for (const auto& ev : active_events) boosted += _night_boosted(ev->definition());
    const int quota = cfg_.b_int("night_boost_min_events", 1);
    // Each turn must spawn or leave the loop, so it cannot spin. _can_spawn limits the copies, and
    // the forced deadline of 1 ends these events tomorrow.
    while (boosted < quota) {
      DefList fresh = order;
      shuffle_with(fresh, *shuffle_rng);
      const Value* pick = nullptr;
      for (const Value* def : fresh) {
        if (_night_boosted(*def) && _can_spawn(*def)) {
          pick = def;
          break;
        }
      }
      if (!pick || !_spawn_instance(*pick, 1)) break;
      ++boosted;
    }
  }

  // 9. A card expiring today must have somewhere to go.
  for (const std::string& type : _expiring_card_types_today()) {
    // An active event serves the card only if it takes the type and some pair can play it.
    const bool served = std::any_of(active_events.begin(), active_events.end(), [&](const EventPtr& ev) {
      return _accepts_card_type(ev->definition(), type) && _has_playable_pair(ev->definition());
    });
    if (served) continue;
    DefList fresh = order;
    shuffle_with(fresh, *shuffle_rng);
    // Each pair is {relax, need_playable}. The playable pair is given up before the copy limit and
    // cooldown are; the last pass drops both.
    const std::pair<bool, bool> passes[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    bool spawned = false;
    for (const auto& [relax, need_playable] : passes) {
      for (const Value* def : fresh) {
        if (!_accepts_card_type(*def, type) || !_can_spawn(*def, relax)) continue;
        if (need_playable && !_has_playable_pair(*def)) continue;
        spawned = _spawn_instance(*def) != nullptr;
        break;  // the first entry that qualifies is the pass's one try
      }
      if (spawned) break;
    }
  }

  // 10. A ready pair can always be confirmed.
  _spawn_confirm_guarantee();
}

}  // namespace cupid
