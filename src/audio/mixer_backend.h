#pragma once
// The few mixer operations that Bgm and Sfx need, so that tests can run them on a fake clock
// and a fake mixer. The real one is SdlMixerBackend.
#include <string>

namespace cupid {

// A loaded music stream or clip; `none` stands for "could not be loaded".
enum class MusicId : int { none = 0 };
enum class ClipId : int { none = 0 };

class MixerBackend {
 public:
  virtual ~MixerBackend() = default;

  // Music: a single streaming player.
  // Loads a music file; none when it is absent or unreadable.
  virtual MusicId load_music(const std::string& path) = 0;
  virtual void free_music(MusicId music) = 0;
  // Puts the stream into the player and starts it from its beginning, looping without end.
  // Whatever the player held stops.
  virtual void play_music_looped(MusicId music) = 0;
  virtual bool music_playing() const = 0;
  virtual void set_music_volume_db(double db) = 0;

  // Clips: a fixed number of channels, each playing one clip at a time.
  // Loads a whole clip into memory; none when it is absent or unreadable.
  virtual ClipId load_clip(const std::string& path) = 0;
  virtual void free_clip(ClipId clip) = 0;
  // Makes `count` channels available, numbered from 0; returns how many there are
  // (0 without an audio device).
  virtual int open_channels(int count) = 0;
  virtual bool channel_playing(int channel) const = 0;
  // Starts the clip once on the channel, stopping what the channel played.
  virtual void play_on_channel(int channel, ClipId clip) = 0;
  virtual void set_channel_volume_db(int channel, double db) = 0;
};

}  // namespace cupid
