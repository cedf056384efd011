#pragma once
// The player's preferences, kept in the meta settings file beside the first-launch mark.
// Read defensively: a missing, corrupted or foreign file, or any odd value, gives the default.
#include <optional>
#include <string>
#include <string_view>

namespace cupid {

// How fast skit lines type themselves out.
enum class TextSpeed { slow, normal, fast, instant };

struct PlayerSettings {
  static constexpr const char* SECTION = "meta";
  // Volumes in percent of the game's own levels.
  static constexpr int MAX_VOLUME = 100;

  int music_volume = MAX_VOLUME;
  int sound_volume = MAX_VOLUME;
  bool muted = false;
  bool fullscreen = true;
  TextSpeed text_speed = TextSpeed::normal;
  // The window's size in points when it is not full-screen; 0 until the player had one.
  int window_width = 0;
  int window_height = 0;
  // Where the window's client area stood on the desktop; none: the window opens centred.
  std::optional<int> window_x;
  std::optional<int> window_y;

  bool operator==(const PlayerSettings&) const = default;

  // The settings of the file; defaults for whatever is missing or unusable.
  static PlayerSettings load(const std::string& path);
  // Writes the settings into the file, keeping its other entries; false when it failed
  // (error as for replace_file_atomically).
  bool save(const std::string& path, int* error = nullptr) const;
};

// Characters typed per second; instant is infinite.
double characters_per_second(TextSpeed speed);
std::string_view text_speed_name(TextSpeed speed);

}  // namespace cupid
