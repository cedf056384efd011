/*
 * Chooses the ending for a finished run and turns it into data that can be shown. check_ending_now
 * reads day, scores, clues and flags and returns a definition from the config, while
 * build_ending_payload joins that definition with behaviour lines, a verdict per citizen and the
 * final numbers. unlocked_endings and true_ending_unlocked are progress rather than run state:
 * _reset_run_state leaves them alone, and both are followed by _save_progress when they change.
 */
#include <algorithm>

#include "core/balance_numbers.h"
#include "core/game.h"

namespace cupid {

// Falls back to an empty object for an unknown id, so callers can read fields from the result
// without a null check.
const Value& Game::_ending_def(const std::string& id) const {
  for (const Value& def : list_of(cfg_.endings, "endings")) {
    if (def.is_object() && text_of(def, "id") == id) return def;
  }
  return empty_object();
}

// Before the last day the result is an empty object, which means the run goes on. After that the
// tests run in order of priority and the first match wins, so moving one changes the outcome for
// runs that meet several.
const Value& Game::check_ending_now() const {
  if (day < total_days()) return empty_object();
  const Value& e = cfg_.b_dict("endings");
  const int clue_count = static_cast<int>(clues.size());
  const int hate_max = int_of(e, "hate_max", 80);
  if (true_ending_unlocked && clue_count >= int_of(e, "true_clues_min", 3) &&
      love >= int_of(e, "true_love_min", 70) && hate < hate_max) {
    return _ending_def("true_ending");
  }
  if (behavior_flags.contains("player_lover") && lover_of(player)) return _ending_def("crash_ending");
  // With the defaults, hate 79 still allows the cupid ending at love 100, while hate 80 lands here
  // whatever love is.
  if (hate >= int_of(e, "demon_hate_min", 80)) return _ending_def("demon_ending");
  if (love >= int_of(e, "cupid_love_min", 100) && hate < hate_max) return _ending_def("cupid_ending");
  return _ending_def("fail_ending");
}

bool Game::is_ending_unlocked(const std::string& id) const {
  return std::find(unlocked_endings.begin(), unlocked_endings.end(), id) != unlocked_endings.end();
}

// pending_new_ending is set only the first time an ending is reached; a repeat returns early and
// leaves it as it was.
void Game::record_ending(const std::string& id) {
  if (id.empty() || is_ending_unlocked(id)) return;
  unlocked_endings.push_back(id);
  pending_new_ending = id;
  _save_progress();
}

// Only the cupid and demon endings open the true one. The unlock counts from the next
// check_ending_now that sees the flag.
void Game::_maybe_unlock_true_ending(const std::string& id) {
  if (true_ending_unlocked || (id != "cupid_ending" && id != "demon_ending")) return;
  true_ending_unlocked = true;
  _save_progress();
  _log("档案备注：该样本已被记录为「合格」。某些此前不可见的页码，翻开了。");
}

// An unknown or empty name gives false, so build_ending_payload leaves out the line that carries
// it. Flags are tested by presence, not by their stored value.
bool Game::_behavior_cond_met(const std::string& name) const {
  auto flag = [this](const char* f) { return behavior_flags.contains(f); };
  if (name == "broke_lovers" || name == "player_indulge" || name == "used_hate_card" ||
      name == "accepted_deal") {
    return flag(name.c_str());
  }
  if (name == "never_harm") return !flag("broke_lovers") && !flag("used_hate_card") && !flag("accepted_deal");
  if (name == "many_betrays") return _betray_count >= 2 || flag("third_party_hurt");
  if (name == "exams_passed_none") return exams_passed_count() == 0;
  if (name == "clues_found") return !clues.empty();
  return false;
}

// Checks run from strongest to weakest: a current lover hides a past break-up, and a break-up or
// affair hides plain labels. Within each loop the first person in persons order with a match
// decides.
std::string Game::_citizen_state(const PersonPtr& p) const {
  if (!p) return "";
  if (PersonPtr lover = lover_of(p)) return lover->is_player ? "lover_of_player" : "lover_other";
  for (const auto& q : persons) {
    if (q == p) continue;
    if (has_rel_flag(p->id, q->id, "被拆散")) return "separated";
    if (has_rel_flag(p->id, q->id, "出轨")) return "affair";
  }
  for (const auto& q : persons) {
    if (q == p) continue;
    const std::string label = pair_label(p->id, q->id);
    if (label == "仇人") return "enemy";
    if (label == "暧昧") return "ambiguous";
    if (label == "朋友") return "friend";
  }
  // Someone with no notable relation who took part in a completed event gets an empty state, which
  // _citizen_verdicts skips.
  for (const auto& [def_id, ids] : completed_defs) {
    if (std::find(ids.begin(), ids.end(), p->id) != ids.end()) return "";
  }
  return "stranger";
}

std::vector<CitizenVerdict> Game::_citizen_verdicts(const std::string& id) const {
  const Value& tables = dict_of(cfg_.endings, "citizen_verdicts");
  const Value* table = &dict_of(tables, id);
  // An ending without its own verdict table borrows the one of fail_ending.
  if (table->empty()) table = &dict_of(tables, "fail_ending");
  std::vector<CitizenVerdict> out;
  if (table->empty()) return out;
  for (const auto& p : citizens()) {
    const std::string state = _citizen_state(p);
    if (state.empty() || !table->contains(state)) continue;
    out.push_back({p, state, text_of(*table, state)});
  }
  return out;
}

std::string Game::ending_condition_hint(const std::string& id) const {
  return fill_balance_numbers(text_of(_ending_def(id), "condition_hint"), *this);
}

EndingPayload Game::build_ending_payload(const std::string& id) const {
  EndingPayload payload;
  payload.def = _ending_def(id);
  // payload.def is a copy, so the filled-in hint never reaches the config.
  if (payload.def.contains("condition_hint")) payload.def["condition_hint"] = ending_condition_hint(id);
  for (const Value& q : list_of(payload.def, "quote_lines")) {
    if (_behavior_cond_met(text_of(q, "cond"))) payload.lines.push_back(text_of(q, "line"));
  }
  if (payload.lines.empty()) payload.lines.push_back("档案记录：无可特别标注的行为。");
  payload.citizen_verdicts = _citizen_verdicts(id);
  payload.day = day;
  payload.love = love;
  payload.hate = hate;
  payload.clues = static_cast<int>(clues.size());
  payload.exams_passed = exams_passed_count();
  payload.exams_total = static_cast<int>(exams.size());
  return payload;
}

}  // namespace cupid
