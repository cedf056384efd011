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
// setup_default_font() in two halves, for start-up. prepare_default_font() does the slow part on
// any thread, before any text: it reads fontconfig's configuration and caches and installs the
// packaged faces. use_default_font() then tells the Pango of the thread that shows text,
// before its first text there.
void prepare_default_font(const std::string& package_root);
void use_default_font();
// Sets a line in the default family, regular and bold, through a Pango of its own; on any
// thread, after prepare_default_font(). FreeType's faces are made then, and Cairo shares them
// with every thread's Pango: a first text elsewhere finds them ready, or waits no longer than
// it would have to make them itself.
void open_default_faces();

// Whether fontconfig finds a face for the default family that draws Chinese text.
bool system_font_covers_chinese();

// The default family; the system's Chinese face until setup_default_font installed the
// packaged one.
const std::string& default_font_family();

// Makes a font file usable by family name; its family, or empty when it does not load.
std::string register_font_file(const std::string& path);

}  // namespace cupid
