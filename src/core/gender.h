#pragma once
// The one gender rule of the game: "男" is a man, any other text ("女", "F", "") a woman.
// Portraits, names and every pair test go by it, never by the raw text.
#include <string_view>

namespace cupid {

inline constexpr std::string_view MALE = "男";

constexpr bool is_male_gender(std::string_view gender) { return gender == MALE; }

}  // namespace cupid
