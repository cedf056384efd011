#pragma once
// The face picture of an action card by its type, shared by the hand and the deal animation.
#include <string_view>

namespace cupid {

struct CardFace {
  std::string_view type;
  const char* image;
  const char* glyph;  // drawn over the face while its picture is not packaged
};

inline constexpr CardFace CARD_FACES[] = {
    {"牵引", "assets/ui_res/res_gamescreen/img_card_traction.png", "💞"},
    {"纵情", "assets/ui_res/res_gamescreen/img_card_indulge.png", "🍷"},
    {"恨意", "assets/ui_res/res_gamescreen/img_card_hatred.png", "🥀"},
};

// The clock beside a dealt card's days left.
inline constexpr const char* CARD_TIME_ICON = "assets/ui_res/res_gamescreen/img_icon_time.png";

// The face of that type, or nullptr for a type outside the table.
inline const CardFace* card_face(std::string_view type) {
  for (const CardFace& face : CARD_FACES) {
    if (face.type == type) return &face;
  }
  return nullptr;
}

}  // namespace cupid
