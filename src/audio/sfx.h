#pragma once
// Sound effects: the game's fixed list of short clips over a small pool of players.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/mixer_backend.h"

namespace cupid {

class Sfx {
 public:
  // The clip names, in load order.
  static constexpr std::array<std::string_view, 9> CLIPS{
      "click", "match", "error", "chime", "deal", "join", "clue", "page", "heartbeat"};
  // Players in the pool and the volume of each, in decibels.
  static constexpr int PLAYERS = 6;
  static constexpr double VOLUME_DB = -7.0;

  // The packaged clip folder, package_root() + "/assets/sfx".
  static std::string default_dir();

  // Loads every clip of CLIPS found in `dir` (".ogg", else ".wav") and opens the pool.
  // While it lives, this object is the one that splay() plays through.
  explicit Sfx(MixerBackend& mixer, std::string dir = default_dir());
  ~Sfx();
  Sfx(const Sfx&) = delete;
  Sfx& operator=(const Sfx&) = delete;

  // Plays the clip now on the first idle player; with all of them busy, the first player of
  // the pool is cut. A name without a loaded clip is silent.
  void play(std::string_view name);

  // play() on the program's Sfx, for code that holds no reference to it (such as a button
  // builder); silent when no Sfx exists.
  static void splay(std::string_view name);

  bool has_clip(std::string_view name) const { return clips_.contains(name); }
  // The player's sound level, added to every player's volume (0 dB: as made).
  void set_level_db(double db);
  double level_db() const { return level_db_; }

 private:
  MixerBackend& mixer_;
  std::map<std::string, ClipId, std::less<>> clips_;
  std::vector<int> players_;
  // The Sfx that splay() used before this one was made.
  Sfx* outer_ = nullptr;
  double level_db_ = 0.0;
};

}  // namespace cupid
