/*
 * Applies effects from content data to the game state and notes their outcome in an
 * ExecutionResult. _apply_effect picks the branch by type and turns references such as "s0" into
 * participants through _resolve_ref; a reference that finds nobody makes the effect skip that
 * person or do nothing. The two affair effects have methods of their own, which change labels,
 * flags, affection and scores together. Love and hate change here only through _bump_score, which
 * keeps them in range.
 */
#include <algorithm>

#include "core/effect_types.h"
#include "core/event_instance.h"
#include "core/game.h"
#include "core/safe_int.h"
#include "platform/text_format.h"

namespace cupid {

// Adds in 64 bits and then clamps, so a score neither wraps nor goes below zero: 3 with a delta of
// -5 gives 0.
void Game::_bump_score(int& score, int delta) {
  const long long next = static_cast<long long>(score) + delta;
  score = static_cast<int>(std::clamp<long long>(next, 0, 2147483647));
}

// "player" gives the player, and "s" with a number gives that participant: "s1" is persons[1].
// Malformed or out-of-range references give null, and a slot may itself be empty, so callers must
// check. The parameter hides the member of the same name; slots count the event's participants,
// not the roster.
PersonPtr Game::_resolve_ref(const std::string& ref, const std::vector<PersonPtr>& persons) const {
  if (ref == "player") return player;
  if (ref.size() < 2 || ref[0] != 's') return nullptr;
  int slot = 0;
  for (size_t i = 1; i < ref.size(); ++i) {
    // Stopping once slot is above 1000 keeps the next step at 10009 or less, so a long row of
    // digits cannot overflow.
    if (ref[i] < '0' || ref[i] > '9' || slot > 1000) return nullptr;
    slot = slot * 10 + (ref[i] - '0');
  }
  return slot < static_cast<int>(persons.size()) ? persons[slot] : nullptr;
}

bool Game::_assigned_has_player(const std::vector<PersonPtr>& persons) const {
  return std::any_of(persons.begin(), persons.end(),
                     [](const PersonPtr& p) { return p && p->id == "player"; });
}

void Game::_apply_effect(const Value& effect, const EventInstance* ev,
                         const std::vector<PersonPtr>& persons, const CardPtr& card,
                         ExecutionResult& result) {
  const std::string type = text_of(effect, "type");
  const int value = int_of(effect, "value", 0);
  auto ref = [&](const char* key, const char* fallback) {
    return _resolve_ref(text_of(effect, key, fallback), persons);
  };

  if (type == "CHANGE_AFFECTION") {
    PersonPtr from = ref("from", "s0");
    PersonPtr to = ref("to", "s1");
    // Changes one direction only; the feeling of `to` for `from` stays as it is.
    if (from && to) change_aff(from->id, to->id, value);
  } else if (type == "CHANGE_AFFECTION_EACH") {
    // Goes through ordered pairs, so both directions change: three participants give six changes.
    for (size_t i = 0; i < persons.size(); ++i) {
      for (size_t j = 0; j < persons.size(); ++j) {
        if (i != j && persons[i] && persons[j]) change_aff(persons[i]->id, persons[j]->id, value);
      }
    }
  } else if (type == "CHANGE_LOVE") {
    // The scaled amount goes to both the score and the result, so the two agree. Hate is not
    // scaled.
    const int scaled = _scale_love_gain(value);
    _bump_score(love, scaled);
    result.love = saturating_add(result.love, scaled);
  } else if (type == "CHANGE_HATE") {
    _bump_score(hate, value);
    result.hate = saturating_add(result.hate, value);
  } else if (type == "CHANGE_POSSESSIVENESS") {
    std::vector<PersonPtr> targets;
    if (text_of(effect, "who", "s0") == "all") {
      // "all" means the participants of this event, not everyone in town.
      targets = persons;
    } else {
      targets.push_back(ref("who", "s0"));
    }
    for (const auto& p : targets) {
      // The sum saturates before the clamp, so even a huge value ends within 0..100: 95 plus 10
      // gives 100.
      if (p) p->possessiveness = std::clamp(saturating_add(p->possessiveness, value), 0, 100);
    }
  } else if (type == "SET_RELATIONSHIP") {
    PersonPtr a = ref("a", "s0");
    PersonPtr b = ref("b", "s1");
    if (!a || !b) return;
    const std::string label = text_of(effect, "label", "暧昧");
    const bool confirmed = bool_of(effect, "confirmed");
    set_label(a->id, b->id, label, confirmed);
    // Only a confirmed 恋人 label goes on to _try_devoted_clamp, once for each side; the default
    // label 暧昧 does not.
    if (label == "恋人" && confirmed) {
      _try_devoted_clamp(a);
      _try_devoted_clamp(b);
    }
  } else if (type == "ADD_REL_FLAG") {
    PersonPtr a = ref("a", "s0");
    PersonPtr b = ref("b", "s1");
    if (a && b) rel_flags(a->id, b->id)[text_of(effect, "flag")] = true;
  } else if (type == "ADD_CHARACTER_FLAG") {
    if (PersonPtr who = ref("who", "s0")) who->flags[text_of(effect, "flag")] = true;
  } else if (type == "ADD_GLOBAL_FLAG") {
    // With require_player the flag is set only when the player took part.
    if (bool_of(effect, "require_player") && !_assigned_has_player(persons)) return;
    behavior_flags[text_of(effect, "flag")] = true;
  } else if (type == "UNLOCK_CLUE") {
    unlock_clue(text_of(effect, "clue"), format_text(text_of(effect, "text"), persons));
  } else if (type == "BETRAY_CHECK") {
    _apply_betray_check(persons, result);
  } else if (type == "EXPOSE_AFFAIR") {
    _apply_expose(persons, result);
  } else if (type == "SPAWN_EVENT") {
    const Value& def = cfg_.get_event_def(text_of(effect, "event"));
    // An unknown event id gives an empty dictionary, and then nothing is spawned.
    if (!def.empty()) _spawn_instance(def);
  } else if (type == "ADD_LOG") {
    _log(format_text(text_of(effect, "text"), persons));
  } else {
    warn_unknown_effect(ev != nullptr ? ev->def_id() : std::string(), type);
  }
}

// Looks for participants whose lover is not taking part. Each one found costs the full penalty, so
// two of them add 10 hate, not 5. The affection loss runs from the lover to the participant, not
// back.
void Game::_apply_betray_check(const std::vector<PersonPtr>& persons, ExecutionResult& result) {
  for (const auto& p : persons) {
    if (!p) continue;
    PersonPtr lover = lover_of(p);
    if (!lover) continue;
    const bool present = std::any_of(persons.begin(), persons.end(),
                                     [&](const PersonPtr& q) { return q && q->id == lover->id; });
    if (present) continue;
    saturating_increment(_betray_count);
    behavior_flags["third_party_hurt"] = true;
    change_aff(lover->id, p->id, -12);
    lover->possessiveness = std::clamp(saturating_add(lover->possessiveness, 10), 0, 100);
    const int loss = cfg_.b_int("breakup.betray_love_loss", 5);
    _bump_score(hate, 5);
    // Negates by saturating subtraction, since a plain minus would overflow for the smallest int.
    _bump_score(love, saturating_sub(0, loss));
    result.love = saturating_sub(result.love, loss);
    result.hate = saturating_add(result.hate, 5);
    // The -12, +10 and +5 are written out in this text and must be changed together with the
    // values above.
    const std::string line =
        fill("%s 发现了 %s 的越界，心碎了。（%s 对其好感 -12，占有欲 +10，怨力 +5）",
             {lover->display_name(), p->display_name(), lover->display_name()});
    result.lines.push_back(line);
    _log("第三方后果：" + line);
  }
}

// Finds the pair to break up in two steps: first two participants whose relationship carries 出轨,
// then a participant with at least two lovers. If neither exists, a line is added to the result
// and the game state stays unchanged.
void Game::_apply_expose(const std::vector<PersonPtr>& persons, ExecutionResult& result) {
  PersonPtr x, y;
  // The break below leaves only the inner loop; the test of x ends the outer one, so the first
  // pair found is kept.
  for (size_t i = 0; i < persons.size() && !x; ++i) {
    for (size_t j = i + 1; j < persons.size(); ++j) {
      if (persons[i] && persons[j] && has_rel_flag(persons[i]->id, persons[j]->id, "出轨")) {
        x = persons[i];
        y = persons[j];
        break;
      }
    }
  }
  if (!x) {
    for (const auto& p : persons) {
      if (!p) continue;
      std::vector<PersonPtr> lovers;
      // this-> matters: the plain name is the participant list, and a lover who is not taking part
      // would be overlooked.
      for (const auto& q : this->persons) {
        if (q != p && pair_label(p->id, q->id) == "恋人") lovers.push_back(q);
      }
      if (lovers.size() >= 2) {
        x = p;
        // Takes the first lover in roster order; the relationships with the others are left alone.
        y = lovers[0];
        break;
      }
    }
  }
  if (!x) {
    result.lines.push_back("当众对质爆发了，但谁也没有拿到实锤。");
    return;
  }
  // The pair drops to an unconfirmed 暧昧, and the flags keep the breakup on record for the pair and
  // for the whole game.
  set_label(x->id, y->id, "暧昧", false);
  rel_flags(x->id, y->id)["被拆散"] = true;
  behavior_flags["broke_lovers"] = true;
  // The love loss is tunable, 8 by default, while the hate gain is fixed at 5.
  const int loss = cfg_.b_int("breakup.expose_love_loss", 8);
  _bump_score(hate, 5);
  _bump_score(love, saturating_sub(0, loss));
  result.love = saturating_sub(result.love, loss);
  result.hate = saturating_add(result.hate, 5);
  const std::string line =
      fill("%s 和 %s 的关系被当众撕破，彻底破裂。", {x->display_name(), y->display_name()});
  result.lines.push_back(line);
  _log("三人揭发：" + line);
}

}  // namespace cupid
