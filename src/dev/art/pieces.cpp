#include "pieces.h"

#include "ui/ui_theme.h"

namespace art {

const std::vector<Piece>& pieces() {
  using cupid::UiTheme;
  static const std::vector<Piece> list{
      {"card_base_male", UiTheme::CARD_BASE_MALE_PATH, [](double s) { return card_base(Gender::male, s); }},
      {"card_base_female", UiTheme::CARD_BASE_FEMALE_PATH, [](double s) { return card_base(Gender::female, s); }},
      {"tag_base_normal", std::string(UiTheme::event_tag_base_path("")),
       [](double s) { return tag_base(TagKind::normal, s); }},
      {"tag_base_pull", std::string(UiTheme::event_tag_base_path("牵引")),
       [](double s) { return tag_base(TagKind::pull, s); }},
      {"tag_base_indulge", std::string(UiTheme::event_tag_base_path("纵情")),
       [](double s) { return tag_base(TagKind::indulge, s); }},
      {"tag_base_hate", std::string(UiTheme::event_tag_base_path("恨意")),
       [](double s) { return tag_base(TagKind::hate, s); }},
      {"icon_alarm", UiTheme::ALARM_ICON_PATH, [](double s) { return alarm_icon(s); }},
      // EventTag's bubbles by card kind (TAG_BUBBLES).
      {"event_traction", "assets/ui_res/res_gamescreen/event_traction.png",
       [](double s) { return event_bubble(TagKind::pull, s); }},
      {"event_indulge", "assets/ui_res/res_gamescreen/event_indulge.png",
       [](double s) { return event_bubble(TagKind::indulge, s); }},
      {"event_hatred", "assets/ui_res/res_gamescreen/event_hatred.png",
       [](double s) { return event_bubble(TagKind::hate, s); }},
      {"event_normal", "assets/ui_res/res_gamescreen/event_normal.png",
       [](double s) { return event_bubble(TagKind::normal, s); }},
  };
  return list;
}

}  // namespace art
