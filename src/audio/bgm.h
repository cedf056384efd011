#pragma once
// Music: one looping track at a time, cross-faded in decibels when the track changes.
#include <array>
#include <string>
#include <string_view>

#include "audio/mixer_backend.h"
#include "platform/signal.h"

namespace cupid {

class Bgm {
 public:
  // Playing volume and the silent end of a fade, in decibels.
  static constexpr double VOLUME_DB = -5.0;
  static constexpr double FADED_DB = -50.0;
  // Fade durations in seconds.
  static constexpr double FADE_OUT = 0.8;
  static constexpr double FADE_IN = 1.2;
  // Extensions tried, in this order, after the track name.
  static constexpr std::array<std::string_view, 3> EXTS{".mp3", ".ogg", ".wav"};

  // The packaged music folder, package_root() + "/assets/bgm".
  static std::string default_dir();

  // Starts silent with no current track; tracks are looked up in `dir`.
  explicit Bgm(MixerBackend& mixer, std::string dir = default_dir());
  ~Bgm();
  Bgm(const Bgm&) = delete;
  Bgm& operator=(const Bgm&) = delete;

  // Switches the music to the named track. The current name, an empty name, or a name with
  // no loadable file changes nothing.
  void play_track(std::string_view name);

  // Advances the running fade; the app loop calls this once per frame.
  void update(double dt);

  // The last track successfully requested; "" before the first.
  const std::string& current_track() const { return current_; }
  // Plays the last track asked for, if its file was missing then and is there now (music
  // that is downloaded while the game already runs).
  void play_requested_track();
  // The volume the music is at, before the player's level.
  double volume_db() const { return volume_db_; }
  // The player's music level, added to every volume the player is given (0 dB: as made).
  void set_level_db(double db);
  double level_db() const { return level_db_; }
  bool fading() const { return phase_ != Phase::steady; }

  // Sent when a fade begins, so the app loop can run update() until it ends and rest after.
  Signal<> fade_started;

 private:
  enum class Phase { steady, fading_out, fading_in };

  // The first existing file for the name, in extension order; "" when none.
  std::string find_track_file(std::string_view name) const;
  // Puts the track into the player at the faded volume, starts it and begins the fade-in.
  void start_track(MusicId music);
  void begin_fade(Phase phase);
  void set_volume(double db);

  MixerBackend& mixer_;
  std::string dir_;
  std::string current_;
  // The last name play_track() was given, found or not.
  std::string requested_;
  MusicId playing_ = MusicId::none;
  // Loaded and waiting for the fade-out to end.
  MusicId next_ = MusicId::none;
  Phase phase_ = Phase::steady;
  double volume_db_ = FADED_DB;
  double level_db_ = 0.0;
  double fade_from_db_ = FADED_DB;
  double fade_elapsed_ = 0.0;
};

}  // namespace cupid
