/*
 * Builds a card in hand from its definition, with fallbacks for absent texts.
 */
#include "core/action_card.h"

#include "core/safe_int.h"
#include "platform/text_format.h"

namespace cupid {

std::shared_ptr<ActionCard> ActionCard::create(const Value& def, int day, int expire_days,
                                               int seq) {
  auto c = std::make_shared<ActionCard>();
  // The uid stays unique only while cards gained on one day get different seq values.
  c->uid = fill("card_%d_%d", {std::to_string(day), std::to_string(seq)});
  c->def_id = text_of(def, "id", "");
  c->card_type = text_of(def, "type", "牵引");
  c->card_name = text_of(def, "name", "");
  c->acquired_day = day;
  c->expires_day = add_days(day, expire_days);
  return c;
}

}  // namespace cupid
