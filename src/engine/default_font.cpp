#include "engine/default_font.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <stdlib.h>

#include <mutex>
#include <utility>

#include "platform/dev_log.h"
#include "platform/files.h"

namespace cupid {

namespace {
constexpr const char* MISSING_FONT = "未找到中文字体，将使用系统回退字体";
// One family, not a list: fontconfig's own fallback finds emoji. A Pango family list that
// names the emoji face makes it take digits and spaces as well.
constexpr const char* SYSTEM_FAMILY = "Noto Sans CJK SC";
// The browser build's fontconfig file, in its data package.
[[maybe_unused]] constexpr const char* WEB_FONT_CONFIG_PATH = "fonts/fonts.conf";

// Held while the program's font set changes, and by open_default_faces() while it reads the
// set from another thread.
std::mutex font_set_mutex;

std::string& family_storage() {
  static std::string family = SYSTEM_FAMILY;
  return family;
}

std::string family_of_file(const std::string& path) {
  FcFontSet* set = FcFontSetCreate();
  std::string family;
  if (FcFileScan(set, nullptr, nullptr, nullptr, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) &&
      set->nfont > 0) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(set->fonts[0], FC_FAMILY, 0, &name) == FcResultMatch && name) {
      family = reinterpret_cast<const char*>(name);
    }
  }
  FcFontSetDestroy(set);
  return family;
}

void refresh_pango() {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
}

// Makes a font file usable by fontconfig; its family, or empty when it does not load.
std::string add_font_file(const std::string& path) {
  if (!file_exists(path)) return {};
  const std::string family = family_of_file(path);
  if (family.empty()) return {};
  if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()))) return {};
  return family;
}

// Puts the fallback right after the base face in fontconfig's fallback order for that face.
void attach_fallback(const std::string& base, const std::string& fallback) {
  const std::string rule =
      "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
      "<match target=\"pattern\"><test name=\"family\"><string>" + base + "</string></test>"
      "<edit name=\"family\" mode=\"append\" binding=\"strong\"><string>" + fallback + "</string></edit>"
      "</match></fontconfig>";
  FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(rule.c_str()), FcFalse);
}

// The fontconfig half of setup_default_font(), which touches no Pango; whether the font set
// changed (Pango must then hear of it).
bool install_default_font(const std::string& package_root, const std::function<bool()>& system_covers_chinese) {
  const std::string base_path = join_path(package_root, BASE_FONT_PATH);
  if (!file_exists(base_path)) {
    // The system's face is the same design; only a machine without any Chinese face is worth a word.
    if (!system_covers_chinese()) devlog::warning(MISSING_FONT);
    return false;
  }
  const std::string base = add_font_file(base_path);
  if (base.empty()) return false;
  const std::string emoji = add_font_file(join_path(package_root, EMOJI_FONT_PATH));
  if (!emoji.empty()) attach_fallback(base, emoji);
  family_storage() = base;
  return true;
}

// Set by prepare_default_font() for use_default_font().
bool prepared_font_set_changed = false;

}  // namespace

const std::string& default_font_family() { return family_storage(); }

void prepare_default_font(const std::string& package_root) {
#ifdef __EMSCRIPTEN__
  // A page has no system fonts: it brings its own faces and their configuration.
  setenv("FONTCONFIG_FILE", join_path(package_root, WEB_FONT_CONFIG_PATH).c_str(), 0);
#endif
  FcInit();
  const std::lock_guard<std::mutex> lock(font_set_mutex);
  prepared_font_set_changed = install_default_font(package_root, system_font_covers_chinese);
}

void use_default_font() {
  if (std::exchange(prepared_font_set_changed, false)) refresh_pango();
}

void open_default_faces() {
  const std::lock_guard<std::mutex> lock(font_set_mutex);
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(map);
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_text(layout, "实习丘比特", -1);
  for (PangoWeight weight : {PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_BOLD}) {
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, default_font_family().c_str());
    pango_font_description_set_weight(font, weight);
    pango_font_description_set_absolute_size(font, DEFAULT_FONT_SIZE * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_get_extents(layout, nullptr, nullptr);
    pango_font_description_free(font);
  }
  g_object_unref(layout);
  g_object_unref(context);
  g_object_unref(map);
}

std::string register_font_file(const std::string& path) {
  const std::lock_guard<std::mutex> lock(font_set_mutex);
  const std::string family = add_font_file(path);
  // Pango keeps its own view of the fonts; tell it the set grew.
  if (!family.empty()) refresh_pango();
  return family;
}

bool system_font_covers_chinese() {
  // A few common characters of the game's texts; a face that has them all sets Chinese.
  constexpr FcChar32 SAMPLE[] = {0x4E2D, 0x6587, 0x4E18, 0x6BD4, 0x7279};
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(SYSTEM_FAMILY));
  if (!pattern) return false;
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  bool covers = false;
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && chars) {
    covers = true;
    for (FcChar32 c : SAMPLE) covers = covers && FcCharSetHasChar(chars, c);
  }
  FcPatternDestroy(match);
  return covers;
}

void setup_default_font(const std::string& package_root) {
  setup_default_font(package_root, system_font_covers_chinese);
}

void setup_default_font(const std::string& package_root, const std::function<bool()>& system_covers_chinese) {
  const std::lock_guard<std::mutex> lock(font_set_mutex);
  if (install_default_font(package_root, system_covers_chinese)) refresh_pango();
}

}  // namespace cupid
