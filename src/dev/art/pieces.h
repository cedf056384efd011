#pragma once
// The pictures cupid-art draws, each at a design size and a pixel scale.
#include <string>
#include <vector>

#include "paint.h"

namespace art {

// Pictures are drawn at twice their design size, for crisp text-sized detail on large screens.
constexpr double SCALE = 2.0;

// Character-card backgrounds, portrait-oriented.
constexpr int CARD_W = 220, CARD_H = 300;
enum class Gender { male, female };
Surface card_base(Gender gender, double scale = SCALE);

// Event tags, plain (the theme's tag bases) and as map bubbles with a tail (EventTag's).
constexpr int TAG_W = 270, TAG_H = 76;
enum class TagKind { normal, pull, indulge, hate };
Surface tag_base(TagKind kind, double scale = SCALE);
Surface event_bubble(TagKind kind, double scale = SCALE);

// The small alarm clock of events about to expire.
constexpr int ALARM_SIZE = 48;
Surface alarm_icon(double scale = SCALE);

// The stretchable frames, drawn one texel per unit of their layouts' nine-patch borders.
enum class ButtonState { normal, hover, pressed };
constexpr int BUTTON_W = 120, BUTTON_H = 75;  // borders 24 / 14 / 24 / 16
Surface common_button(ButtonState state, double scale = SCALE);
constexpr int TAB_W = 96, TAB_H = 62;  // borders 26 / 24 / 26 / 24
Surface handbook_tab(bool selected, double scale = SCALE);
constexpr int TALK_W = 64, TALK_H = 64;  // borders 16 / 16 / 16 / 18
// The skit's speech bubble; the player's own lines get a blush variant.
Surface talk_bubble(bool player, double scale = SCALE);

// The title's badge: a winged heart with cupid's arrow through it.
constexpr int BADGE_W = 150, BADGE_H = 96;
Surface title_badge(double scale = SCALE);

// The action cards' faces, at the size the deal shows them (the hand shrinks them).
constexpr int FACE_W = 346, FACE_H = 532;
enum class FaceKind { traction, indulge, hatred };
Surface card_face(FaceKind kind, double scale = SCALE);

// Small game-screen icons and the detail panel's empty-slot pictures.
constexpr int ICON_SIZE = 32;
Surface energy_icon(double scale = SCALE);
Surface time_icon(double scale = SCALE);
constexpr int SLOT_ICON_W = 80, SLOT_ICON_H = 80;
Surface slot_add_icon(double scale = SCALE);
Surface slot_card_icon(double scale = SCALE);

// The ending medallions of the collection and the ending screen, and the locked seal.
constexpr int ENDING_SIZE = 120;
enum class EndingIcon { fail, cupid, card_fail, crash, truth, demon, locked };
Surface ending_icon(EndingIcon icon, double scale = SCALE);

// The launcher icon, square, at a size in pixels: each size is its own drawing, crisp at 48.
// Its files carry the game's application id (CUPID_APP_ID, from the build).
Surface app_icon(int pixels);
// The same badge as a scalable SVG picture; false when the file cannot be written.
bool write_app_icon_svg(const std::string& path);
// Where the icon of `size` ("48x48", ..., "scalable") goes, under the package root.
std::string app_icon_path(const std::string& size, const std::string& extension);

// One picture of the set: its package path and how to draw it.
struct Piece {
  std::string name;  // file name without folder and extension
  std::string path;  // package path
  Surface (*draw)(double scale);
};
const std::vector<Piece>& pieces();

// Every picture on one sheet, on the game's backgrounds, at design size with sample text and
// at full size, to check that they sit together.
bool write_contact_sheet(const std::string& path);

}  // namespace art
