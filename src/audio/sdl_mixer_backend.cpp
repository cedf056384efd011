/*
 * Works in two modes, split by tried_. Before open(), requests are recorded in waiting_, except
 * clip plays, which are dropped; afterwards they go to SDL_mixer, or do nothing when the device
 * failed to open. open() makes the switch and replays the record. Music and clips draw ids from
 * one counter that starts at 1, so 0 stays free for none.
 */
#include "audio/sdl_mixer_backend.h"

#include <SDL.h>

#include <utility>

#include "audio/decibels.h"
#include "audio/mixer_library.h"
#include "platform/files.h"

namespace cupid {

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int CHUNK_FRAMES = 1024;

}  // namespace

SdlMixerBackend::SdlMixerBackend(Opening opening) {
  if (opening == Opening::now) open();
}

bool SdlMixerBackend::open() {
  if (tried_) return open_;
  // Set before catch_up(), whose calls would otherwise be recorded again instead of reaching the
  // mixer.
  tried_ = true;
  open_device();
  catch_up(std::exchange(waiting_, Waiting{}));
  return open_;
}

void SdlMixerBackend::open_device() {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // Remembered so that the destructor shuts the subsystem down only if it was started here.
    started_audio_subsystem_ = true;
  }
  mix_ = mixer_library();
  if (mix_ == nullptr) return;
  mix_->Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  open_ = mix_->Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, CHUNK_FRAMES) == 0;
  // SDL_mixer opens with channels of its own; dropping them matches channels_, which is 0 until
  // open_channels().
  if (open_) mix_->Mix_AllocateChannels(0);
}

Mix_Chunk* SdlMixerBackend::load_wav(const std::string& path) const {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  // The 1 hands the file over to SDL_mixer, which closes it after loading.
  return file != nullptr ? mix_->Mix_LoadWAV_RW(file, 1) : nullptr;
}

void SdlMixerBackend::catch_up(const Waiting& waiting) {
  if (!open_) return;
  // The ids handed out while waiting stay the same; a file that does not load stays silent.
  for (const auto& [id, path] : waiting.music) {
    if (Mix_Music* music = mix_->Mix_LoadMUS(path.c_str())) music_[id] = music;
  }
  for (const auto& [id, path] : waiting.clips) {
    if (Mix_Chunk* chunk = load_wav(path)) clips_[id] = chunk;
  }
  // Channels come before their volumes, because set_channel_volume_db() ignores a channel that is
  // not below channels_. The music volume is set before playback so the track does not start at
  // another level.
  if (waiting.channels > 0) open_channels(waiting.channels);
  for (const auto& [channel, db] : waiting.channel_db) set_channel_volume_db(channel, db);
  if (waiting.music_db_set) set_music_volume_db(waiting.music_db);
  if (waiting.looping != 0) play_music_looped(MusicId{waiting.looping});
}

SdlMixerBackend::~SdlMixerBackend() {
  if (open_) {
    // Playback stops first, then streams and clips are freed while the device is still open.
    mix_->Mix_HaltMusic();
    mix_->Mix_HaltChannel(-1);
    for (auto& [id, music] : music_) mix_->Mix_FreeMusic(music);
    for (auto& [id, chunk] : clips_) mix_->Mix_FreeChunk(chunk);
    mix_->Mix_CloseAudio();
  }
  // Tested apart from open_, since the library can be loaded although the device did not open.
  if (mix_ != nullptr) mix_->Mix_Quit();
  if (started_audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MusicId SdlMixerBackend::load_music(const std::string& path) {
  if (!tried_) {
    // Before opening, only the file's existence is checked. One that later fails to load keeps its
    // id but gets no entry in music_, so playing it does nothing.
    if (!file_exists(path)) return MusicId::none;
    const int id = next_id_++;
    waiting_.music[id] = path;
    return MusicId{id};
  }
  if (!open_) return MusicId::none;
  Mix_Music* music = mix_->Mix_LoadMUS(path.c_str());
  if (music == nullptr) return MusicId::none;
  const int id = next_id_++;
  music_[id] = music;
  return MusicId{id};
}

void SdlMixerBackend::free_music(MusicId music) {
  if (!tried_) {
    waiting_.music.erase(static_cast<int>(music));
    if (waiting_.looping == static_cast<int>(music)) waiting_.looping = 0;
    return;
  }
  const auto it = music_.find(static_cast<int>(music));
  if (it == music_.end()) return;
  mix_->Mix_FreeMusic(it->second);
  music_.erase(it);
}

void SdlMixerBackend::play_music_looped(MusicId music) {
  if (!tried_) {
    if (waiting_.music.contains(static_cast<int>(music))) waiting_.looping = static_cast<int>(music);
    return;
  }
  const auto it = music_.find(static_cast<int>(music));
  if (it == music_.end()) return;
  // -1 loops every format forever: wave files from first to last sample, streams by flag.
  mix_->Mix_PlayMusic(it->second, -1);
}

bool SdlMixerBackend::music_playing() const {
  // A recorded loop counts as playing, so Bgm fades between tracks as it does with an open device.
  if (!tried_) return waiting_.looping != 0;
  return open_ && mix_->Mix_PlayingMusic() != 0;
}

void SdlMixerBackend::set_music_volume_db(double db) {
  if (!tried_) {
    waiting_.music_db = db;
    waiting_.music_db_set = true;
    return;
  }
  // At -5 dB the gain is about 0.562, so the volume is 72 of 128; -50 dB already rounds to 0.
  if (open_) mix_->Mix_VolumeMusic(db_to_mixer_volume(db, MIX_MAX_VOLUME));
}

ClipId SdlMixerBackend::load_clip(const std::string& path) {
  if (!tried_) {
    if (!file_exists(path)) return ClipId::none;
    const int id = next_id_++;
    waiting_.clips[id] = path;
    return ClipId{id};
  }
  if (!open_) return ClipId::none;
  Mix_Chunk* chunk = load_wav(path);
  if (chunk == nullptr) return ClipId::none;
  const int id = next_id_++;
  clips_[id] = chunk;
  return ClipId{id};
}

void SdlMixerBackend::free_clip(ClipId clip) {
  if (!tried_) {
    waiting_.clips.erase(static_cast<int>(clip));
    return;
  }
  const auto it = clips_.find(static_cast<int>(clip));
  if (it == clips_.end()) return;
  mix_->Mix_FreeChunk(it->second);
  clips_.erase(it);
}

int SdlMixerBackend::open_channels(int count) {
  if (!tried_) {
    waiting_.channels = count;
    // The full count is promised so that Sfx can build its pool now; after opening, channels_
    // holds the real number and higher channels are ignored.
    return count;
  }
  if (!open_) return 0;
  channels_ = mix_->Mix_AllocateChannels(count);
  return channels_;
}

bool SdlMixerBackend::channel_playing(int channel) const {
  return open_ && channel >= 0 && channel < channels_ && mix_->Mix_Playing(channel) != 0;
}

void SdlMixerBackend::play_on_channel(int channel, ClipId clip) {
  const auto it = clips_.find(static_cast<int>(clip));
  // Also covers the time before opening, when clips_ is still empty.
  if (it == clips_.end() || channel < 0 || channel >= channels_) return;
  mix_->Mix_HaltChannel(channel);
  // 0 means no repeats and -1 no time limit, so the clip plays once to its end.
  mix_->Mix_PlayChannelTimed(channel, it->second, 0, -1);
}

void SdlMixerBackend::set_channel_volume_db(int channel, double db) {
  if (!tried_) {
    if (channel >= 0 && channel < waiting_.channels) waiting_.channel_db[channel] = db;
    return;
  }
  if (open_ && channel >= 0 && channel < channels_) {
    mix_->Mix_Volume(channel, db_to_mixer_volume(db, MIX_MAX_VOLUME));
  }
}

}  // namespace cupid
