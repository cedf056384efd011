#pragma once
// The font every text uses unless it names its own: the packaged Chinese face with the
// packaged emoji face as fallback, else the system's Chinese and emoji faces.
#include <functional>
#include <string>

namespace cupid {

inline constexpr double DEFAULT_FONT_SIZE = 30;
inline constexpr const char* BASE_FONT_PATH = "assets/fonts/SourceHanSansCN-Regular.otf";
inline constexpr const char* EMOJI_FONT_PATH = "assets/fonts/NotoEmoji.ttf";

// Installs the default font from the package; call once after the content loads, before the
// first text is shown. Without the packaged face the system's is kept, and the developer log
// warns only when no system face covers Chinese either.
void setup_default_font(const std::string& package_root);
// The same, asking `system_covers_chinese` instead of fontconfig (for tests).
void setup_default_font(const std::string& package_root, const std::function<bool()>& system_covers_chinese);

// Reads fontconfig's configuration and font caches, the slow part of the first text. Safe on
// any thread: start-up runs it beside the window's opening.
void load_font_configuration();

// Whether fontconfig finds a face for the default family that draws Chinese text.
bool system_font_covers_chinese();

// The default family; the system's Chinese face until setup_default_font installed the
// packaged one.
const std::string& default_font_family();

// Makes a font file usable by family name; its family, or empty when it does not load.
std::string register_font_file(const std::string& path);

}  // namespace cupid
