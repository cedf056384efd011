#pragma once
// The player's settings while the program runs: each change is heard and seen at once (the
// music and sound levels, the window mode, the typing speed of skits) and written to the
// meta settings file.
#include <optional>
#include <string>

#include "platform/player_settings.h"
#include "platform/signal.h"

namespace cupid {

class App;
class Bgm;
class Game;
class Sfx;

class Preferences {
 public:
  // Reads the settings from the file at `path` (defaults when it is missing or unusable).
  explicit Preferences(std::string path);
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // What the settings act on; any may be null (tests, developer tools). Applies them at once
  // and follows the window mode however it changes (F11 too).
  void attach(App* app, Bgm* bgm, Sfx* sfx);
  // A write that fails is told to the player as the run's own are, and written again at the
  // run's next save moment. Without a run (null) a failed write waits for the next change.
  void report_to(Game* game);

  const PlayerSettings& values() const { return values_; }
  void set_music_volume(int percent);
  void set_sound_volume(int percent);
  void set_muted(bool muted);
  void set_fullscreen(bool fullscreen);
  void set_text_speed(TextSpeed speed);
  // Keeps the window's size and place for the next start (written at once); a place of none
  // opens the window centred.
  void remember_window(int width, int height, std::optional<int> x, std::optional<int> y);

  // Sent after every change.
  Signal<> changed;

  // The level in decibels that the music and the sounds are given for these settings.
  static double music_level_db(const PlayerSettings& s);
  static double sound_level_db(const PlayerSettings& s);

 private:
  void apply_audio();
  void store();
  void write();

  std::string path_;
  PlayerSettings values_;
  App* app_ = nullptr;
  Bgm* bgm_ = nullptr;
  Sfx* sfx_ = nullptr;
  Connection window_link_;
  Game* game_ = nullptr;
  Connection save_link_;
  bool unsaved_ = false;
};

}  // namespace cupid
