/*
 * Turns the current balance into text: each placeholder is paired with its value as a string, and
 * the filler swaps those into whatever text it is given. Numbers come from the game's own methods
 * where a rule derives them and from the config otherwise. The table is rebuilt on each fill that
 * meets a brace, so nothing is cached between calls.
 */
#include "core/balance_numbers.h"

#include <algorithm>

#include "core/game.h"
#include "platform/text_format.h"

namespace cupid {

namespace {

// The whole numbers of a balance list, in file order, joined as a reader lists days.
std::string day_list(const Value& list) {
  std::vector<std::string> days;
  for (const Value& v : list) {
    // Entries that are not numbers drop out, and reals are cut toward zero, so [1, "x", 8.9] reads
    // "1、8".
    if (v.is_number()) days.push_back(std::to_string(to_int(v)));
  }
  return join_texts(days, "、");
}

// The weekday names of the nights in the first cycle, each once.
std::string night_weekdays(const Game& game) {
  std::vector<std::string> names;
  // At least one day is looked at, even when the configured cycle is zero or negative.
  const int cycle = std::max(1, game.config().b_int("weekend_night_cycle", 7));
  for (int d = 1; d <= cycle; ++d) {
    const std::string name = game.weekday_name(d);
    if (game.is_night(d) && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return join_texts(names, "、");
}

}  // namespace

std::vector<std::pair<std::string_view, std::string>> balance_numbers(const Game& game) {
  const GameConfig& cfg = game.config();
  const Value& thresholds = cfg.b_dict("relation_thresholds");
  const Value& endings = cfg.b_dict("endings");
  // Two blank persons that differ only in is_player, so the fatigue limits come from the game's
  // own methods for either kind.
  Person townsperson;
  Person you;
  you.is_player = true;
  auto number = [](int n) { return std::to_string(n); };
  // The fallbacks repeat the values in default_balance(); change both together.
  return {
      {"{total_days}", number(game.total_days())},
      {"{ap_per_day}", number(cfg.b_int("ap_per_day", 3))},
      {"{night_weekdays}", night_weekdays(game)},
      {"{card_expire_days}", number(cfg.b_int("card_expire_days", 6))},
      {"{initial_card_count}", number(static_cast<int>(cfg.b_array("initial_cards").size()))},
      {"{card_deal_days}", day_list(cfg.b_array("card_deal_days"))},
      {"{enemy_max}", number(int_of(thresholds, "enemy", 10))},
      {"{friend_min}", number(int_of(thresholds, "friend", 25))},
      {"{ambiguous_min}", number(int_of(thresholds, "ambiguous", 40))},
      {"{lover_min}", number(int_of(thresholds, "lover", 65))},
      {"{fatigue_soft}", number(game._fatigue_soft(townsperson))},
      {"{fatigue_hard}", number(game._fatigue_hard(townsperson))},
      {"{player_fatigue_hard}", number(game._fatigue_hard(you))},
      {"{fatigue_recover}", number(cfg.b_int("fatigue.recover", 1))},
      {"{exam_announce_days}", day_list(cfg.b_array("exam_announce_days"))},
      {"{exam_days}", day_list(cfg.b_array("exam_days"))},
      {"{exam_pass_love}", number(game._scale_love_gain(cfg.b_int("exam_pass_love", 30)))},
      {"{cupid_love_min}", number(int_of(endings, "cupid_love_min", 100))},
      {"{hate_max}", number(int_of(endings, "hate_max", 80))},
      {"{demon_hate_min}", number(int_of(endings, "demon_hate_min", 80))},
      {"{true_love_min}", number(int_of(endings, "true_love_min", 70))},
      {"{true_clues_min}", number(int_of(endings, "true_clues_min", 3))},
  };
}

std::string fill_balance_numbers(std::string text, const Game& game) {
  // Text without a brace skips building the whole table.
  if (text.find('{') == std::string::npos) return text;
  for (const auto& [placeholder, value] : balance_numbers(game)) text = replace_all(std::move(text), placeholder, value);
  return text;
}

}  // namespace cupid
