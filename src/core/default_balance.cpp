/*
 * Supplies the built-in balance as one parsed dictionary, from run length and card dealing to
 * fatigue, exams and ending conditions.
 */
#include "core/game_config.h"

namespace cupid {

const Value& default_balance() {
  // Parsed on the first call and kept for the life of the program, so the returned reference stays
  // valid. Some readers carry their own fallbacks for the same keys, such as 6 for
  // card_expire_days in balance_numbers; retune those together with this text.
  static const Value defaults = Value::parse(R"({
    "total_days": 30,
    "ap_per_day": 3,
    "weekend_night_cycle": 7,
    "weekend_night_start": 5,
    "max_active_events": 5,
    "desired_events_per_day": 4,
    "min_events_per_day": 2,
    "max_same_def_active": 2,
    "event_respawn_cooldown_days": 2,
    "event_loop_cooldown_days": 1,
    "night_boost_card_types": ["纵情", "恨意"],
    "night_boost_multiplier": 2.5,
    "possessiveness": {"jealous": 60},
    "relation_thresholds": {"enemy": 10, "friend": 25, "ambiguous": 40, "lover": 65},
    "initial_affection_range": [5, 20],
    "initial_citizens": 3,
    "join_days": [5, 8, 10, 13],
    "max_roster": 8,
    "initial_cards": ["pull_1", "indulge_1"],
    "card_deal_days": [5, 9, 13, 17, 21, 25, 29],
    "card_deal_order": ["pull_1", "indulge_1", "hate_1"],
    "card_expire_days": 6,
    "fatigue": {"per_event": 1, "recover": 1, "soft": 3, "soft_mult": 0.7, "hard": 5,
                "player_offset": 2},
    "exam_announce_days": [1, 8, 15, 22],
    "exam_days": [7, 14, 21, 28],
    "exam_pass_love": 30,
    "endings": {"cupid_love_min": 100, "hate_max": 80, "demon_hate_min": 80,
                "true_love_min": 70, "true_clues_min": 3}
  })");
  return defaults;
}

}  // namespace cupid
