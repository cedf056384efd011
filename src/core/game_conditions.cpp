/*
 * Judges condition lists from content data against the current game state. A list is an AND:
 * _check_conditions asks whether the game as a whole meets every entry, while
 * _pair_meets_conditions asks it about two given persons. The pair form answers the pair-like
 * types itself and hands the rest to _check_condition, so one list can mix both kinds.
 * _cp_matching_pairs runs the pair form over the citizens and collects the pairs that pass.
 */
#include "core/game.h"
#include "platform/dev_log.h"
#include "platform/text_format.h"

namespace cupid {

namespace {

constexpr const char* LOVERS = "恋人";

}  // namespace

// A missing or null setting counts as true, so personality and occupation pairs leave out
// same-gender couples unless the balance says otherwise. The other condition types do not consult
// it.
bool Game::_straight_pairs_enabled() const { return cfg_.b_bool("pair_require_straight", true); }

namespace {

// The pair test shared by personalities and occupations.
bool pair_has(const std::string& va, const std::string& vb, bool same_gender,
              const std::string& pa, const std::string& pb, bool straight) {
  // With two empty names the comparisons below would match any two persons whose trait is empty.
  if (pa.empty()) return false;
  if (straight && same_gender) return false;
  if (pa == pb) return va == pa && vb == pa;
  // Order does not matter: for pa "A" and pb "B", a person with B beside one with A matches
  // through the second half.
  return (va == pa && vb == pb) || (va == pb && vb == pa);
}

}  // namespace

bool Game::_pair_has_personality(const PersonPtr& a, const PersonPtr& b, const std::string& pa,
                                 const std::string& pb, bool straight) const {
  if (!a || !b) return false;
  return pair_has(a->personality, b->personality, a->same_gender_as(*b), pa, pb, straight);
}

bool Game::_pair_has_occupation(const PersonPtr& a, const PersonPtr& b, const std::string& pa,
                                const std::string& pb, bool straight) const {
  if (!a || !b) return false;
  return pair_has(a->occupation, b->occupation, a->same_gender_as(*b), pa, pb, straight);
}

// Searches all of `persons`, whereas _exists_pair_with_aff searches only citizens().
bool Game::_exists_personality_pair(const std::string& pa, const std::string& pb,
                                    bool straight) const {
  for (size_t i = 0; i < persons.size(); ++i) {
    // Starting at i + 1 visits each couple once and never pairs a person with themselves; that is
    // enough because pair_has accepts the traits in either order.
    for (size_t j = i + 1; j < persons.size(); ++j) {
      if (_pair_has_personality(persons[i], persons[j], pa, pb, straight)) return true;
    }
  }
  return false;
}

bool Game::_exists_occupation_pair(const std::string& pa, const std::string& pb,
                                   bool straight) const {
  for (size_t i = 0; i < persons.size(); ++i) {
    for (size_t j = i + 1; j < persons.size(); ++j) {
      if (_pair_has_occupation(persons[i], persons[j], pa, pb, straight)) return true;
    }
  }
  return false;
}

// Two modes. With both_directions each side must reach low and high is ignored: 80 one way and 60
// back fail a low of 65. Otherwise _mean_aff must lie within low..high, both ends included.
bool Game::_exists_pair_with_aff(int low, int high, bool both_directions) const {
  const std::vector<PersonPtr> town = citizens();
  for (size_t i = 0; i < town.size(); ++i) {
    for (size_t j = i + 1; j < town.size(); ++j) {
      const std::string& a = town[i]->id;
      const std::string& b = town[j]->id;
      if (both_directions) {
        if (get_aff(a, b) >= low && get_aff(b, a) >= low) return true;
      } else {
        const double mean = _mean_aff(a, b);
        if (mean >= low && mean <= high) return true;
      }
    }
  }
  return false;
}

// A value that is not a list sets no condition and passes, as does an empty list. Checking stops
// at the first entry that fails.
bool Game::_check_conditions(const Value& conditions) const {
  if (!conditions.is_array()) return true;
  for (const Value& c : conditions) {
    if (!_check_condition(c)) return false;
  }
  return true;
}

// An unknown type is logged and counts as not met, so a misspelt entry blocks its whole list
// instead of being ignored.
bool Game::_check_condition(const Value& c) const {
  const std::string type = text_of(c, "type");
  // Each type passes its own default for a missing "value", such as 60 for any_possess_above and
  // 25 for player_aff_any_min.
  auto value = [&c](int fallback) { return int_of(c, "value", fallback); };

  if (type == "min_citizens") return static_cast<int>(citizens().size()) >= value(0);
  if (type == "lovers_exist") return any_lovers_exist();
  if (type == "any_possess_above") {
    const int v = value(60);
    for (const auto& p : persons) {
      // Strictly above: with the default of 60, a person at 60 does not count and one at 61 does.
      if (p->possessiveness > v) return true;
    }
    return false;
  }
  if (type == "player_aff_any_min") {
    if (!player) return false;
    const int v = value(25);
    for (const auto& t : citizens()) {
      // One direction is enough here, unlike pair_aff_each_min, which needs both.
      if (get_aff(player->id, t->id) >= v || get_aff(t->id, player->id) >= v) return true;
    }
    return false;
  }
  if (type == "clues_min") return static_cast<int>(clues.size()) >= value(1);
  if (type == "love_min") return love >= value(0);
  if (type == "hate_min") return hate >= value(0);
  // Each score can reach 2147483647 (see _bump_score), so the sum needs 64 bits.
  if (type == "love_hate_sum_min") return static_cast<long long>(love) + hate >= value(0);
  if (type == "pair_aff_between") {
    return _exists_pair_with_aff(int_of(c, "min", 0), int_of(c, "max", 100), false);
  }
  if (type == "pair_aff_each_min") return _exists_pair_with_aff(value(65), 100, true);
  // The OR of the condition language; an empty list fails. Entries go back through
  // _check_condition, so pair types nested here look at everyone, even when the outer call came
  // from _pair_meets_conditions.
  if (type == "any_of") {
    for (const Value& inner : list_of(c, "conditions")) {
      if (_check_condition(inner)) return true;
    }
    return false;
  }
  // Tests that the key is there, not what it holds.
  if (type == "flag_global") return behavior_flags.contains(text_of(c, "name"));
  if (type == "multi_lover_exists") {
    for (const auto& p : persons) {
      int lovers = 0;
      for (const auto& q : persons) {
        if (q != p && pair_label(p->id, q->id) == LOVERS) ++lovers;
      }
      if (lovers >= 2) return true;
    }
    return false;
  }
  if (type == "flirt_affair_exists") {
    for (const auto& t : citizens()) {
      // Needs no recorded affair: a 多情 citizen with a lover and a mean of at least 40 with some
      // third person is enough.
      if (t->personality != "多情") continue;
      PersonPtr lover = lover_of(t);
      if (!lover) continue;
      for (const auto& r : persons) {
        if (r != t && r != lover && _mean_aff(t->id, r->id) >= 40) return true;
      }
    }
    return false;
  }
  if (type == "affair_flag_exists") {
    for (const auto& [key, flags] : _rel_flags) {
      // Reads the stored value, and the pair it belongs to does not matter.
      if (bool_of(flags, "出轨")) return true;
    }
    return false;
  }
  if (type == "personality_pair") {
    return _exists_personality_pair(text_of(c, "a"), text_of(c, "b"), _straight_pairs_enabled());
  }
  if (type == "occupation_pair") {
    return _exists_occupation_pair(text_of(c, "a"), text_of(c, "b"), _straight_pairs_enabled());
  }
  devlog::warning(fill("未知的事件生成条件类型：%s", {type}));
  return false;
}

// Here lovers_exist, the trait pairs, pair_aff_between and any_possess_above concern these two
// persons only, so a couple elsewhere in town cannot satisfy them. Missing persons fail before the
// list is looked at.
bool Game::_pair_meets_conditions(const PersonPtr& a, const PersonPtr& b,
                                  const Value& conditions) const {
  if (!a || !b) return false;
  if (!conditions.is_array()) return true;
  for (const Value& c : conditions) {
    const std::string type = text_of(c, "type");
    bool holds;
    if (type == "lovers_exist") {
      holds = pair_label(a->id, b->id) == LOVERS;
    } else if (type == "both_no_lover") {
      // Exists for pairs only; _check_condition would treat this type as unknown.
      holds = !lover_of(a) && !lover_of(b);
    } else if (type == "personality_pair") {
      holds = _pair_has_personality(a, b, text_of(c, "a"), text_of(c, "b"),
                                    _straight_pairs_enabled());
    } else if (type == "occupation_pair") {
      holds = _pair_has_occupation(a, b, text_of(c, "a"), text_of(c, "b"),
                                   _straight_pairs_enabled());
    } else if (type == "pair_aff_between") {
      const double mean = _mean_aff(a->id, b->id);
      holds = mean >= int_of(c, "min", 0) && mean <= int_of(c, "max", 100);
    } else if (type == "any_possess_above") {
      const int v = int_of(c, "value", 60);
      // One of the two above the limit is enough.
      holds = a->possessiveness > v || b->possessiveness > v;
    } else {
      // The remaining types give the same answer for every pair: min_citizens, for example, lets
      // all pairs through or none.
      holds = _check_condition(c);
    }
    if (!holds) return false;
  }
  return true;
}

// Returns each couple once, in the order of citizens(). Without a condition list every couple is
// returned.
std::vector<PersonPair> Game::_cp_matching_pairs(const Value& conditions) const {
  std::vector<PersonPair> out;
  const std::vector<PersonPtr> town = citizens();
  for (size_t i = 0; i < town.size(); ++i) {
    for (size_t j = i + 1; j < town.size(); ++j) {
      if (_pair_meets_conditions(town[i], town[j], conditions)) out.emplace_back(town[i], town[j]);
    }
  }
  return out;
}

}  // namespace cupid
