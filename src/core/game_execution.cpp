/*
 * Carries out an arranged event from start to finish. _execute_arranged charges action points and
 * fatigue, applies the effects chosen for the card, then writes the report row and log entry and
 * saves. The effects run before relations are refreshed and before the texts are recorded, so the
 * row and log carry the resulting love and hate. The text helpers fill name slots, with real names
 * for results and neutral words for previews.
 */
#include <cmath>

#include "core/game.h"
#include "core/text_table.h"
#include "platform/text_format.h"

namespace cupid {

namespace {

// The kinds of gain that tiredness weakens. Other effects, hate among them, keep their full value.
bool is_discounted_type(const std::string& type) {
  return type == "CHANGE_AFFECTION" || type == "CHANGE_AFFECTION_EACH" || type == "CHANGE_LOVE";
}

// value × factor, halves away from zero, never rounded to nothing.
int discounted(int value, double factor) {
  const double scaled = std::round(value * factor);
  // With factor 0.7, 4 gives 2.8 and becomes 3. With 0.4, 1 gives 0.4, rounds to 0 and is lifted
  // back to 1, so a tired event still does something.
  if (value > 0) return std::max(1, static_cast<int>(scaled));
  if (value < 0) return std::min(-1, static_cast<int>(scaled));
  return 0;
}

// The outcome lines for the card placed: its own list when the content writes one (a card can
// reverse what happens), otherwise the shared `success_texts`.
const Value& success_texts_for(const Value& def, const CardPtr& card) {
  if (card) {
    const Value& by_card = member(dict_of(def, "success_texts_by_card"), card->card_type);
    if (by_card.is_array() && !by_card.empty()) return by_card;
  }
  return list_of(def, "success_texts");
}

}  // namespace

// An entry for the card replaces the shared effects even when it is empty or not a list, which
// then means no effects at all. This is stricter than success_texts_for, where an empty list falls
// back to the shared texts.
const Value& Game::effects_for_card(const Value& def, const CardPtr& card) {
  if (card) {
    const Value& by_card = dict_of(def, "success_effects_by_card");
    auto it = by_card.find(card->card_type);
    if (it != by_card.end()) return it->is_array() ? *it : empty_array();
  }
  return list_of(def, "success_effects");
}

// ev must not be null, and enough ap is expected from the caller, as nothing here tests it. Null
// entries among the assigned people are tolerated throughout.
ExecutionResult Game::_execute_arranged(const EventPtr& ev) {
  const Value& def = ev->definition();
  const std::vector<PersonPtr> persons = ev->assigned;
  const CardPtr card = ev->assigned_card;

  ap -= ev->ap_cost();
  ev->status = "resolved";
  if (card) {
    card->used = true;
    if (card->card_type == "恨意") behavior_flags["used_hate_card"] = true;
  }

  // One tired participant is enough to lower the factor. It is assigned rather than multiplied, so
  // two tired people still give 0.7 by default.
  double factor = 1.0;
  std::vector<std::string> tired;
  for (const auto& p : persons) {
    if (!p) continue;
    p->fatigue += cfg_.b_int("fatigue.per_event", 1);
    _today_participants.insert(p->id);
    // Fatigue was raised just above, so the event that brings someone to the limit is already
    // discounted: with limit 3, going from 2 to 3 counts as tired.
    if (p->fatigue < _fatigue_soft(*p)) continue;
    factor = cfg_.b_real("fatigue.soft_mult", 0.7);
    tired.push_back(p->display_name());
    // The flag limits the toast to one until something clears it, while the discount applies every
    // time.
    if (!p->has_flag("fatigue_soft_toasted")) {
      p->flags["fatigue_soft_toasted"] = true;
      const TextKey& key = p->is_player ? texts::PLAYER_SOFT_TOAST : texts::SOFT_TOAST;
      std::string toast = random_text(cfg_, key, rng);
      if (!toast.empty()) toast_requested.emit(replace_all(toast, "{name}", p->display_name()));
    }
  }

  // Has to be a copy, since the discount below rewrites the values and must not alter the event's
  // definition.
  Value effects = effects_for_card(def, card);
  if (factor < 1.0) {
    for (Value& effect : effects) {
      if (effect.is_object() && is_discounted_type(text_of(effect, "type"))) {
        effect["value"] = discounted(int_of(effect, "value"), factor);
      }
    }
    _log(fill("疲惫：%s 状态不佳，本次收益打了折扣。", {join_texts(tired, "、")}));
  }

  ExecutionResult result;
  for (const Value& effect : effects) _apply_effect(effect, ev.get(), persons, card, result);

  const std::string def_id = text_of(def, "id");
  _mark_def_cooldown(def_id);
  std::vector<std::string> ids;
  Value pids = Value::array();
  for (const auto& p : persons) {
    if (!p) continue;
    ids.push_back(p->id);
    pids.push_back(p->id);
  }
  // Replaces the list from an earlier run of the same event, so it names the latest participants.
  // _citizen_state reads it for the endings.
  completed_defs[def_id] = ids;
  // Runs after the effects so that it sees the new affection values.
  for (size_t i = 0; i < persons.size(); ++i) {
    for (size_t j = i + 1; j < persons.size(); ++j) _refresh_pair(persons[i], persons[j]);
  }

  const Value& variants = success_texts_for(def, card);
  std::string success = variants.empty()
                            ? text_of(def, "success_text")
                            : to_text(variants[rng.randi_range(0, static_cast<int>(variants.size()) - 1)]);
  success = format_text(success, persons);
  const std::string desc = format_text(text_of(def, "description"), persons);
  const std::string title = ev->title();

  today_rows.push_back(ReportRow{.kind = "event",
                                 .title = title,
                                 .text = success,
                                 .desc = desc,
                                 .persons = persons,
                                 .card_name = card ? card->card_name : "",
                                 .love = result.love,
                                 .hate = result.hate});
  _log(fill("「%s」%s", {title, success}), Value{{"kind", "event"},
                                               {"title", title},
                                               {"desc", desc},
                                               {"pids", pids},
                                               {"hate", result.hate},
                                               {"love", result.love}});
  _flush_rel_rows();

  // The event leaves the list before the signals and the save, so listeners and the saved game no
  // longer see it as active.
  std::erase(active_events, ev);
  hand_changed.emit();
  events_changed.emit();
  state_changed.emit();
  save_game();
  result.text = success;
  return result;
}

// Removes a pinned label as soon as either direction is at or below the enemy threshold. With the
// default 10, values of 10 and 60 drop it, while 11 and 11 keep it.
void Game::_refresh_pair(const PersonPtr& a, const PersonPtr& b) {
  if (!a || !b) return;
  const int enemy = int_of(cfg_.b_dict("relation_thresholds"), "enemy", 10);
  if (get_aff(a->id, b->id) <= enemy || get_aff(b->id, a->id) <= enemy) {
    _pinned_labels.erase(_pkey(a->id, b->id));
  }
}

// The first text for an id stays; a repeated unlock has no log line and no signal.
// check_ending_now counts these entries.
void Game::unlock_clue(const std::string& id, const std::string& text) {
  if (id.empty() || clues.contains(id)) return;
  clues[id] = text;
  _log(fill("获得实验线索：%s", {text}));
  clue_unlocked.emit(id, text);
}

// Fills slots s0 to s2 in the order of persons. A slot whose person is absent or null reads 某人, so
// no raw placeholder of these three is left in the text.
std::string Game::format_text(const std::string& tmpl, const std::vector<PersonPtr>& persons) {
  std::string out = tmpl;
  for (int d = 0; d <= 2; ++d) {
    const bool present = d < static_cast<int>(persons.size()) && persons[d];
    out = replace_all(std::move(out), "{s" + std::to_string(d) + "}",
                      present ? persons[d]->display_name() : "某人");
  }
  return replace_all(std::move(out), "{player}", "你");
}

// Needs no people, so it can be used before anyone is assigned.
std::string Game::preview_text(const std::string& tmpl) {
  std::string out = tmpl;
  for (const char* slot : {"{s0}", "{s1}", "{s2}"}) out = replace_all(std::move(out), slot, "TA");
  return replace_all(std::move(out), "{player}", "你");
}

}  // namespace cupid
