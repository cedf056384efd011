#pragma once
// The mixer on SDL2_mixer. Without an audio device it stays closed and every call is silent.
#include <map>

#include "audio/mixer_backend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace cupid {

// One per program: it opens and closes the audio device.
class SdlMixerBackend final : public MixerBackend {
 public:
  SdlMixerBackend();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  // Whether an audio device was opened.
  bool is_open() const { return open_; }

  MusicId load_music(const std::string& path) override;
  void free_music(MusicId music) override;
  void play_music_looped(MusicId music) override;
  bool music_playing() const override;
  void set_music_volume_db(double db) override;

  ClipId load_clip(const std::string& path) override;
  void free_clip(ClipId clip) override;
  int open_channels(int count) override;
  bool channel_playing(int channel) const override;
  void play_on_channel(int channel, ClipId clip) override;
  void set_channel_volume_db(int channel, double db) override;

 private:
  bool open_ = false;
  bool started_audio_subsystem_ = false;
  int channels_ = 0;
  int next_id_ = 1;
  std::map<int, _Mix_Music*> music_;
  std::map<int, Mix_Chunk*> clips_;
};

}  // namespace cupid
