#include "dev/lint/key_schema.h"

#include <algorithm>
#include <map>

namespace cupid::lint {

namespace schema {
using K = Kind;
const Schema balance{
    {"total_days", K::integer},          {"ap_per_day", K::integer},
    {"weekend_night_cycle", K::integer}, {"weekend_night_start", K::integer},
    {"max_active_events", K::integer},   {"desired_events_per_day", K::integer},
    {"min_events_per_day", K::integer},  {"max_same_def_active", K::integer},
    {"event_respawn_cooldown_days", K::integer}, {"event_loop_cooldown_days", K::integer},
    {"spawn_only_playable", K::flag},    {"pv_chain_boost_ids", K::list},
    {"pv_chain_boost_multiplier", K::integer}, {"night_boost_card_types", K::list},
    {"night_boost_multiplier", K::number}, {"night_boost_min_events", K::integer},
    {"pair_require_straight", K::flag},  {"possessiveness", K::dict},
    {"relation_thresholds", K::dict},    {"personality", K::dict},
    {"initial_affection_range", K::list}, {"love_gain_ratio", K::number},
    {"initial_citizens", K::integer},    {"join_days", K::list},
    {"max_roster", K::integer},          {"initial_cards", K::list},
    {"card_deal_days", K::list},         {"card_deal_mode", K::text},
    {"card_deal_order", K::list},        {"card_expire_days", K::integer},
    {"fatigue", K::dict},                {"breakup", K::dict},
    {"random_rolls", K::list},           {"idle_random_rolls", K::list},
    {"cp_pulse_enabled", K::flag},       {"exam_announce_days", K::list},
    {"exam_days", K::list},              {"exam_pass_love", K::integer},
    {"endings", K::dict},
};
const Schema balance_possessiveness{{"jealous", K::integer}};
const Schema balance_relation_thresholds{
    {"enemy", K::integer}, {"friend", K::integer}, {"ambiguous", K::integer}, {"lover", K::integer}};
const Schema balance_personality{{"devoted_aff_cap", K::integer}};
const Schema balance_fatigue{{"per_event", K::integer}, {"recover", K::integer},  {"soft", K::integer},
                             {"soft_mult", K::number},  {"hard", K::integer},     {"player_offset", K::integer}};
const Schema balance_breakup{{"betray_love_loss", K::integer}, {"expose_love_loss", K::integer}};
const Schema balance_endings{{"cupid_love_min", K::integer}, {"hate_max", K::integer},
                             {"demon_hate_min", K::integer}, {"true_love_min", K::integer},
                             {"true_clues_min", K::integer}};
const Schema characters{{"player_looks", K::dict}, {"initial", K::list}, {"pool", K::list}, {"name_pool", K::dict}};
const Schema person{{"id", K::text},          {"name", K::text},           {"gender", K::text},
                    {"age", K::integer},      {"personality", K::text},    {"occupation", K::text},
                    {"possessiveness", K::integer}, {"fatigue", K::integer}, {"look", K::dict},
                    {"_rolled", K::flag}};
const Schema look{{"face_path", K::text},   {"hair_style", K::integer}, {"hair_color", K::text},
                  {"cloth_color", K::text}, {"eye_style", K::text},    {"accessory", K::text}};
const Schema name_pool{{"surname", K::list},       {"male_single", K::list},   {"male_double", K::list},
                       {"male", K::list},          {"female_single", K::list}, {"female_double", K::list},
                       {"female", K::list}};
const Schema events_file{{"events", K::list}, {"random_events", K::list}, {"cp_random_events", K::list}};
const Schema event{
    {"id", K::text},                  {"title", K::text},
    {"description", K::text},         {"category", K::text},
    {"ap_cost", K::integer},          {"deadline_days", K::integer},
    {"window", K::list},              {"night_only", K::flag},
    {"loop", K::flag},                {"spawn_chance", K::number},
    {"spawn_conditions", K::list},    {"requires_events", K::list},
    {"lock_actors_from_required", K::flag}, {"bind_pair", K::text},
    {"is_confirm", K::flag},          {"pair_rules", K::dict},
    {"slots", K::list},               {"required_card_types", K::list},
    {"optional_card_types", K::list}, {"success_effects", K::list},
    {"success_effects_by_card", K::dict}, {"success_texts", K::list},
    {"success_texts_by_card", K::dict}, {"success_text", K::text},
    {"failure_effects", K::list},     {"failure_text", K::text},
    {"risk_hint", K::dict},
};
const Schema slot{{"require_player", K::flag}, {"allow_player", K::flag}};
const Schema pair_rules{{"opposite_gender", K::flag}, {"not_lovers", K::flag},      {"require_lovers", K::flag},
                        {"min_aff_each", K::integer}, {"min_pair_aff", K::number}, {"max_pair_aff", K::number}};
const Schema risk_hint{{"emotion", K::text}, {"hate", K::text}};
const Schema random_event{{"text", K::text}, {"love", K::integer}, {"hate", K::integer}};
const Schema pair_random_event{{"text", K::text},       {"love", K::integer},       {"hate", K::integer},
                               {"chance", K::number},   {"night_only", K::flag},    {"spawn_conditions", K::list}};
const Schema cards_file{{"cards", K::list}};
const Schema card{{"id", K::text},          {"type", K::text}, {"name", K::text},
                  {"deal_weight", K::integer}, {"desc", K::text}, {"risk", K::text}};
const Schema endings_file{{"endings", K::list}, {"citizen_verdicts", K::dict}};
const Schema ending{{"id", K::text},     {"name", K::text},           {"title_color", K::text}, {"desc", K::text},
                    {"footer", K::text}, {"condition_hint", K::text}, {"quote_lines", K::list}};
const Schema quote_line{{"cond", K::text}, {"line", K::text}};
const Schema skits_file{{"title_cards", K::dict}, {"skits", K::dict}};
const Schema title_card{{"sub", K::text}};
const Schema skit_line{{"speaker", K::text}, {"text", K::text}, {"cond", K::text}};
}  // namespace schema

namespace {
using K = Kind;
const std::map<std::string, Schema, std::less<>>& condition_table() {
  static const std::map<std::string, Schema, std::less<>> table{
      {"min_citizens", {{"value", K::integer}}},
      {"lovers_exist", {}},
      {"any_possess_above", {{"value", K::integer}}},
      {"player_aff_any_min", {{"value", K::integer}}},
      {"clues_min", {{"value", K::integer}}},
      {"love_min", {{"value", K::integer}}},
      {"hate_min", {{"value", K::integer}}},
      {"love_hate_sum_min", {{"value", K::integer}}},
      {"pair_aff_between", {{"min", K::integer}, {"max", K::integer}}},
      {"pair_aff_each_min", {{"value", K::integer}}},
      {"any_of", {{"conditions", K::list}}},
      {"flag_global", {{"name", K::text}}},
      {"multi_lover_exists", {}},
      {"flirt_affair_exists", {}},
      {"affair_flag_exists", {}},
      {"personality_pair", {{"a", K::text}, {"b", K::text}}},
      {"occupation_pair", {{"a", K::text}, {"b", K::text}}},
      {"both_no_lover", {}},
  };
  return table;
}

const std::map<std::string, Schema, std::less<>>& effect_table() {
  static const std::map<std::string, Schema, std::less<>> table{
      {"CHANGE_AFFECTION", {{"value", K::integer}, {"from", K::text}, {"to", K::text}}},
      {"CHANGE_AFFECTION_EACH", {{"value", K::integer}}},
      {"CHANGE_LOVE", {{"value", K::integer}}},
      {"CHANGE_HATE", {{"value", K::integer}}},
      {"CHANGE_POSSESSIVENESS", {{"value", K::integer}, {"who", K::text}}},
      {"SET_RELATIONSHIP", {{"a", K::text}, {"b", K::text}, {"label", K::text}, {"confirmed", K::flag}}},
      {"ADD_REL_FLAG", {{"a", K::text}, {"b", K::text}, {"flag", K::text}}},
      {"ADD_CHARACTER_FLAG", {{"who", K::text}, {"flag", K::text}}},
      {"ADD_GLOBAL_FLAG", {{"flag", K::text}, {"require_player", K::flag}}},
      {"UNLOCK_CLUE", {{"clue", K::text}, {"text", K::text}}},
      {"BETRAY_CHECK", {}},
      {"EXPOSE_AFFAIR", {}},
      {"SPAWN_EVENT", {{"event", K::text}}},
      {"ADD_LOG", {{"text", K::text}}},
  };
  return table;
}

size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}
}  // namespace

const Schema* condition_schema(std::string_view type) {
  auto it = condition_table().find(type);
  return it == condition_table().end() ? nullptr : &it->second;
}

bool is_pair_only_condition(std::string_view type) { return type == "both_no_lover"; }

const Schema* effect_schema(std::string_view type) {
  auto it = effect_table().find(type);
  return it == effect_table().end() ? nullptr : &it->second;
}

std::vector<std::string> names_of(const Schema& s) {
  std::vector<std::string> out;
  for (const KeySpec& k : s) out.emplace_back(k.name);
  return out;
}

std::vector<std::string> condition_types() {
  std::vector<std::string> out;
  for (const auto& [name, keys] : condition_table()) out.push_back(name);
  return out;
}

std::vector<std::string> effect_types() {
  std::vector<std::string> out;
  for (const auto& [name, keys] : effect_table()) out.push_back(name);
  return out;
}

std::string nearest(std::string_view wrong, const std::vector<std::string>& known) {
  std::string best;
  size_t best_distance = std::string::npos;
  for (const std::string& k : known) {
    const size_t d = edit_distance(wrong, k);
    if (d < best_distance) best_distance = d, best = k;
  }
  // Close means a slip of a few letters, not a different word.
  const size_t allowed = std::max<size_t>(2, wrong.size() / 3);
  return best_distance <= allowed ? best : "";
}

std::string did_you_mean(std::string_view wrong, const std::vector<std::string>& known) {
  const std::string guess = nearest(wrong, known);
  return guess.empty() ? "" : " (did you mean \"" + guess + "\"?)";
}

std::string_view kind_name(Kind k) {
  switch (k) {
    case Kind::integer: return "a whole number";
    case Kind::number: return "a number";
    case Kind::flag: return "true or false";
    case Kind::text: return "a text";
    case Kind::list: return "a list";
    case Kind::dict: return "an object";
  }
  return "";
}

bool has_kind(const Value& v, Kind k) {
  switch (k) {
    case Kind::integer: return v.is_number_integer() || (v.is_number_float() && v.get<double>() == static_cast<long long>(v.get<double>()));
    case Kind::number: return v.is_number();
    case Kind::flag: return v.is_boolean();
    case Kind::text: return v.is_string();
    case Kind::list: return v.is_array();
    case Kind::dict: return v.is_object();
  }
  return false;
}

void check_record(Findings& out, const std::string& file, const std::string& path, const Value& record,
                  const Schema& s, std::string_view what) {
  if (!record.is_object()) {
    out.error(file, path, std::string(what) + " must be an object, not " + record.type_name());
    return;
  }
  const std::vector<std::string> known = names_of(s);
  for (auto it = record.begin(); it != record.end(); ++it) {
    const std::string& key = it.key();
    if (!key.empty() && key[0] == '_') continue;
    auto spec = std::find_if(s.begin(), s.end(), [&](const KeySpec& k) { return k.name == key; });
    if (spec == s.end()) {
      out.warning(file, at(path, key), "the game never reads \"" + key + "\" in " + std::string(what) +
                                           did_you_mean(key, known));
    } else if (!it.value().is_null() && !has_kind(it.value(), spec->kind)) {
      out.error(file, at(path, key), "\"" + key + "\" must be " + std::string(kind_name(spec->kind)) + ", not " +
                                         it.value().type_name() + " (the game treats it as absent)");
    }
  }
}

std::string at(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

std::string at(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

}  // namespace cupid::lint
