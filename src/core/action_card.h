#pragma once
// One action card the player holds: in hand until used by an event or discarded at expiry.
#include <memory>
#include <string>

#include "core/safe_int.h"
#include "platform/value.h"

namespace cupid {

struct ActionCard {
  std::string uid;
  std::string def_id;
  std::string card_type = "牵引";
  std::string card_name;
  int acquired_day = 1;
  int expires_day = 7;
  bool used = false;
  bool discarded = false;

  // A card from its definition, gained on `day`, expiring `expire_days` later.
  static std::shared_ptr<ActionCard> create(const Value& def, int day, int expire_days, int seq);

  // Days until expiry; 0 or less means it expires at the end of that day.
  int days_left(int day) const { return saturating_sub(expires_day, day); }
  bool in_hand() const { return !used && !discarded; }
};

using CardPtr = std::shared_ptr<ActionCard>;

}  // namespace cupid
