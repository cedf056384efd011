/*
 * Checks effect type names against a fixed list and logs the ones it does not hold. The load-time
 * pass walks each event's success, failure and per-card effects through the same check that single
 * lookups use.
 */
#include "core/effect_types.h"

#include <string>

#include "platform/dev_log.h"
#include "platform/text_format.h"
#include "platform/value.h"

namespace cupid {

namespace {

// Game::_apply_effect carries out each of these.
constexpr std::string_view EFFECT_TYPES[] = {
    "CHANGE_AFFECTION", "CHANGE_AFFECTION_EACH", "CHANGE_LOVE",        "CHANGE_HATE",   "CHANGE_POSSESSIVENESS",
    "SET_RELATIONSHIP", "ADD_REL_FLAG",          "ADD_CHARACTER_FLAG", "ADD_GLOBAL_FLAG", "UNLOCK_CLUE",
    "BETRAY_CHECK",     "EXPOSE_AFFAIR",         "SPAWN_EVENT",        "ADD_LOG"};

void warn_in(std::string_view event_id, const Value& effects) {
  if (!effects.is_array()) return;
  for (const Value& effect : effects) {
    const std::string type = text_of(effect, "type");
    if (!is_effect_type(type)) warn_unknown_effect(event_id, type);
  }
}

}  // namespace

bool is_effect_type(std::string_view type) {
  // The match is exact, including case. A new type must be listed here as well as handled by the
  // game, or its events log a warning.
  for (std::string_view known : EFFECT_TYPES) {
    if (known == type) return true;
  }
  return false;
}

void warn_unknown_effect(std::string_view event_id, std::string_view type) {
  const std::string id(event_id), name(type);
  // The key joins event and type, so the same bad type in two events is reported for both.
  devlog::warning_once("effect|" + id + "|" + name, fill("未知效果类型：%s（事件 %s）", {name, id}));
}

void warn_unknown_effects(const Value& events_file) {
  for (const Value& def : list_of(events_file, "events")) {
    const std::string id = text_of(def, "id");
    warn_in(id, member(def, "success_effects"));
    warn_in(id, member(def, "failure_effects"));
    const Value& by_card = dict_of(def, "success_effects_by_card");
    // The keys are not checked; each value is an effect list of its own.
    for (auto it = by_card.begin(); it != by_card.end(); ++it) warn_in(id, *it);
  }
}

}  // namespace cupid
