/*
 * Holds the table that ties a picture's name to its place in the package and to the function that
 * draws it. The cupid-art main program walks the table in order, matches --only against the names,
 * calls the draw function with the chosen scale and writes the resulting surface to the path. Many
 * paths come straight from the constants and lookups of the game's own UI code, so a path changed
 * there moves the picture as well; the ones spelled out here have to be kept in step by hand.
 */
#include "pieces.h"

#include <cmath>

#include "ui/card_faces.h"
#include "ui/game_screen.h"
#include "ui/overlays/ending_collection_overlay.h"
#include "ui/overlays/skit_row.h"
#include "ui/ui_theme.h"

namespace art {

namespace {
// The collection's icon file of slot n (1..6), or its locked seal for 0.
std::string ending_icon_path(int n) {
  using cupid::EndingCollectionOverlay;
  // Slot 3 gives ICON_DIR followed by E3.png. No separator is added, so ICON_DIR has to end with
  // its own. The number is not checked against the range.
  return std::string(EndingCollectionOverlay::ICON_DIR) +
         (n == 0 ? std::string(EndingCollectionOverlay::LOCK_ICON) : "E" + std::to_string(n) + ".png");
}
}  // namespace

// CUPID_APP_ID is joined to its neighbours at compile time, so the build must define it as a
// quoted string literal. The size "48x48" with the extension "png" gives
// dist/icons/hicolor/48x48/apps/, then the id, then .png; the scalable icon goes through here too,
// with "scalable" and "svg".
std::string app_icon_path(const std::string& size, const std::string& extension) {
  return "dist/icons/hicolor/" + size + "/apps/" CUPID_APP_ID "." + extension;
}

// A new picture needs only an entry here to be drawn by the main program. The SVG launcher icon is
// not in the table, because it is written directly to a file instead of being returned as a
// surface.
const std::vector<Piece>& pieces() {
  using cupid::UiTheme;
  // Built once, on the first call, and kept until the program ends, so references to it stay
  // valid. The lambdas capture nothing, which lets them convert to the plain function pointer in
  // Piece; one that captured a variable would not compile. The results of cupid::card_face are
  // dereferenced while the table is built, so the three kinds named below must exist there even
  // when --only asks for another picture. The launcher icons take a pixel count instead of a
  // scale: at the default scale of 2 the first is 48 * 2 / 2 = 48 pixels, and at 4 it is 96.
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
      // Frames the layouts stretch: the common button, the handbook's tabs, the skit bubble.
      {"com_btn_nml", "assets/ui_res/com_btn_nml.png", [](double s) { return common_button(ButtonState::normal, s); }},
      {"com_btn_hover", "assets/ui_res/com_btn_hover.png",
       [](double s) { return common_button(ButtonState::hover, s); }},
      {"com_btn_press", "assets/ui_res/com_btn_press.png",
       [](double s) { return common_button(ButtonState::pressed, s); }},
      // The selected tab is drawn with tab_unselect, the others with tab_select.
      {"tab_unselect", "assets/ui_res/res_relation/tab_unselect.png", [](double s) { return handbook_tab(true, s); }},
      {"tab_select", "assets/ui_res/res_relation/tab_select.png", [](double s) { return handbook_tab(false, s); }},
      {"com_talk_bg", "assets/ui_res/com_talk_bg.png", [](double s) { return talk_bubble(false, s); }},
      {"com_talk_bg_self", cupid::SkitRow::YOU_BUBBLE_TEXTURE, [](double s) { return talk_bubble(true, s); }},
      {"title_badge", "assets/ui_res/title_badge.png", [](double s) { return title_badge(s); }},
      // The action cards' faces (CARD_FACES).
      {"img_card_traction", cupid::card_face("牵引")->image, [](double s) { return card_face(FaceKind::traction, s); }},
      {"img_card_indulge", cupid::card_face("纵情")->image, [](double s) { return card_face(FaceKind::indulge, s); }},
      {"img_card_hatred", cupid::card_face("恨意")->image, [](double s) { return card_face(FaceKind::hatred, s); }},
      {"icon_energy", cupid::GameScreen::AP_ICON, [](double s) { return energy_icon(s); }},
      {"img_icon_time", cupid::CARD_TIME_ICON, [](double s) { return time_icon(s); }},
      {"slot_add", "assets/ui_res/res_gamescreen/slot_add.png", [](double s) { return slot_add_icon(s); }},
      {"slot_card", "assets/ui_res/res_gamescreen/slot_card.png", [](double s) { return slot_card_icon(s); }},
      // The ending icons in the collection's slot order.
      {"E1", ending_icon_path(1), [](double s) { return ending_icon(EndingIcon::fail, s); }},
      {"E2", ending_icon_path(2), [](double s) { return ending_icon(EndingIcon::cupid, s); }},
      {"E3", ending_icon_path(3), [](double s) { return ending_icon(EndingIcon::card_fail, s); }},
      {"E4", ending_icon_path(4), [](double s) { return ending_icon(EndingIcon::crash, s); }},
      {"E5", ending_icon_path(5), [](double s) { return ending_icon(EndingIcon::truth, s); }},
      {"E6", ending_icon_path(6), [](double s) { return ending_icon(EndingIcon::demon, s); }},
      {"ending_lock", ending_icon_path(0), [](double s) { return ending_icon(EndingIcon::locked, s); }},
      // The launcher icon at the sizes the desktop asks for; the scale draws them larger too.
      {"app_icon_48", app_icon_path("48x48", "png"), [](double s) { return app_icon(std::lround(48 * s / SCALE)); }},
      {"app_icon_64", app_icon_path("64x64", "png"), [](double s) { return app_icon(std::lround(64 * s / SCALE)); }},
      {"app_icon_128", app_icon_path("128x128", "png"), [](double s) { return app_icon(std::lround(128 * s / SCALE)); }},
      {"app_icon_256", app_icon_path("256x256", "png"), [](double s) { return app_icon(std::lround(256 * s / SCALE)); }},
      {"app_icon_512", app_icon_path("512x512", "png"), [](double s) { return app_icon(std::lround(512 * s / SCALE)); }},
  };
  return list;
}

}  // namespace art
