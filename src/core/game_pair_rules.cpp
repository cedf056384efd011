/*
 * Checks a pair against an event's rules and returns the message for the first one broken, or an
 * empty string when the pair may take part.
 */
#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "platform/text_format.h"

namespace cupid {

namespace {

// A rule value shown as a whole number, any fraction cut off.
std::string whole(double v) {
  // The clamp keeps the conversion to an integer within range; 45.9 is shown as 45.
  return std::to_string(static_cast<long long>(std::trunc(std::clamp(v, -1e15, 1e15))));
}

}  // namespace

// A missing person or a rules value that is not an object also gives an empty string, so callers
// cannot tell it from a pass.
std::string Game::_pair_rule_error(const PersonPtr& a, const PersonPtr& b,
                                   const Value& rules) const {
  if (!a || !b || !rules.is_object()) return "";
  if (bool_of(rules, "opposite_gender") && a->same_gender_as(*b)) return "此事件要求异性参与";
  if (bool_of(rules, "not_lovers") && pair_label(a->id, b->id) == "恋人") {
    return "你们已经是恋人，此事件只适用于还没确认关系的两人";
  }
  if (bool_of(rules, "require_lovers") && pair_label(a->id, b->id) != "恋人") {
    return "此事件要求两人当前是恋人";
  }
  // Stricter than the mean rules below: affections of 20 and 80 average 50 and meet a min_pair_aff
  // of 50, but fail a min_aff_each of 30.
  if (rules.contains("min_aff_each")) {
    const int need = int_of(rules, "min_aff_each");
    if (get_aff(a->id, b->id) < need || get_aff(b->id, a->id) < need) {
      return fill("双方好感均需 ≥%d", {std::to_string(need)});
    }
  }
  const double mean = _mean_aff(a->id, b->id);
  if (rules.contains("min_pair_aff")) {
    const double need = real_of(rules, "min_pair_aff");
    if (mean < need) return fill("两人好感太低（需平均 ≥%d）", {whole(need)});
  }
  if (rules.contains("max_pair_aff")) {
    const double limit = real_of(rules, "max_pair_aff");
    if (mean > limit) return fill("两人好感太高（需平均 ≤%d）", {whole(limit)});
  }
  return "";
}

}  // namespace cupid
