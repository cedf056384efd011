#include "engine/default_font.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "platform/dev_log.h"
#include "platform/files.h"

namespace cupid {

namespace {
constexpr const char* MISSING_FONT = "未找到中文字体，将使用系统回退字体";
constexpr const char* SYSTEM_FAMILIES = "Noto Sans CJK SC, Noto Color Emoji, sans-serif";

std::string& family_storage() {
  static std::string family = SYSTEM_FAMILIES;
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
}  // namespace

const std::string& default_font_family() { return family_storage(); }

std::string register_font_file(const std::string& path) {
  if (!file_exists(path)) return {};
  const std::string family = family_of_file(path);
  if (family.empty()) return {};
  if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()))) return {};
  // Pango keeps its own view of the fonts; tell it the set grew.
  PangoFontMap* map = pango_cairo_font_map_get_default();
  if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
  return family;
}

void setup_default_font(const std::string& package_root) {
  const std::string base_path = join_path(package_root, BASE_FONT_PATH);
  if (!file_exists(base_path)) {
    devlog::warning(MISSING_FONT);
    return;
  }
  const std::string base = register_font_file(base_path);
  if (base.empty()) return;
  std::string families = base;
  const std::string emoji = register_font_file(join_path(package_root, EMOJI_FONT_PATH));
  families += ", " + (emoji.empty() ? std::string("Noto Color Emoji") : emoji);
  family_storage() = families;
}

}  // namespace cupid
