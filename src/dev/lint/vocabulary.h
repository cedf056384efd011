#pragma once
// The fixed words the rules understand, as the checker compares content against them.
#include <string>
#include <string_view>
#include <vector>

namespace cupid::lint::vocabulary {

inline const std::vector<std::string> CARD_TYPES{"牵引", "纵情", "恨意"};
inline const std::vector<std::string> LABELS{"陌生人", "朋友", "暧昧", "恋人", "仇人"};
inline const std::vector<std::string> GENDERS{"女", "男"};
inline const std::vector<std::string> BIND_MODES{"", "lovers", "mid_aff", "low_aff", "jealous", "flirt_pair",
                                                 "affair_trio"};
inline const std::vector<std::string> ENDING_IDS{"fail_ending",  "cupid_ending", "card_fail_ending",
                                                 "crash_ending", "true_ending",  "demon_ending"};
inline const std::vector<std::string> BEHAVIOR_CONDS{"broke_lovers", "player_indulge",    "used_hate_card",
                                                     "accepted_deal", "never_harm",       "many_betrays",
                                                     "exams_passed_none", "clues_found"};
inline const std::vector<std::string> CITIZEN_STATES{"lover_of_player", "lover_other", "separated", "affair",
                                                     "enemy",           "ambiguous",   "friend",    "stranger"};
// The clue the second exam hands out on its own.
inline constexpr std::string_view EXAM_CLUE = "clue_2";

inline bool contains(const std::vector<std::string>& words, std::string_view w) {
  for (const std::string& x : words) {
    if (x == w) return true;
  }
  return false;
}

}  // namespace cupid::lint::vocabulary
