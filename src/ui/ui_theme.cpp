/*
 * Maps genders, card types, relationship labels and event kinds to palette colours and image
 * paths, and builds ready-styled widgets from the same values. Each lookup has a fallback for a
 * key it does not know, so callers need not check their strings first. Image lookups all end in
 * the shared resource cache. Fonts form a chain: the bold face falls back to the base face, which
 * falls back to the platform's. The text builders take their family from font(), and panel() and
 * button() take their boxes from stylebox().
 */
#include "ui/ui_theme.h"

#include <cmath>

#include <fontconfig/fontconfig.h>

#include "audio/sfx.h"
#include "engine/resources.h"
#include "platform/files.h"
#include "platform/signal.h"

namespace cupid {

namespace {

bool is_male(std::string_view gender) { return gender == "男"; }

// A button that plays the click on every press, for as long as it lives.
class ClickingButton final : public Button {
 public:
  explicit ClickingButton(std::string text) : Button(std::move(text)) {
    click_ = pressed.connect([] { Sfx::splay(UiTheme::CLICK_SOUND); });
  }

 private:
  Connection click_;
};

// The family of a font file that is already among the program's own fonts, else empty.
std::string registered_family(const std::string& file) {
  // FcSetApplication lists only fonts the program added itself, so an installed system font never
  // matches here. The set is null until one is added.
  FcFontSet* set = FcConfigGetFonts(FcConfigGetCurrent(), FcSetApplication);
  if (!set) return {};
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* path = nullptr;
    FcChar8* family = nullptr;
    // Paths are compared as exact text, so the same file spelled another way counts as not
    // registered. Fontconfig keeps ownership of both strings: they must not be freed, and the
    // family is copied on return.
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) == FcResultMatch && path &&
        file == reinterpret_cast<const char*>(path) &&
        FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family) {
      return reinterpret_cast<const char*>(family);
    }
  }
  return {};
}

// Returns a reference into the table, so pass only tables that outlive the result, as the static
// ones do.
template <typename Entry>
const Entry& tag_entry(const std::array<Entry, 4>& table, std::string_view kind) {
  for (const Entry& e : table) {
    if (e.kind == kind) return e;
  }
  return table[0];  // the empty kind
}

}  // namespace

// --- Lookups ---

std::string_view UiTheme::card_base_path(std::string_view gender) {
  return is_male(gender) ? CARD_BASE_MALE_PATH : CARD_BASE_FEMALE_PATH;
}

std::shared_ptr<Image> UiTheme::card_base(std::string_view gender) {
  // The engine's image cache holds every packaged image once, misses included.
  return Resources::shared().image(card_base_path(gender));
}

Color UiTheme::card_base_color(std::string_view gender) {
  return is_male(gender) ? CARD_BASE_MALE : CARD_BASE_FEMALE;
}

Color UiTheme::card_border_color(std::string_view gender) {
  return is_male(gender) ? CARD_BORDER_MALE : CARD_BORDER_FEMALE;
}

Color UiTheme::card_type_color(std::string_view card_type) {
  if (card_type == "牵引") return CARD_PULL;
  if (card_type == "纵情") return CARD_INDULGE;
  if (card_type == "恨意") return CARD_HATE;
  return PINK;
}

Color UiTheme::relationship_color(std::string_view label) { return relation_look(label).color; }

const UiTheme::RelationLook& UiTheme::relation_look(std::string_view label) {
  for (const RelationLook& look : RELATION_LOOKS) {
    if (look.label == label) return look;
  }
  // Relies on the strangers' row staying last in the table; a row appended after it would become
  // the fallback.
  return RELATION_LOOKS.back();  // the strangers' look
}

Color UiTheme::text_on(const Color& background) {
  // Contrast of relative luminances, as the web's accessibility guidelines measure it.
  auto luminance = [](const Color& c) {
    // Undoes the sRGB curve, since luminance is a weighted sum of linear light. Alpha is ignored,
    // so a translucent background is judged as if opaque.
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  const double bg = luminance(background);
  const double against_white = 1.05 / (bg + 0.05);
  const double against_ink = (bg + 0.05) / (luminance(CHIP_INK) + 0.05);
  // The choice flips at a background luminance of about 0.30. GREEN has about 0.54: white gives
  // 1.05 / 0.59, about 1.8, and ink 0.59 / 0.12, about 5, so ink wins. A tie goes to white.
  return against_ink > against_white ? CHIP_INK : Color{1, 1, 1, 1};
}

std::shared_ptr<Image> UiTheme::cached_tex(std::string_view path) { return Resources::shared().image(path); }

std::string_view UiTheme::event_tag_base_path(std::string_view kind) {
  return tag_entry(EVENT_TAG_BASE_PATHS, kind).path;
}

std::shared_ptr<Image> UiTheme::event_tag_base(std::string_view kind) {
  // An unknown kind gets the empty kind's picture, but a known kind whose file is missing gives
  // nullptr, not that picture.
  return cached_tex(event_tag_base_path(kind));
}

Color UiTheme::event_tag_color(std::string_view kind) { return tag_entry(EVENT_TAG_COLORS, kind).color; }

std::shared_ptr<Image> UiTheme::alarm_icon() { return cached_tex(ALARM_ICON_PATH); }

// --- Fonts ---

FontFace UiTheme::platform_face() {
  // The application-wide default face. It is the packaged regular face only once that face
  // loaded, and then the fallback is never needed.
  return {default_font_family(), ""};
}

FontFace UiTheme::load_face(std::string_view path, const FontFace& fallback) {
  const auto full = Resources::shared().resolve(path);
  if (!full || !file_exists(*full)) return fallback;
  // The start-up default font may have registered the same file already.
  std::string family = registered_family(*full);
  if (family.empty()) family = register_font_file(*full);
  if (family.empty()) return fallback;
  // Keeps the package path as given, not the resolved one, so a face compares equal to another by
  // its package name.
  return {std::move(family), std::string(path)};
}

const FontFace& UiTheme::base_font() {
  // Set on the first call and kept, so a failed load is not retried later.
  static const FontFace face = load_face(BASE_FONT_PATH, platform_face());
  return face;
}

const FontFace& UiTheme::bold_font() {
  static const FontFace face = load_face(BOLD_FONT_PATH, base_font());
  return face;
}

const FontFace& UiTheme::font(int weight) { return weight >= BOLD_FROM ? bold_font() : base_font(); }

// --- Builders ---

std::unique_ptr<Label> UiTheme::label(std::string text, double size, const Color& color, int weight) {
  auto out = std::make_unique<Label>(std::move(text));
  // Weights collapse to two: 500 is drawn as 400, and 600 as 700.
  out->set_font_family(font(weight).family);
  // One family may hold both faces (the packaged pair, or the system's): the weight picks.
  out->set_font_weight(weight >= BOLD_FROM ? BOLD : REGULAR);
  out->set_font_size(size);
  out->set_color(color);
  out->set_align(HAlign::center, VAlign::center);
  return out;
}

BoxStyle UiTheme::stylebox(const Color& background, double radius, const Color& border_color,
                           double border_width) {
  BoxStyle style = BoxStyle::flat(background, radius);
  style.content_margins = CONTENT_MARGINS;
  // With a width of 0 or less, the border colour has no effect.
  if (border_width > 0) style.set_border(border_width, border_color);
  return style;
}

std::unique_ptr<PanelContainer> UiTheme::panel(const Color& background, double radius, const Color& border_color,
                                               double border_width) {
  auto out = std::make_unique<PanelContainer>();
  out->set_style(stylebox(background, radius, border_color, border_width));
  return out;
}

std::unique_ptr<Button> UiTheme::button(std::string text, const Color& background, const Color& text_color,
                                        double font_size, double radius) {
  auto out = std::make_unique<ClickingButton>(std::move(text));
  Label& caption = out->caption();
  caption.set_font_family(font(BOLD).family);
  caption.set_font_weight(BOLD);
  caption.set_font_size(font_size);
  // The engine's buttons take no keyboard focus, so there is no focus ring to turn off.
  for (ButtonState state : {ButtonState::normal, ButtonState::hover, ButtonState::pressed}) {
    out->set_font_color(state, text_color);
  }
  out->set_style(ButtonState::normal, stylebox(background, radius));
  // Both shades derive from the normal background here, once; restyling only the normal state
  // later leaves them on the old colour.
  out->set_style(ButtonState::hover, stylebox(background.lightened(HOVER_LIGHTEN), radius));
  out->set_style(ButtonState::pressed, stylebox(background.darkened(PRESSED_DARKEN), radius));
  out->set_cursor_shape(CursorShape::pointing_hand);
  return out;
}

std::unique_ptr<PanelContainer> UiTheme::shadow_panel(double radius) {
  // Built without stylebox(), so CONTENT_MARGINS is not applied; content that needs padding must
  // bring its own.
  BoxStyle style = BoxStyle::flat(CARD_BG, radius);
  style.shadow_color = SHADOW;
  style.shadow_size = SHADOW_SIZE;
  style.shadow_offset = SHADOW_OFFSET;
  auto out = std::make_unique<PanelContainer>();
  out->set_style(style);
  return out;
}

void UiTheme::set_subtree_mouse_ignore(Widget& widget) {
  widget.set_mouse_filter(MouseFilter::ignore);
  // Reaches only the children present now; a widget added later keeps its own filter. Buttons
  // below stop taking presses too.
  for (const auto& child : widget.children()) set_subtree_mouse_ignore(*child);
}

}  // namespace cupid
