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

// The title track, heard for hours, and one per ending, each with the least it may last.
struct Track {
  std::string name;
  double min_seconds;
};
const std::vector<Track> TRACKS{{"main", 180.0},        {"card_fail_ending", 60.0},
                                {"true_ending", 60.0},  {"crash_ending", 60.0},
                                {"demon_ending", 60.0}, {"cupid_ending", 60.0},
                                {"fail_ending", 60.0}};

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

// The jump between neighbouring samples of a channel that 99 in 100 of its steps stay within.
float usual_largest_step(const Decoded& d, int channel) {
  std::vector<float> steps;
  steps.reserve(d.frames());
  for (size_t i = 1; i < d.frames(); ++i) steps.push_back(std::fabs(d.at(i, channel) - d.at(i - 1, channel)));
  const auto at = steps.begin() + static_cast<long>(steps.size() * 99 / 100);
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

TEST_F(PackagedAudio, EveryTrackLoopsWithoutASeamAtOneLoudnessBelowTheClips) {
  double quietest_clip = 0.0;
  for (std::string_view name : Sfx::CLIPS) {
    quietest_clip = std::min(quietest_clip, loudest_window_db(decode(clip_path(name))));
  }
  std::vector<double> loudness;
  for (const Track& t : TRACKS) {
    SCOPED_TRACE(t.name);
    const Decoded track = decode(track_path(t.name));
    ASSERT_FALSE(track.samples.empty()) << "missing or undecodable";
    EXPECT_GE(track.seconds(), t.min_seconds);
    EXPECT_LE(peak_db(track), -1.0);
    // Played round, the jump from the last sample to the first is one the music itself takes
    // all the time; a cut note or a missing tail would jump far beyond that.
    for (int c = 0; c < track.channels; ++c) {
      EXPECT_LE(std::fabs(track.at(0, c) - track.at(track.frames() - 1, c)), usual_largest_step(track, c))
          << "channel " << c;
    }
    EXPECT_LT(rms_db(track) + Bgm::VOLUME_DB, quietest_clip + Sfx::VOLUME_DB);
    loudness.push_back(rms_db(track));
  }
  // No track jumps out louder or quieter when the music changes.
  const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_LE(*loudest - *quietest, 0.1);
}

// The loudness of each 50 ms of a track, in dB, both channels together.
std::vector<double> loudness_envelope(const Decoded& d) {
  const size_t window = d.rate / 20;
  std::vector<double> envelope;
  for (size_t from = 0; from + window <= d.frames(); from += window) {
    double sum = 0.0;
    for (size_t i = from; i < from + window; ++i) {
      for (int c = 0; c < d.channels; ++c) sum += double(d.at(i, c)) * d.at(i, c);
    }
    envelope.push_back(10.0 * std::log10(sum / (window * d.channels) + 1e-12));
  }
  return envelope;
}

// Pearson correlation of the stretches of `e` starting at `a` and `b`, `n` long.
double correlation(const std::vector<double>& e, size_t a, size_t b, size_t n) {
  double mean_a = 0.0, mean_b = 0.0;
  for (size_t i = 0; i < n; ++i) {
    mean_a += e[a + i];
    mean_b += e[b + i];
  }
  mean_a /= n;
  mean_b /= n;
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const double x = e[a + i] - mean_a, y = e[b + i] - mean_b;
    ab += x * y;
    aa += x * x;
    bb += y * y;
  }
  return ab / std::sqrt(aa * bb + 1e-12);
}

// Heard for hours, the main track must not be one short loop played over and over: no 20 s
// of it comes back with the same rise and fall later on. (A tune that returns in new
// instruments does not match that closely; a repeat matches almost exactly.)
TEST_F(PackagedAudio, MainTrackDoesNotCircleOneShortLoop) {
  const Decoded track = decode(track_path("main"));
  ASSERT_FALSE(track.samples.empty()) << "missing or undecodable";
  const std::vector<double> envelope = loudness_envelope(track);
  constexpr size_t PER_SECOND = 20;
  const size_t stretch = 20 * PER_SECOND;
  for (size_t from = 0; from + stretch <= envelope.size(); from += 10 * PER_SECOND) {
    double closest = -1.0;
    size_t closest_lag = 0;
    for (size_t lag = 8 * PER_SECOND; from + lag + stretch <= envelope.size(); ++lag) {
      const double r = correlation(envelope, from, from + lag, stretch);
      if (r > closest) {
        closest = r;
        closest_lag = lag;
      }
    }
    EXPECT_LT(closest, 0.9) << "the 20 s from " << from / PER_SECOND << " s come back "
                            << double(closest_lag) / PER_SECOND << " s later";
  }
}

}  // namespace
}  // namespace cupid
