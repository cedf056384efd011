// The packaged clips and tracks, decoded the way the game decodes them.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/bgm.h"
#include "audio/sfx.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace cupid {
namespace {

// The title track and one per ending.
const std::vector<std::string> TRACKS{"main",         "card_fail_ending", "true_ending",
                                      "crash_ending", "demon_ending",     "cupid_ending",
                                      "fail_ending"};

struct Decoded {
  std::vector<float> samples;  // interleaved, -1..1
  int channels = 0;
  int rate = 0;

  size_t frames() const { return samples.size() / channels; }
  double seconds() const { return double(frames()) / rate; }
  float at(size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

double to_db(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9)); }

double peak_db(const Decoded& d) {
  float peak = 0.0f;
  for (float x : d.samples) peak = std::max(peak, std::fabs(x));
  return to_db(peak);
}

double rms_db(const Decoded& d) {
  double sum = 0.0;
  for (float x : d.samples) sum += double(x) * x;
  return to_db(std::sqrt(sum / d.samples.size()));
}

// The loudest 50 ms of the first channel.
double loudest_window_db(const Decoded& d) {
  const size_t window = d.rate / 20;
  double sum = 0.0, loudest = 0.0;
  for (size_t i = 0; i < d.frames(); ++i) {
    sum += double(d.at(i, 0)) * d.at(i, 0);
    if (i >= window) sum -= double(d.at(i - window, 0)) * d.at(i - window, 0);
    loudest = std::max(loudest, sum / window);
  }
  return to_db(std::sqrt(loudest));
}

class PackagedAudio : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  static std::string clip_path(std::string_view name) {
    return join_path(package_root(), "assets/sfx/" + std::string(name) + ".ogg");
  }
  static std::string track_path(const std::string& name) {
    return join_path(package_root(), "assets/bgm/" + name + ".ogg");
  }

  // Decodes the whole file into the device's format (16-bit stereo).
  static Decoded decode(const std::string& path) {
    Decoded d;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) return d;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    d.rate = rate;
    d.channels = channels;
    const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    d.samples.resize(chunk->alen / sizeof(int16_t));
    for (size_t i = 0; i < d.samples.size(); ++i) d.samples[i] = pcm[i] / 32768.0f;
    Mix_FreeChunk(chunk);
    return d;
  }
};

TEST_F(PackagedAudio, EveryClipIsShortQuietAtBothEndsAndBelowMinusOneDecibel) {
  std::vector<double> windows;
  for (std::string_view name : Sfx::CLIPS) {
    SCOPED_TRACE(std::string(name));
    const Decoded clip = decode(clip_path(name));
    ASSERT_FALSE(clip.samples.empty()) << "missing or undecodable";
    EXPECT_GE(clip.seconds(), 0.05);
    EXPECT_LE(clip.seconds(), 1.5);
    EXPECT_LE(peak_db(clip), -1.0);
    // No click: the first and last samples are near silence.
    for (int c = 0; c < clip.channels; ++c) {
      EXPECT_LT(std::fabs(clip.at(0, c)), 0.02f);
      EXPECT_LT(std::fabs(clip.at(clip.frames() - 1, c)), 0.02f);
    }
    windows.push_back(loudest_window_db(clip));
  }
  // The clips sit together.
  const auto [quietest, loudest] = std::minmax_element(windows.begin(), windows.end());
  EXPECT_LE(*loudest - *quietest, 4.0);
}

TEST_F(PackagedAudio, EveryTrackLoopsWithoutASeamAndSitsBelowTheClips) {
  double quietest_clip = 0.0;
  for (std::string_view name : Sfx::CLIPS) {
    quietest_clip = std::min(quietest_clip, loudest_window_db(decode(clip_path(name))));
  }
  for (const std::string& name : TRACKS) {
    SCOPED_TRACE(name);
    const Decoded track = decode(track_path(name));
    ASSERT_FALSE(track.samples.empty()) << "missing or undecodable";
    EXPECT_GE(track.seconds(), 30.0);
    EXPECT_LE(track.seconds(), 90.0);
    EXPECT_LE(peak_db(track), -1.0);
    // Played round, the jump from the last sample to the first is no bigger than the
    // music's own largest step.
    for (int c = 0; c < track.channels; ++c) {
      float largest_step = 0.0f;
      for (size_t i = 1; i < track.frames(); ++i) {
        largest_step = std::max(largest_step, std::fabs(track.at(i, c) - track.at(i - 1, c)));
      }
      EXPECT_LE(std::fabs(track.at(0, c) - track.at(track.frames() - 1, c)), largest_step);
    }
    EXPECT_LT(rms_db(track) + Bgm::VOLUME_DB, quietest_clip + Sfx::VOLUME_DB);
  }
}

}  // namespace
}  // namespace cupid
