// The shared UI theme: lookups by gender, card type, relationship and tag kind, the
// two faces and their fallbacks, the image cache, the builders, and the packaged art it names.
#include "ui/ui_theme.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/fake_mixer.h"
#include "audio/sfx.h"
#include "engine/box_container.h"
#include "engine/compositor.h"
#include "engine/resources.h"
#include "engine/scene_tree.h"
#include "engine/scroll_container.h"
#include "engine/temp_package.h"
#include "platform/files.h"
#include "support/temp_dir.h"
#include "test_pictures.h"

namespace cupid {
namespace {

using testing::TempPackage;

Color hex(unsigned rgb, double a = 1.0) { return theme_detail::hex(rgb, a); }

// Writes a small valid PNG into the package.
void write_png(const TempPackage& package, const std::string& path, int w = 8, int h = 8) {
  testing::write_png(join_path(package.root(), path), w, h);
}

// Some font file of the system's, to stand in for a packaged face; empty when there is none.
std::string some_system_font_file() {
  // FcFontMatch expects a pattern that has gone through both substitutions, which fill in the
  // configured aliases and the defaults. A null config means the current one.
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
    // The string belongs to the match, so it is copied before the match is destroyed below.
    file = reinterpret_cast<const char*>(path);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

// A link avoids copying the font; the theme then reads it under a package path. create_symlink
// throws when the name is already taken, so each face is linked only once per package.
void link_font(const TempPackage& package, const std::string& path, const std::string& system_file) {
  const std::filesystem::path full = join_path(package.root(), path);
  std::filesystem::create_directories(full.parent_path());
  std::filesystem::create_symlink(system_file, full);
}

// --- Palette and lookups ---

TEST(UiThemePalette, ValuesOfThePart) {
  EXPECT_EQ(UiTheme::CREAM, hex(0xFFF6EC));
  EXPECT_EQ(UiTheme::CARD_BG, Color::rgb(1, 1, 1, 0.94));
  EXPECT_EQ(UiTheme::TEXT, hex(0x5B4A3F));
  EXPECT_EQ(UiTheme::TEXT_SOFT, hex(0x8A7A6E));
  EXPECT_EQ(UiTheme::PINK, hex(0xFF9BB5));
  EXPECT_EQ(UiTheme::PINK_DEEP, hex(0xFF7FA3));
  EXPECT_EQ(UiTheme::BLUE, hex(0x7FB6E8));
  EXPECT_EQ(UiTheme::BLUE_DEEP, hex(0x5E9BD6));
  EXPECT_EQ(UiTheme::YELLOW, hex(0xFFD37A));
  EXPECT_EQ(UiTheme::YELLOW_DEEP, hex(0xF5B84C));
  EXPECT_EQ(UiTheme::GREEN, hex(0xA8CBA0));
  EXPECT_EQ(UiTheme::RED, hex(0xE86A6A));
  EXPECT_EQ(UiTheme::PURPLE, hex(0xB0A2E0));
  EXPECT_EQ(UiTheme::SHADOW, Color::rgb(0.36, 0.27, 0.20, 0.16));
  EXPECT_EQ(*Color::from_hex("#5B4A3F"), UiTheme::TEXT);  // the same reading as layout files
}

TEST(UiThemeCardBase, MaleIsOnlyTheExactMaleGender) {
  // The comparison is exact and untrimmed: a trailing space or the English word already gives the
  // female base, as does an empty gender.
  EXPECT_EQ(UiTheme::card_base_path("男"), "assets/cards/card_base_male.png");
  EXPECT_EQ(UiTheme::card_base_color("男"), hex(0xDEEBFF));
  EXPECT_EQ(UiTheme::card_border_color("男"), hex(0x8FB4E8));
  for (const char* gender : {"女", "", "male", "男 ", "其他"}) {
    SCOPED_TRACE(gender);
    EXPECT_EQ(UiTheme::card_base_path(gender), "assets/cards/card_base_female.png");
    EXPECT_EQ(UiTheme::card_base_color(gender), hex(0xFFDEEB));
    EXPECT_EQ(UiTheme::card_border_color(gender), hex(0xF291BC));
  }
}

TEST(UiThemeColors, CardTypesWithPinkForAnyOther) {
  EXPECT_EQ(UiTheme::card_type_color("牵引"), hex(0xF5A8C0));
  EXPECT_EQ(UiTheme::card_type_color("纵情"), hex(0xC89BE8));
  EXPECT_EQ(UiTheme::card_type_color("恨意"), hex(0x8B8FA8));
  for (const char* type : {"", "友情", "牵引卡"}) EXPECT_EQ(UiTheme::card_type_color(type), UiTheme::PINK) << type;
}

TEST(UiThemeColors, RelationshipsWithGreyForStrangersAndAnyOther) {
  EXPECT_EQ(UiTheme::relationship_color("恋人"), UiTheme::PINK_DEEP);
  EXPECT_EQ(UiTheme::relationship_color("暧昧"), UiTheme::PURPLE);
  EXPECT_EQ(UiTheme::relationship_color("朋友"), UiTheme::GREEN);
  EXPECT_EQ(UiTheme::relationship_color("仇人"), UiTheme::RED);
  for (const char* label : {"陌生人", "", "前任"}) {
    EXPECT_EQ(UiTheme::relationship_color(label), hex(0xB8AB9E)) << label;
  }
}

TEST(UiThemeEventTag, KindsOfTheTableAndTheNormalBaseForAnyOther) {
  EXPECT_EQ(UiTheme::event_tag_base_path(""), "assets/icons/tag_base_normal.png");
  EXPECT_EQ(UiTheme::event_tag_base_path("牵引"), "assets/icons/tag_base_pull.png");
  EXPECT_EQ(UiTheme::event_tag_base_path("纵情"), "assets/icons/tag_base_indulge.png");
  EXPECT_EQ(UiTheme::event_tag_base_path("恨意"), "assets/icons/tag_base_hate.png");
  EXPECT_EQ(UiTheme::event_tag_color(""), Color::rgb(1, 1, 1, 0.94));
  EXPECT_EQ(UiTheme::event_tag_color("牵引"), hex(0xFBDDE8));
  EXPECT_EQ(UiTheme::event_tag_color("纵情"), hex(0xE9DFF7));
  EXPECT_EQ(UiTheme::event_tag_color("恨意"), hex(0xDCE9FB));
  for (const char* kind : {"友情", "牵引 ", "normal"}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(UiTheme::event_tag_base_path(kind), "assets/icons/tag_base_normal.png");
    EXPECT_EQ(UiTheme::event_tag_color(kind), Color::rgb(1, 1, 1, 0.94));
  }
}

// --- Images ---

TEST(UiThemeImages, CardBaseAbsentAtFirstStaysAbsentForTheRun) {
  TempPackage package;
  EXPECT_EQ(UiTheme::card_base("男"), nullptr);
  // The counter belongs to the shared Resources and runs on from whatever was decoded before, so
  // the tests compare with a value taken beforehand rather than with zero.
  const int decodes = Resources::shared().decode_count();
  // The file turns up later: the miss was remembered and nothing is probed again.
  write_png(package, UiTheme::CARD_BASE_MALE_PATH);
  EXPECT_EQ(UiTheme::card_base("男"), nullptr);
  EXPECT_EQ(UiTheme::card_base("男"), nullptr);
  EXPECT_EQ(Resources::shared().decode_count(), decodes);
}

TEST(UiThemeImages, CardBasePresentIsDecodedOnceAndShared) {
  TempPackage package;
  write_png(package, UiTheme::CARD_BASE_FEMALE_PATH, 10, 14);
  const int decodes = Resources::shared().decode_count();
  auto first = UiTheme::card_base("女");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 10);
  EXPECT_EQ(first->height(), 14);
  EXPECT_EQ(UiTheme::card_base(""), first);  // the same female base, from the cache
  EXPECT_EQ(Resources::shared().decode_count(), decodes + 1);
}

TEST(UiThemeImages, CachedTexLoadsOnceAndRemembersMisses) {
  TempPackage package;
  write_png(package, UiTheme::ALARM_ICON_PATH);
  const int decodes = Resources::shared().decode_count();
  auto alarm = UiTheme::alarm_icon();
  ASSERT_NE(alarm, nullptr);
  EXPECT_EQ(UiTheme::cached_tex(UiTheme::ALARM_ICON_PATH), alarm);
  EXPECT_EQ(UiTheme::cached_tex("assets/icons/nothing.png"), nullptr);
  EXPECT_EQ(UiTheme::cached_tex("assets/icons/nothing.png"), nullptr);
  // One decode in total: the icon was read once for two lookups through different functions, and
  // the two misses decode nothing.
  EXPECT_EQ(Resources::shared().decode_count(), decodes + 1);
}

TEST(UiThemeImages, EventTagBaseOfAnUnknownKindIsTheNormalImage) {
  TempPackage package;
  write_png(package, "assets/icons/tag_base_normal.png");
  auto normal = UiTheme::event_tag_base("");
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(UiTheme::event_tag_base("友情"), normal);
  // Falling back to the normal image depends on the kind and not on the file. A known kind whose
  // file is missing gives null, so callers have to handle that.
  EXPECT_EQ(UiTheme::event_tag_base("牵引"), nullptr);  // its own file is not in this package
}

// --- Fonts ---

TEST(UiThemeFonts, Weight599IsRegularAnd600IsBold) {
  // Addresses are compared, so both calls must return the same kept face and not an equal copy.
  // Weights are split at 600 into two faces, and a label stores 400 or 700 in place of the weight
  // asked for: 599 becomes 400, 600 becomes 700.
  EXPECT_EQ(&UiTheme::font(), &UiTheme::base_font());
  EXPECT_EQ(&UiTheme::font(400), &UiTheme::base_font());
  EXPECT_EQ(&UiTheme::font(599), &UiTheme::base_font());
  EXPECT_EQ(&UiTheme::font(600), &UiTheme::bold_font());
  EXPECT_EQ(&UiTheme::font(700), &UiTheme::bold_font());
  EXPECT_EQ(&UiTheme::font(900), &UiTheme::bold_font());
  EXPECT_EQ(UiTheme::label("字", 20, UiTheme::TEXT, 599)->font_weight(), 400);
  EXPECT_EQ(UiTheme::label("字", 20, UiTheme::TEXT, 600)->font_weight(), 700);
}

TEST(UiThemeFonts, FacesAreLoadedOnceAndKept) {
  const FontFace& base = UiTheme::base_font();
  EXPECT_FALSE(base.family.empty());
  EXPECT_EQ(&UiTheme::base_font(), &base);
  EXPECT_EQ(&UiTheme::bold_font(), &UiTheme::bold_font());
  // The game does not package the optional faces: both are the platform's face.
  if (!Resources::shared().exists(UiTheme::BASE_FONT_PATH)) {
    EXPECT_EQ(base, UiTheme::platform_face());
  }
  // The check on the file keeps the test valid with a package that does ship a bold face, where
  // the two faces may differ.
  if (!Resources::shared().exists(UiTheme::BOLD_FONT_PATH)) {
    EXPECT_EQ(UiTheme::bold_font(), base);
  }
}

TEST(UiThemeFonts, BothFacesAbsentGiveThePlatformFace) {
  TempPackage package;
  // The fallbacks form a chain: a missing regular file gives the platform face, and a missing bold
  // file gives whatever the regular lookup returned. With neither file both end at the platform
  // face, which has no package path.
  const FontFace regular = UiTheme::load_face(UiTheme::BASE_FONT_PATH, UiTheme::platform_face());
  EXPECT_EQ(regular, UiTheme::platform_face());
  EXPECT_TRUE(regular.path.empty());
  EXPECT_EQ(UiTheme::load_face(UiTheme::BOLD_FONT_PATH, regular), UiTheme::platform_face());
}

TEST(UiThemeFonts, BoldFaceAbsentMakesBoldTextUseTheRegularFace) {
  const std::string system_file = some_system_font_file();
  if (system_file.empty()) GTEST_SKIP() << "no system font to stand in for the packaged face";
  TempPackage package;
  link_font(package, UiTheme::BASE_FONT_PATH, system_file);
  const FontFace regular = UiTheme::load_face(UiTheme::BASE_FONT_PATH, UiTheme::platform_face());
  EXPECT_EQ(regular.path, UiTheme::BASE_FONT_PATH);
  EXPECT_FALSE(regular.family.empty());
  EXPECT_EQ(UiTheme::load_face(UiTheme::BOLD_FONT_PATH, regular), regular);
  // Present, the bold file is a face of its own.
  link_font(package, UiTheme::BOLD_FONT_PATH, system_file);
  // load_face looks at the package again on this call: the earlier miss for the same path was not
  // remembered. base_font and bold_font, in contrast, hand out one kept face.
  EXPECT_EQ(UiTheme::load_face(UiTheme::BOLD_FONT_PATH, regular).path, UiTheme::BOLD_FONT_PATH);
}

TEST(UiThemeFonts, AFaceFileThatDoesNotLoadFallsBack) {
  TempPackage package;
  package.write(UiTheme::BOLD_FONT_PATH, "not a font");
  const FontFace fallback{"Some Family", "assets/fonts/x.otf"};
  EXPECT_EQ(UiTheme::load_face(UiTheme::BOLD_FONT_PATH, fallback), fallback);
}

// --- Builders ---

TEST(UiThemeBuilders, LabelIsCentredInTheFaceOfItsWeight) {
  auto l = UiTheme::label("丘比特", 24);
  EXPECT_EQ(l->text(), "丘比特");
  EXPECT_EQ(l->font_size(), 24);
  EXPECT_EQ(l->color(), UiTheme::TEXT);
  EXPECT_EQ(l->font_family(), UiTheme::base_font().family);
  EXPECT_EQ(l->font_weight(), 400);
  auto bold = UiTheme::label("实习", 30, UiTheme::RED, 700);
  EXPECT_EQ(bold->color(), UiTheme::RED);
  EXPECT_EQ(bold->font_family(), UiTheme::bold_font().family);
  EXPECT_EQ(bold->font_weight(), 700);
  // Centred both ways: in a box larger than the text, the ink sits in the middle.
  SceneTree tree({400, 200});
  Compositor compositor;
  compositor.set_frame(400, 200, 1, {});
  // The label gets a box far larger than its text, 400 by 200 for three characters of size 40, so
  // that ink placed at the left or top would fail the checks. Layout has to run before the frame
  // is rendered.
  Widget& placed = tree.root().add_child(UiTheme::label("一一一", 40, Color::rgb(0, 0, 0)));
  placed.set_size({400, 200});
  tree.update_layout();
  compositor.render(tree);
  cairo_surface_t* f = compositor.frame();
  // The bounds start inside out, so the first ink pixel sets all four. If nothing was drawn, right
  // stays below left and the ASSERT below stops the test before the averages are compared.
  int left = 400, right = -1, top = 200, bottom = -1;
  for (int y = 0; y < 200; ++y) {
    // The stride counts bytes and may be larger than the width times four, so it is added to the
    // byte pointer before the cast to 32 bit pixels.
    const auto* row =
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(f) + y * cairo_image_surface_get_stride(f));
    for (int x = 0; x < 400; ++x) {
      // The top byte is alpha. Nothing is painted behind the label, so alpha alone marks ink; the
      // faint edge pixels below half opacity are left out.
      if ((row[x] >> 24) < 128) continue;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, left);
  EXPECT_NEAR((left + right) / 2.0, 200, 4);
  EXPECT_NEAR((top + bottom) / 2.0, 100, 8);  // the ink of 一 sits a little off the line's middle
}

TEST(UiThemeBuilders, StyleboxRoundsAllCornersWithTheContentMargins) {
  const BoxStyle s = UiTheme::stylebox(UiTheme::CREAM);
  EXPECT_EQ(s.kind, BoxStyle::Kind::flat);
  EXPECT_EQ(s.background, UiTheme::CREAM);
  for (double r : s.radii) EXPECT_EQ(r, 18);
  EXPECT_EQ(s.content_margins, (Edges{14, 8, 14, 8}));
  EXPECT_EQ(s.border, Edges{});
  const BoxStyle small = UiTheme::stylebox(UiTheme::CREAM, 6);
  for (double r : small.radii) EXPECT_EQ(r, 6);
}

TEST(UiThemeBuilders, StyleboxWithBorderWidthZeroHasNoBorderWhateverTheColour) {
  // With width 0 the colour is dropped as well, which makes the style equal to one built without a
  // border. A leftover colour could make two styles that look the same compare as different.
  const BoxStyle none = UiTheme::stylebox(UiTheme::CREAM, 18, UiTheme::RED, 0);
  EXPECT_EQ(none.border, Edges{});
  EXPECT_EQ(none.border_color, Color::transparent());
  EXPECT_EQ(none, UiTheme::stylebox(UiTheme::CREAM));
  const BoxStyle bordered = UiTheme::stylebox(UiTheme::CREAM, 18, UiTheme::RED, 3);
  EXPECT_EQ(bordered.border, (Edges{3, 3, 3, 3}));
  EXPECT_EQ(bordered.border_color, UiTheme::RED);
}

TEST(UiThemeBuilders, PanelIsDrawnWithTheStyleboxOfItsValues) {
  EXPECT_EQ(UiTheme::panel()->style(), UiTheme::stylebox(UiTheme::CARD_BG));
  EXPECT_EQ(UiTheme::panel(UiTheme::GREEN, 9, UiTheme::BLUE, 2)->style(),
            UiTheme::stylebox(UiTheme::GREEN, 9, UiTheme::BLUE, 2));
}

TEST(UiThemeBuilders, ShadowPanelHasTheSoftShadowBelow) {
  // Differs from the plain panel in its defaults: the corners are 22 instead of 18, and there is a
  // shadow, moved 4 pixels down and not sideways.
  auto p = UiTheme::shadow_panel();
  const BoxStyle& s = p->style();
  EXPECT_EQ(s.kind, BoxStyle::Kind::flat);
  EXPECT_EQ(s.background, UiTheme::CARD_BG);
  for (double r : s.radii) EXPECT_EQ(r, 22);
  EXPECT_EQ(s.shadow_color, UiTheme::SHADOW);
  EXPECT_EQ(s.shadow_size, 10);
  EXPECT_EQ(s.shadow_offset, (Vec2{0, 4}));
  // The panel is held: a range over a temporary's member outlives the temporary.
  const auto rounder = UiTheme::shadow_panel(30);
  for (double r : rounder->style().radii) EXPECT_EQ(r, 30);
}

TEST(UiThemeBuilders, ButtonStatesCaptionAndPointer) {
  auto b = UiTheme::button("下一天");
  EXPECT_EQ(b->text(), "下一天");
  EXPECT_EQ(b->caption().font_size(), 26);
  EXPECT_EQ(b->caption().font_weight(), 700);
  EXPECT_EQ(b->caption().font_family(), UiTheme::bold_font().family);
  EXPECT_EQ(b->cursor_shape(), CursorShape::pointing_hand);
  const Color y = UiTheme::YELLOW;
  EXPECT_EQ(b->style(ButtonState::normal), UiTheme::stylebox(y, 16));
  const BoxStyle& hover = b->style(ButtonState::hover);
  // Each channel covers 8% of its remaining distance to white. Green of the yellow is 211 / 255 =
  // 0.827, so hovering gives 0.827 + 0.173 * 0.08 = 0.841.
  EXPECT_DOUBLE_EQ(hover.background.r, y.r + (1 - y.r) * 0.08);
  EXPECT_DOUBLE_EQ(hover.background.g, y.g + (1 - y.g) * 0.08);
  EXPECT_DOUBLE_EQ(hover.background.b, y.b + (1 - y.b) * 0.08);
  EXPECT_EQ(hover.radii[0], 16);
  EXPECT_EQ(hover.content_margins, (Edges{14, 8, 14, 8}));
  const BoxStyle& pressed = b->style(ButtonState::pressed);
  // Held, the channels are scaled by 0.9 from the normal colour, not from the hover colour, so the
  // two effects do not add up.
  EXPECT_DOUBLE_EQ(pressed.background.r, y.r * 0.9);
  EXPECT_DOUBLE_EQ(pressed.background.g, y.g * 0.9);
  EXPECT_DOUBLE_EQ(pressed.background.b, y.b * 0.9);
  auto custom = UiTheme::button("好", UiTheme::PINK, UiTheme::RED, 20, 8);
  EXPECT_EQ(custom->caption().font_size(), 20);
  EXPECT_EQ(custom->style(ButtonState::normal), UiTheme::stylebox(UiTheme::PINK, 8));
}

// What a button looks like in each state, read off a rendered frame: the caption keeps its
// colour, the background lightens on hover and darkens while held.
TEST(UiThemeBuilders, ButtonTextKeepsItsColourInEveryState) {
  SceneTree tree({240, 100});
  Compositor compositor;
  compositor.set_frame(240, 100, 1, {});
  Button& b = static_cast<Button&>(
      tree.root().add_child(UiTheme::button("一一一", UiTheme::YELLOW, Color::rgb(0, 0, 1), 40)));
  b.set_position({20, 10});
  b.set_size({200, 80});
  tree.update_layout();
  struct Look {
    int text_pixels = 0;  // pure caption colour
    uint32_t background = 0;
  };
  auto look = [&] {
    compositor.render(tree);
    cairo_surface_t* f = compositor.frame();
    Look out;
    for (int y = 10; y < 90; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(f) +
                                                          y * cairo_image_surface_get_stride(f));
      // Counts only fully opaque pure blue, so the smoothed edges of the strokes are left out. A
      // caption that changed colour in some state would bring the count down to zero.
      for (int x = 20; x < 220; ++x) out.text_pixels += row[x] == 0xFF0000FFu;
    }
    // Samples the pixel at (40, 20), which is 20 right of and 10 below the button's corner: past
    // the rounding and to the left of the centred caption, so it shows the plain background. The
    // row offset is in bytes and is added before the cast; the index 40 counts pixels.
    out.background = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(f) +
                                                       20 * cairo_image_surface_get_stride(f))[40];
    return out;
  };
  auto channel = [](uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); };
  const Look normal = look();
  tree.dispatch({PointerKind::motion, BUTTON_NONE, false, {120, 50}});
  ASSERT_EQ(b.state(), ButtonState::hover);
  const Look hover = look();
  // No release follows, so the button stays held while the frame is read.
  tree.dispatch({PointerKind::press, BUTTON_LEFT, false, {120, 50}});
  ASSERT_EQ(b.state(), ButtonState::pressed);
  const Look pressed = look();
  for (const Look* l : {&normal, &hover, &pressed}) EXPECT_GT(l->text_pixels, 20);
  // Background FFD37A: hovered each channel moves 8% toward white, held it loses 10%.
  EXPECT_EQ(normal.background, 0xFFFFD37Au);
  // Green goes from 211 to 214.52 and blue from 122 to 132.64; red is already 255 and cannot rise,
  // so it is not checked. Held, red falls to 229.5 and green to 189.9. The tolerance of 1 covers
  // rounding to whole bytes.
  EXPECT_NEAR(channel(hover.background, 8), 0xD3 + (255 - 0xD3) * 0.08, 1);
  EXPECT_NEAR(channel(hover.background, 0), 0x7A + (255 - 0x7A) * 0.08, 1);
  EXPECT_NEAR(channel(pressed.background, 16), 255 * 0.9, 1);
  EXPECT_NEAR(channel(pressed.background, 8), 0xD3 * 0.9, 1);
}

TEST(UiThemeBuilders, EveryPressPlaysTheClick) {
  cupid::testing::TempDir clips{"click.ogg", "error.ogg"};
  cupid::testing::FakeMixer mixer;
  // The button is not handed this object: constructing it is enough for later presses to be heard.
  // It is declared after the clips and the mixer it is built from, so it is destroyed before them.
  Sfx sfx(mixer, clips.path());
  SceneTree tree({400, 300});
  Button& b = static_cast<Button&>(tree.root().add_child(UiTheme::button("确定")));
  b.set_position({100, 100});
  b.set_size({120, 50});
  int presses = 0;
  auto counted = b.pressed.connect([&] { ++presses; });
  tree.update_layout();
  auto click = [&](Vec2 at) {
    tree.dispatch({PointerKind::press, BUTTON_LEFT, false, at});
    tree.dispatch({PointerKind::release, BUTTON_LEFT, false, at});
  };
  click({150, 120});
  click({150, 120});
  EXPECT_EQ(presses, 2);
  ASSERT_EQ(mixer.started_on.size(), 2u);
  EXPECT_EQ(mixer.channel_clip[0], clips.file("click.ogg"));
  // The second click is expected on channel 1, so it does not replace the first one on channel 0.
  EXPECT_EQ(mixer.channel_clip[1], clips.file("click.ogg"));
  // A press that ends off the button is no press, and makes no sound.
  tree.dispatch({PointerKind::press, BUTTON_LEFT, false, {150, 120}});
  // The press began on the button, which covers 100 to 220 across and 100 to 150 down, and (10,
  // 10) lies outside. Whether a press counts is thus settled only at the release.
  tree.dispatch({PointerKind::release, BUTTON_LEFT, false, {10, 10}});
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(mixer.started_on.size(), 2u);
}

TEST(UiThemeBuilders, ButtonWithoutAnySfxIsSilentAndStillPresses) {
  SceneTree tree({400, 300});
  Button& b = static_cast<Button&>(tree.root().add_child(UiTheme::button("确定")));
  b.set_size({120, 50});
  int presses = 0;
  auto counted = b.pressed.connect([&] { ++presses; });
  tree.update_layout();
  tree.dispatch({PointerKind::press, BUTTON_LEFT, false, {50, 20}});
  tree.dispatch({PointerKind::release, BUTTON_LEFT, false, {50, 20}});
  EXPECT_EQ(presses, 1);
}

// --- Pointer pass-through ---

// A scrolling list of rows, each a panel with a label and a button in it.
struct RowList {
  SceneTree tree{{400, 300}};
  // list and rows point at widgets inside the tree, so they are usable only as long as this object
  // lives.
  ScrollContainer* list = nullptr;
  std::vector<Widget*> rows;

  RowList() {
    list = &tree.root().add<ScrollContainer>();
    list->set_size({400, 300});
    auto& column = list->add<BoxContainer>(true);
    // Ten rows of at least 80 make the column at least 800 high in a view of 300. That leaves 500
    // or more to scroll, enough for the 120 and 170 the drag test expects without reaching the
    // end.
    for (int i = 0; i < 10; ++i) {
      Widget& row = column.add_child(UiTheme::panel());
      row.set_custom_minimum_size({400, 80});
      auto& inside = row.add<BoxContainer>(false);
      inside.add_child(UiTheme::label("第" + std::to_string(i) + "行", 20));
      inside.add_child(UiTheme::button("看"));
      rows.push_back(&row);
    }
    tree.update_layout();
  }

  // Goes through the midpoint, as from y 200 over 140 to 80, so the list sees a movement in steps
  // instead of one jump. The closing layout pass brings the rows to the new scroll position, so
  // that rectangles and hit tests read afterwards are current.
  void drag(Vec2 from, Vec2 to) {
    tree.dispatch({PointerKind::press, BUTTON_LEFT, false, from});
    tree.dispatch({PointerKind::motion, BUTTON_NONE, false, {from.x, (from.y + to.y) / 2}});
    tree.dispatch({PointerKind::motion, BUTTON_NONE, false, to});
    tree.dispatch({PointerKind::release, BUTTON_LEFT, false, to});
    tree.update_layout();
  }
};

TEST(UiThemePassThrough, WholeSubtreeIgnoresThePointer) {
  RowList l;
  Widget& row = *l.rows[0];
  UiTheme::set_subtree_mouse_ignore(row);
  std::vector<Widget*> todo{&row};
  int count = 0;
  while (!todo.empty()) {
    Widget* w = todo.back();
    todo.pop_back();
    ++count;
    EXPECT_EQ(w->mouse_filter(), MouseFilter::ignore) << w->class_name();
    for (const auto& c : w->children()) todo.push_back(c.get());
  }
  EXPECT_EQ(count, 4);  // the row, its column, the label and the button
  EXPECT_EQ(l.rows[1]->mouse_filter(), MouseFilter::stop);  // its neighbours are untouched
}

TEST(UiThemePassThrough, RowsStopADragUntilTheyLetItThrough) {
  RowList l;
  l.drag({100, 200}, {100, 80});
  EXPECT_EQ(l.list->scroll().y, 0);  // the row took the press
  for (Widget* row : l.rows) UiTheme::set_subtree_mouse_ignore(*row);
  // The press now lands on the list's column, which passes it on to the list.
  Widget* column = l.list->child(0);
  EXPECT_EQ(l.tree.hit_test({100, 200}), column);
  l.drag({100, 200}, {100, 80});
  EXPECT_EQ(l.list->scroll().y, 120);
  // Also over the row's own button.
  const Rect button = l.rows[3]->children()[0]->children()[1]->canvas_rect();
  // The rectangle was read after the first drag, since the list has scrolled by 120 and the button
  // moved with it. In the lookup, children()[0] is the row's box and [1] the button, which follows
  // the label.
  const Vec2 on_button{button.x + button.w / 2, button.y + button.h / 2};
  EXPECT_EQ(l.tree.hit_test(on_button), column);
  l.drag(on_button, {on_button.x, on_button.y - 50});
  // Offsets add up: the 50 of this drag come on top of the 120 from before.
  EXPECT_EQ(l.list->scroll().y, 170);
}

// --- The packaged art the theme names ---

struct PackagedImage {
  const char* path;
  // Width and height are the pixels of the file, twice the size in the design: 440 by 600 stands
  // for 220 by 300, and 540 by 152 for 270 by 76.
  int width;
  int height;
};

TEST(UiThemeArt, EveryNamedImageIsPackagedAtTwiceItsDesignSize) {
  const std::vector<PackagedImage> images{
      {UiTheme::CARD_BASE_MALE_PATH, 440, 600},
      {UiTheme::CARD_BASE_FEMALE_PATH, 440, 600},
      {"assets/icons/tag_base_normal.png", 540, 152},
      {"assets/icons/tag_base_pull.png", 540, 152},
      {"assets/icons/tag_base_indulge.png", 540, 152},
      {"assets/icons/tag_base_hate.png", 540, 152},
      {UiTheme::ALARM_ICON_PATH, 96, 96},
      {"assets/ui_res/res_gamescreen/event_traction.png", 540, 152},
      {"assets/ui_res/res_gamescreen/event_indulge.png", 540, 152},
      {"assets/ui_res/res_gamescreen/event_hatred.png", 540, 152},
      {"assets/ui_res/res_gamescreen/event_normal.png", 540, 152},
  };
  for (const PackagedImage& want : images) {
    SCOPED_TRACE(want.path);
    // No TempPackage is set up in this test, so the paths are read from the game's own package.
    auto img = UiTheme::cached_tex(want.path);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width(), want.width);
    EXPECT_EQ(img->height(), want.height);
  }
  // Goes through the theme's own table, so a kind added there is checked for its image without a
  // change here.
  for (const auto& entry : UiTheme::EVENT_TAG_BASE_PATHS) EXPECT_NE(UiTheme::event_tag_base(entry.kind), nullptr);
  EXPECT_NE(UiTheme::card_base("男"), nullptr);
  EXPECT_NE(UiTheme::card_base("女"), nullptr);
  EXPECT_NE(UiTheme::alarm_icon(), nullptr);
}

}  // namespace
}  // namespace cupid
