/*
 * Moves the player's preferences between a PlayerSettings value and one section of a SettingsFile.
 * Loading starts from the defaults and overwrites a field only with a value that passes its check,
 * so one odd entry does not spoil the others. Saving loads the file first and then sets its own
 * keys, which is how entries it does not know survive.
 */
#include "platform/player_settings.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/settings_file.h"

namespace cupid {

namespace {

// Both tables are indexed by the value of TextSpeed, so their order must follow the enum; the
// names are also what the file stores.
constexpr std::array<std::string_view, 4> SPEED_NAMES{"slow", "normal", "fast", "instant"};
constexpr std::array<double, 4> SPEED_CPS{20.0, 40.0, 80.0, std::numeric_limits<double>::infinity()};
// Window sizes outside these are not a window the player had (a corrupted value).
constexpr int MIN_WINDOW_W = 960, MIN_WINDOW_H = 450, MAX_WINDOW_SIDE = 16384;
// A place farther out than this lies on no desktop (the window is pulled onto one anyway).
constexpr int MAX_WINDOW_PLACE = 2 * MAX_WINDOW_SIDE;
// Marks a missing coordinate; 0 and negative numbers are real places, and this value lies outside
// the accepted range.
constexpr int ABSENT = std::numeric_limits<int>::min();

int volume_of(const SettingsFile& file, const char* key, int fallback) {
  // Out of range means the fallback, not the nearest bound: with a fallback of 100, a stored -5
  // gives 100, not 0.
  const int v = file.get_int(PlayerSettings::SECTION, key, fallback);
  return v < 0 || v > PlayerSettings::MAX_VOLUME ? fallback : v;
}

}  // namespace

double characters_per_second(TextSpeed speed) { return SPEED_CPS[size_t(speed)]; }

std::string_view text_speed_name(TextSpeed speed) { return SPEED_NAMES[size_t(speed)]; }

PlayerSettings PlayerSettings::load(const std::string& path) {
  PlayerSettings out;
  SettingsFile file;
  if (!file.load(path)) return out;
  out.music_volume = volume_of(file, "music_volume", out.music_volume);
  out.sound_volume = volume_of(file, "sound_volume", out.sound_volume);
  out.muted = file.get_bool(SECTION, "mute_all", out.muted);
  out.fullscreen = file.get_bool(SECTION, "fullscreen", out.fullscreen);
  const std::string speed = file.get_string(SECTION, "text_speed", "");
  // An absent or unknown name matches no entry and leaves the default speed.
  for (size_t i = 0; i < SPEED_NAMES.size(); ++i) {
    if (speed == SPEED_NAMES[i]) out.text_speed = TextSpeed(i);
  }
  const int w = file.get_int(SECTION, "window_width", 0);
  const int h = file.get_int(SECTION, "window_height", 0);
  // Width and height are taken together or not at all: 1280 by 200 leaves both at 0.
  if (w >= MIN_WINDOW_W && h >= MIN_WINDOW_H && w <= MAX_WINDOW_SIDE && h <= MAX_WINDOW_SIDE) {
    out.window_width = w;
    out.window_height = h;
  }
  const int x = file.get_int(SECTION, "window_x", ABSENT);
  const int y = file.get_int(SECTION, "window_y", ABSENT);
  auto on_a_desktop = [](int v) { return v != ABSENT && v >= -MAX_WINDOW_PLACE && v <= MAX_WINDOW_PLACE; };
  if (on_a_desktop(x) && on_a_desktop(y)) {
    out.window_x = x;
    out.window_y = y;
  }
  return out;
}

bool PlayerSettings::save(const std::string& path, int* error) const {
  SettingsFile file;
  file.load(path);  // keeps the first-launch mark; a broken file is simply replaced
  file.set_int(SECTION, "music_volume", music_volume);
  file.set_int(SECTION, "sound_volume", sound_volume);
  file.set_bool(SECTION, "mute_all", muted);
  file.set_bool(SECTION, "fullscreen", fullscreen);
  file.set_string(SECTION, "text_speed", std::string(text_speed_name(text_speed)));
  // An unset size is not written, so a size already in the file stays there.
  if (window_width > 0 && window_height > 0) {
    file.set_int(SECTION, "window_width", window_width);
    file.set_int(SECTION, "window_height", window_height);
  }
  if (window_x && window_y) {
    file.set_int(SECTION, "window_x", *window_x);
    file.set_int(SECTION, "window_y", *window_y);
  }
  return file.save(path, error);
}

}  // namespace cupid
