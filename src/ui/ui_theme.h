#pragma once
// The shared look of every screen and overlay: a fixed palette, the two font faces,
// the packaged UI images, and builders of ready-styled widgets, so that screens built in code
// match the ones laid out in layout files. Nothing here is ever instantiated; the only state is
// the program-long caches behind the font and image lookups.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/box_style.h"
#include "engine/button.h"
#include "engine/color.h"
#include "engine/default_font.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/widget.h"

namespace cupid {

// A font face as a text names it: the family to ask for, and the packaged file it was loaded
// from (empty for the platform's default face).
struct FontFace {
  std::string family;
  std::string path;
  bool operator==(const FontFace&) const = default;
};

namespace theme_detail {
// An opaque colour from 0xRRGGBB, with an optional alpha.
constexpr Color hex(unsigned rgb, double alpha = 1.0) {
  return Color{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}
}  // namespace theme_detail

class UiTheme {
 public:
  UiTheme() = delete;

  // --- Palette ---
  static constexpr Color CREAM = theme_detail::hex(0xFFF6EC);
  static constexpr Color CARD_BG = Color{1, 1, 1, 0.94};
  static constexpr Color TEXT = theme_detail::hex(0x5B4A3F);
  static constexpr Color TEXT_SOFT = theme_detail::hex(0x8A7A6E);
  static constexpr Color PINK = theme_detail::hex(0xFF9BB5);
  static constexpr Color PINK_DEEP = theme_detail::hex(0xFF7FA3);
  static constexpr Color BLUE = theme_detail::hex(0x7FB6E8);
  static constexpr Color BLUE_DEEP = theme_detail::hex(0x5E9BD6);
  static constexpr Color YELLOW = theme_detail::hex(0xFFD37A);
  static constexpr Color YELLOW_DEEP = theme_detail::hex(0xF5B84C);
  static constexpr Color GREEN = theme_detail::hex(0xA8CBA0);
  static constexpr Color RED = theme_detail::hex(0xE86A6A);
  static constexpr Color PURPLE = theme_detail::hex(0xB0A2E0);
  // Chip of the mischief events (恶作剧): they add hate, so never the green of 机会, and
  // cooler than the warm hate-tier chips that stand next to it.
  static constexpr Color MISCHIEF = theme_detail::hex(0x5FB0B7);
  static constexpr Color SHADOW = Color{0.36, 0.27, 0.20, 0.16};

  // --- Action-card types ---
  static constexpr Color CARD_PULL = theme_detail::hex(0xF5A8C0);     // "牵引"
  static constexpr Color CARD_INDULGE = theme_detail::hex(0xC89BE8);  // "纵情"
  static constexpr Color CARD_HATE = theme_detail::hex(0x8B8FA8);     // "恨意"

  // The colour of a relationship label outside the four coloured ones (also "陌生人").
  static constexpr Color RELATION_OTHER = theme_detail::hex(0xB8AB9E);

  // --- Relationship labels: the one look every screen gives a label ---
  // How a pair's line is stroked, so labels are told apart without their colours too.
  enum class RelationStroke { solid, wavy, dashed, dotted };
  struct RelationLook {
    std::string_view label;
    Color color;
    RelationStroke stroke;
    // Lovers carry a heart on their line.
    bool heart;
  };
  // Badges, chips, report rows, the map and its legend all read this table.
  static constexpr std::array<RelationLook, 5> RELATION_LOOKS{{
      {"恋人", PINK_DEEP, RelationStroke::solid, true},
      {"暧昧", PURPLE, RelationStroke::wavy, false},
      {"朋友", GREEN, RelationStroke::solid, false},
      {"仇人", RED, RelationStroke::dashed, false},
      {"陌生人", RELATION_OTHER, RelationStroke::dotted, false},
  }};
  // Ink for text on a relationship chip where white would be too faint.
  static constexpr Color CHIP_INK = theme_detail::hex(0x3E4967);

  // --- Character-card bases by gender: "男" is the male set, every other value the female ---
  static constexpr const char* CARD_BASE_MALE_PATH = "assets/cards/card_base_male.png";
  static constexpr const char* CARD_BASE_FEMALE_PATH = "assets/cards/card_base_female.png";
  static constexpr Color CARD_BASE_MALE = theme_detail::hex(0xDEEBFF);
  static constexpr Color CARD_BASE_FEMALE = theme_detail::hex(0xFFDEEB);
  static constexpr Color CARD_BORDER_MALE = theme_detail::hex(0x8FB4E8);
  static constexpr Color CARD_BORDER_FEMALE = theme_detail::hex(0xF291BC);

  // --- Event-tag bases by kind: a card type, or "" for an event that needs no card ---
  struct TagPath {
    std::string_view kind;
    std::string_view path;
  };
  struct TagColor {
    std::string_view kind;
    Color color;
  };
  // The empty kind comes first: a kind outside the table is treated as it.
  static constexpr std::array<TagPath, 4> EVENT_TAG_BASE_PATHS{{
      {"", "assets/icons/tag_base_normal.png"},
      {"牵引", "assets/icons/tag_base_pull.png"},
      {"纵情", "assets/icons/tag_base_indulge.png"},
      {"恨意", "assets/icons/tag_base_hate.png"},
  }};
  static constexpr std::array<TagColor, 4> EVENT_TAG_COLORS{{
      {"", Color{1, 1, 1, 0.94}},
      {"牵引", theme_detail::hex(0xFBDDE8)},
      {"纵情", theme_detail::hex(0xE9DFF7)},
      {"恨意", theme_detail::hex(0xDCE9FB)},
  }};

  static constexpr const char* ALARM_ICON_PATH = "assets/icons/icon_alarm.png";

  // --- Fonts (CSS-style weights: 400 regular, 700 bold; 600 or more selects the bold face) ---
  static constexpr const char* BASE_FONT_PATH = cupid::BASE_FONT_PATH;
  static constexpr const char* BOLD_FONT_PATH = "assets/fonts/SourceHanSansCN-Bold.otf";
  static constexpr int REGULAR = 400;
  static constexpr int BOLD = 700;
  static constexpr int BOLD_FROM = 600;

  // --- Builder defaults ---
  static constexpr double RADIUS = 18;
  static constexpr double BUTTON_RADIUS = 16;
  static constexpr double BUTTON_FONT_SIZE = 26;
  static constexpr Color BUTTON_TEXT = theme_detail::hex(0x5B4A3F);
  static constexpr double SHADOW_PANEL_RADIUS = 22;
  static constexpr double SHADOW_SIZE = 10;
  static constexpr Vec2 SHADOW_OFFSET{0, 4};
  static constexpr Edges CONTENT_MARGINS{14, 8, 14, 8};
  static constexpr double HOVER_LIGHTEN = 0.08;
  static constexpr double PRESSED_DARKEN = 0.1;
  static constexpr std::string_view CLICK_SOUND = "click";

  // --- Lookups ---
  static std::string_view card_base_path(std::string_view gender);
  // The gender's base image, loaded once; nullptr when the file is not packaged (callers then
  // draw card_base_color).
  static std::shared_ptr<Image> card_base(std::string_view gender);
  static Color card_base_color(std::string_view gender);
  static Color card_border_color(std::string_view gender);
  static Color card_type_color(std::string_view card_type);
  static Color relationship_color(std::string_view label);
  // The label's row of RELATION_LOOKS; a label outside it looks like "陌生人".
  static const RelationLook& relation_look(std::string_view label);
  // White or CHIP_INK, whichever stands out more on that background.
  static Color text_on(const Color& background);

  // The image at a package path, loaded at most once for the program's life (a miss is
  // remembered too); nullptr when the path does not exist.
  static std::shared_ptr<Image> cached_tex(std::string_view path);
  static std::string_view event_tag_base_path(std::string_view kind);
  static std::shared_ptr<Image> event_tag_base(std::string_view kind);
  static Color event_tag_color(std::string_view kind);
  static std::shared_ptr<Image> alarm_icon();

  // The regular face: BASE_FONT_PATH when it loads, else the platform's default face.
  static const FontFace& base_font();
  // The bold face: BOLD_FONT_PATH when it loads, else base_font().
  static const FontFace& bold_font();
  // bold_font() from weight BOLD_FROM on, else base_font().
  static const FontFace& font(int weight = REGULAR);
  // The rule behind the two faces: the face of the font file at a package path, or the
  // fallback when the file is missing or does not load. A file already registered is not read
  // again. base_font() and bold_font() apply it once each and keep the result.
  static FontFace load_face(std::string_view path, const FontFace& fallback);
  // The platform's default user-interface face.
  static FontFace platform_face();

  // --- Builders: each returns a new widget that the caller owns and places ---
  // A text centred both ways, in the face font(weight) gives.
  static std::unique_ptr<Label> label(std::string text, double size, const Color& color = TEXT,
                                      int weight = REGULAR);
  // A flat box with all corners rounded and content margins CONTENT_MARGINS; the border is set
  // only when its width is above 0.
  static BoxStyle stylebox(const Color& background, double radius = RADIUS,
                           const Color& border_color = Color::transparent(), double border_width = 0);
  // A panel container drawn with stylebox() of the same values.
  static std::unique_ptr<PanelContainer> panel(const Color& background = CARD_BG, double radius = RADIUS,
                                               const Color& border_color = Color::transparent(),
                                               double border_width = 0);
  // A push button: bold caption in one colour for every state, lighter when hovered and darker
  // when held, no focus ring, the pointing hand, and "click" on every press.
  static std::unique_ptr<Button> button(std::string text, const Color& background = YELLOW,
                                        const Color& text_color = BUTTON_TEXT,
                                        double font_size = BUTTON_FONT_SIZE, double radius = BUTTON_RADIUS);
  // A card-coloured panel container with a soft drop shadow.
  static std::unique_ptr<PanelContainer> shadow_panel(double radius = SHADOW_PANEL_RADIUS);
  // The widget and every widget below it let the pointer through to what lies beneath.
  static void set_subtree_mouse_ignore(Widget& widget);
};

}  // namespace cupid
