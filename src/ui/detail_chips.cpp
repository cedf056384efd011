/*
 * Turns an event's definition and its present arrangement into a list of coloured chips, and holds
 * the colours of the event categories. The list starts with the category, goes on to the
 * conditions on who may take part, and ends with the risks, which depend on the card laid in the
 * event. It is built anew on each call and keeps no state. The detail panel compares it with the
 * chips it already shows and rebuilds its widgets only on a difference, so equal input has to give
 * equal texts in equal order.
 */
#include "ui/detail_chips.h"

#include "core/game.h"
#include "core/text_table.h"
#include "platform/text_format.h"
#include "ui/ui_theme.h"

namespace cupid {

namespace {

using theme_detail::hex;

constexpr const char* PAIR_FORMAT = "%s×%s";
// The first two places take the pair in order; the third takes the straight-pair note, or nothing.
constexpr const char* PERSONALITY_DETAIL =
    "性格配对：第 1 人需「%s」、第 2 人需「%s」，顺序与文案先后一致（同性格有多人时可任选）%s";
constexpr const char* OCCUPATION_DETAIL =
    "职业配对：第 1 人需「%s」、第 2 人需「%s」，顺序与文案先后一致（同职业有多人时可任选）%s";
constexpr const char* STRAIGHT_NOTE = "，且两人需一男一女";
constexpr const char* AFFECTION_PREFIX = "好感度要求：";
constexpr const char* BOUND = "当事人限定";
constexpr const char* NEEDS_YOU = "需你参与";
constexpr const char* EMOTION_DETAIL = "情感走向「%s」：%s";
constexpr const char* HATE_DETAIL = "风险等级「%s」：%s";
constexpr const char* POSSESS = "嫉妒风波";
constexpr const char* POSSESS_DETAIL = "占有欲风险：涉事角色占有欲较高，可能点燃嫉妒事件";
constexpr const char* BETRAY = "第三人";
constexpr const char* BETRAY_DETAIL = "第三人：场外恋人可能因本事件心碎";

constexpr Color PERSONALITY_COLOR = hex(0x8C7BC7);
constexpr Color OCCUPATION_COLOR = hex(0xC79A2E);
constexpr Color AFFECTION_COLOR = hex(0x9FBCD0);
constexpr Color RISK_COLOR = hex(0xD98A3C);
// Indexed by tier itself, so entry 0 is just padding that keeps tier 1 at index 1.
constexpr Color EMOTION_TIERS[] = {UiTheme::TEXT_SOFT, hex(0x6E9B6E), hex(0x4E8B6E), UiTheme::PINK_DEEP};
constexpr Color HATE_TIERS[] = {UiTheme::TEXT_SOFT, hex(0xC9A227), hex(0xD98A3C), UiTheme::RED};

// Taking the array by reference to exactly four entries makes a table of another length fail to
// compile. A tier outside 1..3, such as 4, gets the soft text colour instead of reading past the
// end.
Color tier_color(const Color (&table)[4], int tier) {
  return tier >= 1 && tier <= 3 ? table[tier] : UiTheme::TEXT_SOFT;
}

// The event's own wording wins over the configured list. A tier beyond that list gives an empty
// text, not an error.
std::string tier_desc(const GameConfig& cfg, const std::string& own, const TextKey& list, int tier) {
  if (!own.empty()) return own;
  const Value& entries = cfg.txt_list(list.path);
  if (tier >= 0 && tier < static_cast<int>(entries.size())) return to_text(entries[tier]);
  return "";
}

// Unlike tier_desc, falls back to the key's built-in text, since this one is the chip's caption.
std::string tier_label(const GameConfig& cfg, const TextKey& list, int tier) {
  const Value& entries = cfg.txt_list(list.path);
  if (tier >= 0 && tier < static_cast<int>(entries.size())) return to_text(entries[tier]);
  return std::string(list.fallback);
}

// One phrase per limit that really restricts: min_aff_each 60, min_pair_aff 0 and max_pair_aff 80
// give "双方 ≥60" and "平均 ≤80". No limits give an empty list, and then no chip.
std::vector<std::string> affection_rules(const Value& rules) {
  std::vector<std::string> out;
  const int each = int_of(rules, "min_aff_each");
  if (each > 0) out.push_back(fill("双方 ≥%d", {std::to_string(each)}));
  const int mean = int_of(rules, "min_pair_aff");
  if (mean > 0) out.push_back(fill("平均 ≥%d", {std::to_string(mean)}));
  // Zero means "no rule" for the minimums but is a real limit here, so the key's presence is
  // checked rather than its value. 100 or more restricts nothing and is left out.
  if (rules.is_object() && rules.contains("max_pair_aff")) {
    const int most = int_of(rules, "max_pair_aff", 100);
    if (most < 100) out.push_back(fill("平均 ≤%d", {std::to_string(most)}));
  }
  return out;
}

bool any_slot_needs_player(const Value& slots) {
  for (const Value& slot : slots) {
    if (bool_of(slot, "require_player")) return true;
  }
  return false;
}

}  // namespace

namespace {

struct CategoryLook {
  const char* name;
  Color color;
};

// The one place to add a category: both the colour lookup and event_categories() read this table,
// and its order is the order callers get.
const CategoryLook CATEGORY_LOOKS[] = {
    {"撮合", UiTheme::PINK_DEEP},     {"关系危机", UiTheme::RED},         {"机会", UiTheme::GREEN},
    {"恶作剧", UiTheme::MISCHIEF},   {"玩家出席", UiTheme::YELLOW_DEEP}, {"实验线索", UiTheme::PURPLE},
};

}  // namespace

Color category_color(const std::string& category) {
  for (const CategoryLook& look : CATEGORY_LOOKS) {
    if (category == look.name) return look.color;
  }
  return UiTheme::RELATION_OTHER;
}

const std::vector<std::string>& event_categories() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const CategoryLook& look : CATEGORY_LOOKS) out.emplace_back(look.name);
    return out;
  }();
  return names;
}

std::vector<DetailChip> detail_chips(const Game& game, const EventInstance& event) {
  const Value& def = event.definition();
  const GameConfig& cfg = game.config();
  std::vector<DetailChip> chips;
  const std::string category = text_of(def, "category");
  // Added without a condition, so the list has at least this chip.
  chips.push_back({category, category_color(category), ""});

  const std::string note = game._pair_require_straight(def) ? STRAIGHT_NOTE : "";
  const auto personality = Game::_def_personality_pair(def);
  // Fewer than two entries means no such pairing; the check also guards the indexing below.
  if (personality.size() >= 2) {
    chips.push_back({fill(PAIR_FORMAT, {personality[0], personality[1]}), PERSONALITY_COLOR,
                     fill(PERSONALITY_DETAIL, {personality[0], personality[1], note})});
  }
  const auto occupation = Game::_def_occupation_pair(def);
  if (occupation.size() >= 2) {
    chips.push_back({fill(PAIR_FORMAT, {occupation[0], occupation[1]}), OCCUPATION_COLOR,
                     fill(OCCUPATION_DETAIL, {occupation[0], occupation[1], note})});
  }
  const auto rules = affection_rules(dict_of(def, "pair_rules"));
  if (!rules.empty()) chips.push_back({AFFECTION_PREFIX + join_texts(rules, "，"), AFFECTION_COLOR, ""});
  if (!event.bound_ids.empty()) chips.push_back({BOUND, OCCUPATION_COLOR, ""});
  if (any_slot_needs_player(event.slots())) chips.push_back({NEEDS_YOU, OCCUPATION_COLOR, ""});

  // Risks are worked out from the effects that apply with the card now assigned, so laying or
  // removing a card can change the chips from here on. Tier 0 means no chip.
  const RiskTiers tiers = game.risk_tiers(Game::effects_for_card(def, event.assigned_card), def);
  if (tiers.emotion_tier > 0) {
    const std::string label = tier_label(cfg, texts::EMOTION_LABELS, tiers.emotion_tier);
    const std::string desc = tier_desc(cfg, tiers.emotion_desc, texts::EMOTION_DESCS, tiers.emotion_tier);
    chips.push_back({label, tier_color(EMOTION_TIERS, tiers.emotion_tier), fill(EMOTION_DETAIL, {label, desc})});
  }
  if (tiers.hate_tier > 0) {
    const std::string label = tier_label(cfg, texts::HATE_LABELS, tiers.hate_tier);
    const std::string desc = tier_desc(cfg, tiers.hate_desc, texts::HATE_DESCS, tiers.hate_tier);
    chips.push_back({label, tier_color(HATE_TIERS, tiers.hate_tier), fill(HATE_DETAIL, {label, desc})});
  }
  if (tiers.possess_risk) chips.push_back({POSSESS, RISK_COLOR, POSSESS_DETAIL});
  if (tiers.betray) chips.push_back({BETRAY, RISK_COLOR, BETRAY_DETAIL});
  return chips;
}

}  // namespace cupid
