#pragma once
// A mixer that only remembers what it was told; channels play until a test finishes them.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/mixer_backend.h"

namespace cupid::testing {

class FakeMixer final : public MixerBackend {
 public:
  // Paths that exist but fail to load.
  std::set<std::string> unreadable;

  // Music.
  std::map<int, std::string> live_music;  // id -> path, loaded and not yet freed
  std::vector<std::string> music_started;  // paths, in the order they were started
  std::string music_now;                   // path in the player, "" when none
  double music_db = 0.0;

  MusicId load_music(const std::string& path) override {
    if (unreadable.contains(path)) return MusicId::none;
    live_music[next_id_] = path;
    return MusicId{next_id_++};
  }
  void free_music(MusicId music) override { live_music.erase(static_cast<int>(music)); }
  void play_music_looped(MusicId music) override {
    music_now = live_music.at(static_cast<int>(music));
    music_started.push_back(music_now);
  }
  bool music_playing() const override { return !music_now.empty(); }
  void set_music_volume_db(double db) override { music_db = db; }

  // Clips.
  std::map<int, std::string> live_clips;  // id -> path
  std::vector<std::string> channel_clip;  // path playing on each channel, "" when idle
  std::vector<double> channel_db;
  std::vector<int> started_on;            // channel of every start, in order

  ClipId load_clip(const std::string& path) override {
    if (unreadable.contains(path)) return ClipId::none;
    live_clips[next_id_] = path;
    return ClipId{next_id_++};
  }
  void free_clip(ClipId clip) override { live_clips.erase(static_cast<int>(clip)); }
  int open_channels(int count) override {
    channel_clip.assign(count, "");
    channel_db.assign(count, 0.0);
    return count;
  }
  bool channel_playing(int channel) const override { return !channel_clip.at(channel).empty(); }
  void play_on_channel(int channel, ClipId clip) override {
    channel_clip.at(channel) = live_clips.at(static_cast<int>(clip));
    started_on.push_back(channel);
  }
  void set_channel_volume_db(int channel, double db) override { channel_db.at(channel) = db; }

  void finish_channel(int channel) { channel_clip.at(channel).clear(); }

 private:
  int next_id_ = 1;
};

}  // namespace cupid::testing
