/*
 * Runs the real SDL mixer backend, and AudioSystem on top of it, against an audio device that the
 * dummy driver can provide. Small wave files and a text file posing as audio are written to a
 * temporary directory, then loaded and played. Both ways of opening are covered: at construction,
 * and later, when requests made beforehand have to take effect on open().
 */
#include "audio/sdl_mixer_backend.h"

#include "audio/audio_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "support/temp_dir.h"

namespace cupid {
namespace {

using testing::TempDir;

// A 16-bit mono wave file of a short sine.
void write_wave(const std::string& path, double seconds) {
  const int rate = 22050;
  const auto frames = static_cast<uint32_t>(seconds * rate);
  std::ofstream out(path, std::ios::binary);
  // Writes the value's bytes as they lie in memory, which matches the little-endian wave format on
  // a little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size leaves out the first 8 bytes: 36 bytes of remaining header plus the samples. For
  // 0.5 s that is 11025 frames, 22050 data bytes and a size of 22086.
  u32(36 + frames * 2);
  out << "WAVEfmt ";
  // Format chunk: 16 bytes long, PCM, one channel, frame rate, bytes per second, 2 bytes per
  // frame, 16 bits per sample.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out << "data";
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) {
    // Going through int16_t keeps the bit pattern of negative samples.
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
  }
}

TEST(SdlMixerBackend, PlaysClipsAndLoopedMusicOnTheDummyDevice) {
  TempDir dir;
  write_wave(dir.file("beep.wav"), 0.5);
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // loaded.
  std::ofstream(dir.file("noise.ogg")) << "not audio";

  SdlMixerBackend mixer;
  ASSERT_TRUE(mixer.is_open()) << "SDL_AUDIODRIVER=dummy should give a device";
  EXPECT_EQ(mixer.load_clip(dir.file("missing.wav")), ClipId::none);
  EXPECT_EQ(mixer.load_clip(dir.file("noise.ogg")), ClipId::none);
  EXPECT_EQ(mixer.load_music(dir.file("noise.ogg")), MusicId::none);

  ASSERT_EQ(mixer.open_channels(6), 6);
  const ClipId clip = mixer.load_clip(dir.file("beep.wav"));
  ASSERT_NE(clip, ClipId::none);
  mixer.set_channel_volume_db(2, -7.0);
  mixer.play_on_channel(2, clip);
  // The clip lasts half a second, so it is still playing when this is checked.
  EXPECT_TRUE(mixer.channel_playing(2));
  EXPECT_FALSE(mixer.channel_playing(0));
  EXPECT_FALSE(mixer.channel_playing(6));  // outside the pool

  const MusicId music = mixer.load_music(dir.file("beep.wav"));
  ASSERT_NE(music, MusicId::none);
  EXPECT_FALSE(mixer.music_playing());
  mixer.set_music_volume_db(-50.0);
  mixer.play_music_looped(music);
  EXPECT_TRUE(mixer.music_playing());
}

// The program opens the device after the title's first frame: what the title asked for by
// then (its music, the clips, the channels and their volumes) must be done when it opens.
TEST(SdlMixerBackend, OpenedLaterDoesWhatWasAskedWhileItWaited) {
  TempDir dir;
  write_wave(dir.file("beep.wav"), 0.5);
  std::ofstream(dir.file("noise.ogg")) << "not audio";

  SdlMixerBackend mixer(SdlMixerBackend::Opening::later);
  EXPECT_FALSE(mixer.is_open());
  EXPECT_EQ(mixer.load_clip(dir.file("missing.wav")), ClipId::none);
  const ClipId clip = mixer.load_clip(dir.file("beep.wav"));
  // A missing file is refused even now, but a file that cannot be decoded still gets an id until
  // the device opens.
  const ClipId noise = mixer.load_clip(dir.file("noise.ogg"));
  ASSERT_NE(clip, ClipId::none);
  EXPECT_EQ(mixer.open_channels(6), 6);
  mixer.set_channel_volume_db(2, -7.0);
  mixer.play_on_channel(2, clip);  // nothing to hear it on yet
  EXPECT_FALSE(mixer.channel_playing(2));

  const MusicId first = mixer.load_music(dir.file("beep.wav"));
  const MusicId second = mixer.load_music(dir.file("beep.wav"));
  mixer.set_music_volume_db(-50.0);
  mixer.play_music_looped(first);
  mixer.play_music_looped(second);
  // The second track has replaced the first, so freeing the first must not drop the music waiting
  // to start.
  mixer.free_music(first);
  EXPECT_TRUE(mixer.music_playing());

  ASSERT_TRUE(mixer.open()) << "SDL_AUDIODRIVER=dummy should give a device";
  EXPECT_TRUE(mixer.music_playing());
  mixer.play_on_channel(2, clip);
  EXPECT_TRUE(mixer.channel_playing(2));
  mixer.play_on_channel(3, noise);  // accepted while waiting, but it never loads
  EXPECT_FALSE(mixer.channel_playing(3));
  EXPECT_FALSE(mixer.channel_playing(6));
  EXPECT_TRUE(mixer.open());  // once only
}

TEST(AudioSystem, LoadsThePackagedClipsAndStartsTheTitleMusic) {
  for (SdlMixerBackend::Opening opening : {SdlMixerBackend::Opening::now, SdlMixerBackend::Opening::later}) {
    AudioSystem audio(opening);
    audio.bgm.play_track("main");
    // Called in both modes, so it must also work when the device was opened at construction.
    audio.open();
    for (std::string_view name : Sfx::CLIPS) EXPECT_TRUE(audio.sfx.has_clip(name)) << name;
    EXPECT_EQ(audio.bgm.current_track(), "main");
    audio.update(Bgm::FADE_IN);
    EXPECT_DOUBLE_EQ(audio.bgm.volume_db(), Bgm::VOLUME_DB);
    audio.sfx.play("click");
  }
}

}  // namespace
}  // namespace cupid
