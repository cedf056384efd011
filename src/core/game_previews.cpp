/*
 * Describes what a list of effects would do without applying any of it. risk_tiers reduces the
 * list to coarse levels and warning marks, and summarize_effects writes it out as one line of
 * text. Both add up values of the same kind with saturating sums, and both treat anything but an
 * array as an empty list.
 */
#include <algorithm>
#include <vector>

#include "core/game.h"
#include "core/safe_int.h"
#include "platform/text_format.h"

namespace cupid {

namespace {

// Both limits belong to the lower level, and a sum of zero or less counts as no effect.
int tier(int sum, int low, int high) {
  if (sum <= 0) return 0;
  if (sum <= low) return 1;
  if (sum <= high) return 2;
  return 3;
}

// "%+d": the number with its sign, "+" included.
std::string with_sign(int n) { return n >= 0 ? "+" + std::to_string(n) : std::to_string(n); }

}  // namespace

// Affection and love changes share one sum, so a loss in one can cancel a gain in the other.
// Possessiveness raises its mark only from 5 upwards in a single effect; smaller ones are not
// added together.
RiskTiers Game::risk_tiers(const Value& effects, const Value& def) const {
  RiskTiers r;
  int emotion = 0;
  int hate_sum = 0;
  for (const Value& e : effects.is_array() ? effects : empty_array()) {
    const std::string type = text_of(e, "type");
    const int value = int_of(e, "value");
    if (type == "CHANGE_AFFECTION" || type == "CHANGE_AFFECTION_EACH" || type == "CHANGE_LOVE") {
      emotion = saturating_add(emotion, value);
    } else if (type == "CHANGE_HATE") {
      hate_sum = saturating_add(hate_sum, value);
    } else if (type == "CHANGE_POSSESSIVENESS" && value >= 5) {
      r.possess_risk = true;
    } else if (type == "BETRAY_CHECK") {
      r.betray = true;
    }
  }
  // An emotion sum of 6 gives 1, 7 to 14 give 2, and 15 gives 3. For hate the steps are 3, 8 and
  // above.
  r.emotion_tier = tier(emotion, 6, 14);
  r.hate_tier = tier(hate_sum, 3, 8);
  const Value& hint = dict_of(def, "risk_hint");
  r.emotion_desc = text_of(hint, "emotion");
  r.hate_desc = text_of(hint, "hate");
  return r;
}

// A reference that is not one of the known slots is shown as written.
std::string Game::_ref_name(const std::string& ref) {
  if (ref == "s0") return "角色1";
  if (ref == "s1") return "角色2";
  if (ref == "s2") return "角色3";
  if (ref == "player") return "你";
  return ref;
}

// Merges numeric changes first, then lists the special effects one by one in their original order.
std::string Game::summarize_effects(const Value& effects) {
  // A list rather than a map keeps directions in the order they first appear. s0 to s1 and s1 to
  // s0 are separate entries.
  std::vector<std::pair<std::pair<std::string, std::string>, int>> directions;
  int each = 0, love_sum = 0, hate_sum = 0;
  std::vector<std::string> specials;
  for (const Value& e : effects.is_array() ? effects : empty_array()) {
    const std::string type = text_of(e, "type");
    const int value = int_of(e, "value");
    if (type == "CHANGE_AFFECTION") {
      std::pair<std::string, std::string> dir{text_of(e, "from", "s0"), text_of(e, "to", "s1")};
      auto it = std::find_if(directions.begin(), directions.end(),
                             [&](const auto& d) { return d.first == dir; });
      if (it == directions.end()) {
        directions.push_back({dir, value});
      } else {
        it->second = saturating_add(it->second, value);
      }
    } else if (type == "CHANGE_AFFECTION_EACH") {
      each = saturating_add(each, value);
    } else if (type == "CHANGE_LOVE") {
      love_sum = saturating_add(love_sum, value);
    } else if (type == "CHANGE_HATE") {
      hate_sum = saturating_add(hate_sum, value);
    } else if (type == "BETRAY_CHECK") {
      specials.push_back("第三方结算");
    } else if (type == "UNLOCK_CLUE") {
      specials.push_back("实验线索");
    } else if (type == "SET_RELATIONSHIP") {
      specials.push_back("关系→" + text_of(e, "label"));
    } else if (type == "CHANGE_POSSESSIVENESS") {
      specials.push_back("占有欲" + with_sign(value));
    }
  }
  std::vector<std::string> items;
  for (const auto& [dir, sum] : directions) {
    // Changes that cancel out, such as +5 and -5 in the same direction, are not mentioned; if
    // nothing else remains, the fallback text below is used.
    if (sum != 0) items.push_back(_ref_name(dir.first) + "→" + _ref_name(dir.second) + "好感" + with_sign(sum));
  }
  if (each != 0) items.push_back("双向好感" + with_sign(each));
  if (love_sum != 0) items.push_back("心动" + with_sign(love_sum));
  if (hate_sum != 0) items.push_back("怨力" + with_sign(hate_sum));
  items.insert(items.end(), specials.begin(), specials.end());
  if (items.empty()) return "无直接数值变化";
  return join_texts(items, "\u3000");
}

}  // namespace cupid
