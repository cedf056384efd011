#pragma once
// What a drawn figure shows of a person beyond the look's hair and clothes, when the look
// names nothing itself: eyes that hint at the personality, an accessory that hints at the
// occupation, and marks of age. Everything comes from fields a save keeps, so a loaded run
// draws the same faces.
#include <string_view>

namespace cupid::look_traits {

// Eye styles of the figure ("dots" is the plain default).
inline constexpr std::string_view EYE_STYLES[] = {"dots", "smile", "wink", "sharp", "sleepy", "gentle"};
// Accessories of the figure ("" wears none).
inline constexpr std::string_view ACCESSORIES[] = {"glasses", "monocle", "flower", "bow",     "beret",  "cap",
                                                   "helmet",  "headband", "nurse_cap", "chef_hat", "tie", "earrings",
                                                   "stethoscope"};

struct Hint {
  std::string_view key;    // a personality, or a word found in an occupation
  std::string_view value;  // an eye style or an accessory
};

inline constexpr Hint PERSONALITY_EYES[] = {
    {"专情", "gentle"}, {"钝感", "dots"}, {"多情", "wink"}, {"善妒", "sharp"}, {"神秘", "sleepy"}, {"亲切", "smile"},
};

// Checked in order: the first word the occupation contains wins.
inline constexpr Hint OCCUPATION_ACCESSORIES[] = {
    {"花", "flower"},     {"兽医", "stethoscope"}, {"咖啡", "earrings"}, {"消防", "helmet"},
    {"面包", "chef_hat"}, {"图书", "glasses"},     {"记者", "cap"},      {"钢琴", "bow"},
    {"邮递", "cap"},      {"律师", "tie"},         {"画家", "beret"},    {"护士", "nurse_cap"},
    {"裁缝", "glasses"},  {"修表", "monocle"},     {"教练", "headband"}, {"医生", "stethoscope"},
    {"老师", "glasses"},
};

// From this age on the figure shows smile lines; from the second, lines by the eyes too.
inline constexpr int AGE_LINES = 40;
inline constexpr int AGE_DEEP_LINES = 55;

inline bool known(std::string_view value, const auto& list) {
  for (std::string_view item : list) {
    if (item == value) return true;
  }
  return false;
}

inline std::string_view eyes_of_personality(std::string_view personality) {
  for (const Hint& h : PERSONALITY_EYES) {
    if (h.key == personality) return h.value;
  }
  return EYE_STYLES[0];
}

inline std::string_view accessory_of_occupation(std::string_view occupation) {
  for (const Hint& h : OCCUPATION_ACCESSORIES) {
    if (occupation.find(h.key) != std::string_view::npos) return h.value;
  }
  return "";
}

// 0 no lines, 1 smile lines, 2 smile and eye lines.
inline int age_marks(int age) { return age >= AGE_DEEP_LINES ? 2 : age >= AGE_LINES ? 1 : 0; }

}  // namespace cupid::look_traits
