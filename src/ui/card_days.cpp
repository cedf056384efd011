/*
 * Turns a card's expiry day into its label and its warning flag.
 */
#include "ui/card_days.h"

#include "core/game.h"
#include "core/safe_int.h"
#include "platform/text_format.h"

namespace cupid {

std::string card_days_text(const Game& game, int expires_day) {
  if (game.outlasts_run(expires_day)) return LASTS_THE_RUN;
  // On day 5, expiry 8 reads 3天, while expiry 5 or earlier reads as due today.
  const int left = saturating_sub(expires_day, game.day);
  return left <= 0 ? DUE_TODAY_CARD : fill("%d天", {std::to_string(left)});
}

bool card_due_soon(const Game& game, int expires_day) {
  return !game.outlasts_run(expires_day) && saturating_sub(expires_day, game.day) <= 1;
}

}  // namespace cupid
