#pragma once
// The mixer on SDL2_mixer. Without an audio device it stays closed and every call is silent.
#include <map>
#include <string>

#include "audio/mixer_backend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace cupid {

struct MixerLibrary;

// One per program: it opens and closes the audio device.
class SdlMixerBackend final : public MixerBackend {
 public:
  // `later`: the device opens on open(), so that start-up need not wait for it and the clips.
  // Until then what is asked is kept (files, channels, volumes, the looping music) and done
  // when it opens; clips asked to play meanwhile are not heard.
  enum class Opening { now, later };

  explicit SdlMixerBackend(Opening opening = Opening::now);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  // Opens the device, once, and does what was asked while it waited; whether it is open.
  bool open();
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
  // What was asked before the device opened, done by open().
  struct Waiting {
    std::map<int, std::string> music;
    std::map<int, std::string> clips;
    int channels = 0;
    std::map<int, double> channel_db;
    double music_db = 0;
    bool music_db_set = false;
    int looping = 0;
  };
  void open_device();
  void catch_up(const Waiting& waiting);
  Mix_Chunk* load_wav(const std::string& path) const;

  // SDL_mixer, once open_device() loaded it.
  const MixerLibrary* mix_ = nullptr;
  bool tried_ = false;
  bool open_ = false;
  bool started_audio_subsystem_ = false;
  int channels_ = 0;
  int next_id_ = 1;
  Waiting waiting_;
  std::map<int, _Mix_Music*> music_;
  std::map<int, Mix_Chunk*> clips_;
};

}  // namespace cupid
