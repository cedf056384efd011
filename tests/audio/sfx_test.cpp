/*
 * Drives Sfx against a fake mixer that records the live clips, the channel volumes and the channel
 * each start went to. A test fills a scratch folder with clip files, builds an Sfx over the mixer
 * and that folder, plays by name, then reads the mixer's records. The splay tests cover the static
 * call, whose result depends on which Sfx objects are alive at that moment.
 */
#include "audio/sfx.h"

#include <gtest/gtest.h>

#include "fake_mixer.h"
#include "support/temp_dir.h"

namespace cupid {
namespace {

using testing::FakeMixer;
using testing::TempDir;

TEST(SfxLoading, TakesOnlyListedClipsPreferringOggOverWav) {
  TempDir dir{"click.ogg", "click.wav", "match.wav", "chime.ogg", "boom.ogg", "error.mp3"};
  FakeMixer mixer;
  // Marked before the Sfx is built, so that loading already meets the failure.
  mixer.unreadable.insert(dir.file("chime.ogg"));
  Sfx sfx(mixer, dir.path());
  EXPECT_TRUE(sfx.has_clip("click"));
  EXPECT_TRUE(sfx.has_clip("match"));
  EXPECT_FALSE(sfx.has_clip("chime"));  // unreadable
  EXPECT_FALSE(sfx.has_clip("boom"));   // not one of the nine
  EXPECT_FALSE(sfx.has_clip("error"));  // no clip in an MP3 file
  std::set<std::string> loaded;
  for (const auto& [id, path] : mixer.live_clips) loaded.insert(path);
  // Comparing paths leaves ids and load order out of it. The absence of click.wav shows that only
  // one file is loaded per name.
  EXPECT_EQ(loaded, (std::set<std::string>{dir.file("click.ogg"), dir.file("match.wav")}));
}

class SfxPool : public ::testing::Test {
 protected:
  // Member order matters: sfx is built from dir and mixer, so it has to come last and is destroyed
  // first.
  TempDir dir{"click.ogg", "match.ogg", "heartbeat.ogg"};
  FakeMixer mixer;
  Sfx sfx{mixer, dir.path()};
};

TEST_F(SfxPool, SixPlayersAtTheirVolume) {
  EXPECT_EQ(mixer.channel_db, std::vector<double>(Sfx::PLAYERS, Sfx::VOLUME_DB));
}

TEST_F(SfxPool, ClipGoesToTheFirstIdlePlayerInPoolOrder) {
  for (int i = 0; i < 4; ++i) sfx.play("click");
  // Channels 1 and 3 fall idle while 0 and 2 still sound, so match takes 1, heartbeat takes 3 and
  // the last click goes on to 4.
  mixer.finish_channel(1);
  mixer.finish_channel(3);
  sfx.play("match");
  sfx.play("heartbeat");
  sfx.play("click");
  EXPECT_EQ(mixer.started_on, (std::vector<int>{0, 1, 2, 3, 1, 3, 4}));
  EXPECT_EQ(mixer.channel_clip[1], dir.file("match.ogg"));
}

TEST_F(SfxPool, WithAllSixSoundingTheFirstPlayerIsCutEveryTime) {
  for (int i = 0; i < Sfx::PLAYERS; ++i) sfx.play("click");
  sfx.play("match");
  sfx.play("heartbeat");  // player 0 was the most recent start: it is still the one cut
  EXPECT_EQ(mixer.started_on, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 0}));
  EXPECT_EQ(mixer.channel_clip[0], dir.file("heartbeat.ogg"));
  for (int channel = 1; channel < Sfx::PLAYERS; ++channel) {
    EXPECT_EQ(mixer.channel_clip[channel], dir.file("click.ogg"));
  }
}

TEST_F(SfxPool, NamesWithoutALoadedClipAreSilent) {
  for (const char* name : {"chime", "boom", ""}) sfx.play(name);
  EXPECT_TRUE(mixer.started_on.empty());
}

TEST(SfxSplay, PlaysThroughTheLiveSfxAndIsSilentWithoutOne) {
  Sfx::splay("click");  // no Sfx yet: nothing to do, nothing to crash
  TempDir dir{"click.ogg"};
  FakeMixer outer_mixer;
  FakeMixer inner_mixer;
  {
    Sfx outer(outer_mixer, dir.path());
    {
      Sfx inner(inner_mixer, dir.path());
      // The newest live object gets the call. Once inner is gone, the next splay reaches outer
      // again, which gives one start each.
      Sfx::splay("click");
    }
    Sfx::splay("click");
  }
  Sfx::splay("click");
  EXPECT_EQ(inner_mixer.started_on.size(), 1u);
  EXPECT_EQ(outer_mixer.started_on.size(), 1u);
}

TEST(SfxSplay, SurvivesSfxObjectsDyingOutOfOrder) {
  TempDir dir{"click.ogg"};
  FakeMixer first_mixer;
  FakeMixer second_mixer;
  auto first = std::make_unique<Sfx>(first_mixer, dir.path());
  auto second = std::make_unique<Sfx>(second_mixer, dir.path());
  first.reset();
  Sfx::splay("click");
  // The end of second must not bring first back as the live object, because first is already
  // destroyed and the next splay would use it.
  second.reset();
  Sfx::splay("click");
  EXPECT_TRUE(first_mixer.started_on.empty());
  EXPECT_EQ(second_mixer.started_on.size(), 1u);
}

}  // namespace
}  // namespace cupid
