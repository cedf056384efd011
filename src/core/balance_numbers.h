#pragma once
// The balance numbers a player-facing text may name as "{key}": the handbook's rules and the
// endings' conditions. Each is read the way the rules read it, so a retuned balance never
// leaves a text with stale numbers.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cupid {

class Game;

// Every placeholder the filler knows, with braces.
inline constexpr std::array<std::string_view, 22> BALANCE_PLACEHOLDERS{
    "{total_days}",        "{ap_per_day}",        "{night_weekdays}",    "{card_expire_days}",
    "{initial_card_count}", "{card_deal_days}",    "{enemy_max}",         "{friend_min}",
    "{ambiguous_min}",     "{lover_min}",         "{fatigue_soft}",      "{fatigue_hard}",
    "{player_fatigue_hard}", "{fatigue_recover}", "{exam_announce_days}", "{exam_days}",
    "{exam_pass_love}",    "{cupid_love_min}",    "{hate_max}",          "{demon_hate_min}",
    "{true_love_min}",     "{true_clues_min}"};

// Each placeholder of BALANCE_PLACEHOLDERS with its value in this game; day lists read
// "1、8、15、22".
std::vector<std::pair<std::string_view, std::string>> balance_numbers(const Game& game);

// The text with every known placeholder replaced; unknown braces stay as written.
std::string fill_balance_numbers(std::string text, const Game& game);

}  // namespace cupid
