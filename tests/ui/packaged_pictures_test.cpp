// Every picture a layout or the screens' code names is in the package, so no screen falls back
// to a stand-in on a clean install. Only the town picture is optional: the drawn town serves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/value.h"
#include "ui/card_faces.h"
#include "ui/game_screen.h"
#include "ui/overlays/ending_collection_overlay.h"
#include "ui/overlays/intro_team_overlay.h"
#include "ui/overlays/log_item.h"
#include "ui/ui_theme.h"

namespace cupid {
namespace {

// Gathers picture paths from two sources, the JSON layouts below the package's scenes directory
// and the constants in the UI code, and checks that each is a regular file under the package root.
// Layout values are walked recursively, and a string's ending decides whether it counts as a
// picture. Each hit is stored with its layout's name, so a failure tells where the path was
// written. The paths from code are listed by hand, so a new constant must be added there to be
// checked.
bool names_a_picture(const std::string& s) {
  for (const char* ext : {".png", ".jpg", ".jpeg", ".webp"}) {
    if (s.ends_with(ext)) return true;
  }
  return false;
}

// Picture paths among the values of a layout; notes for authors ("_about") are not read.
void collect_pictures(const Value& v, const std::string& where, std::vector<std::string>& out) {
  if (v.is_string()) {
    if (names_a_picture(v.get<std::string>())) out.push_back(where + ": " + v.get<std::string>());
  } else if (v.is_object()) {
    for (const auto& [key, item] : v.items()) {
      // The check is on the key, so an underscore key drops its whole subtree.
      if (!key.starts_with("_")) collect_pictures(item, where, out);
    }
  } else if (v.is_array()) {
    for (const Value& item : v) collect_pictures(item, where, out);
  }
}

bool packaged(const std::string& path) { return std::filesystem::is_regular_file(join_path(package_root(), path)); }

TEST(PackagedPictures, EveryPictureALayoutNamesExists) {
  const std::filesystem::path scenes = std::filesystem::path(package_root()) / "scenes";
  std::vector<std::string> named;
  int layouts = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes)) {
    if (entry.path().extension() != ".json") continue;
    ++layouts;
    const auto text = read_file(entry.path().string());
    ASSERT_TRUE(text.has_value()) << entry.path();
    // With exceptions off, malformed JSON comes back as a discarded value, and the assertion below
    // can name the file.
    const Value layout = Value::parse(*text, nullptr, false);
    ASSERT_FALSE(layout.is_discarded()) << entry.path();
    collect_pictures(layout, std::filesystem::relative(entry.path(), package_root()).string(), named);
  }
  // Without these two checks, an empty scenes directory would let the loop below pass with nothing
  // tested.
  EXPECT_GT(layouts, 20);
  EXPECT_FALSE(named.empty());
  for (const std::string& item : named) {
    // Undoes the "where: path" form: "scenes/a.json: assets/b.png" gives "assets/b.png".
    const std::string path = item.substr(item.find(": ") + 2);
    EXPECT_TRUE(packaged(path)) << item;
  }
}

TEST(PackagedPictures, EveryPictureTheThemeAndScreensNameExists) {
  std::vector<std::string> named{UiTheme::CARD_BASE_MALE_PATH, UiTheme::CARD_BASE_FEMALE_PATH,
                                 UiTheme::ALARM_ICON_PATH,     GameScreen::AP_ICON,
                                 CARD_TIME_ICON,               LogItem::TAB_TEXTURE_PATH,
                                 IntroTeamOverlay::CONFIRM_NORMAL_IMAGE};
  for (const auto& entry : UiTheme::EVENT_TAG_BASE_PATHS) named.emplace_back(entry.path);
  for (const CardFace& face : CARD_FACES) named.emplace_back(face.image);
  for (const char* id : EndingCollectionOverlay::ENDING_ORDER) named.push_back(EndingCollectionOverlay::icon_path(id));
  named.push_back(std::string(EndingCollectionOverlay::ICON_DIR) + EndingCollectionOverlay::LOCK_ICON);
  for (const std::string& path : named) EXPECT_TRUE(packaged(path)) << path;
  EXPECT_EQ(EndingCollectionOverlay::icon_path("no_such_ending"), "");
}

}  // namespace
}  // namespace cupid
