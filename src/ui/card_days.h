#pragma once
// What a card says of its expiry, on the hand and as it is dealt.
#include <string>

namespace cupid {

class Game;

inline constexpr const char* DUE_TODAY_CARD = "今日到期";
// A card that lasts past the run's last day can never expire: it says so, not a count of
// days the run does not have.
inline constexpr const char* LASTS_THE_RUN = "至考核结束";

std::string card_days_text(const Game& game, int expires_day);
// Due today or tomorrow: the hand shows it in the warning colour, and an edge of the strip
// that hides it says so.
bool card_due_soon(const Game& game, int expires_day);

}  // namespace cupid
