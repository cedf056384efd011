/*
 * Checks how Bgm changes tracks by running it on a FakeMixer, a temporary directory of track files
 * and a simulated frame clock. A test asks for a track, advances time by hand, then compares the
 * paths started, the volume last set and the music still loaded with what the fades should have
 * produced. Volumes are compared in decibels, so halfway through a fade in time is the mean of its
 * two end levels.
 */
#include "audio/bgm.h"

#include <gtest/gtest.h>

#include "fake_mixer.h"
#include "support/temp_dir.h"

namespace cupid {
namespace {

using testing::FakeMixer;
using testing::TempDir;

// Runs the frame clock for `seconds` in 60 Hz frames.
void advance(Bgm& bgm, double seconds) {
  const double frame = 1.0 / 60.0;
  // The last frame is cut to what remains, so the steps add up to `seconds`. The 1e-9 margin keeps
  // rounding in `t` from adding a sliver of a frame: 0.3 s is 18 frames, not 19.
  for (double t = 0.0; t < seconds - 1e-9; t += frame) bgm.update(std::min(frame, seconds - t));
}

class BgmTest : public ::testing::Test {
 protected:
  // Declared before bgm because bgm is built from both dir and mixer; destruction runs in reverse,
  // so bgm goes while the mixer still exists. There is no true_ending or crash_ending file here,
  // which the late-arrival test relies on.
  TempDir dir{"main.ogg", "cupid_ending.ogg", "demon_ending.ogg", "fail_ending.ogg"};
  FakeMixer mixer;
  Bgm bgm{mixer, dir.path()};

  std::string track(const std::string& name) { return dir.file(name + ".ogg"); }
  // Plays "main" and lets its fade-in finish.
  void settle_on_main() {
    bgm.play_track("main");
    advance(bgm, Bgm::FADE_IN);
  }
};

TEST_F(BgmTest, FirstTrackStartsAtOnceAndFadesInLinearlyInDecibels) {
  bgm.play_track("main");
  EXPECT_EQ(mixer.music_started, std::vector<std::string>{track("main")});
  EXPECT_DOUBLE_EQ(mixer.music_db, Bgm::FADED_DB);
  advance(bgm, Bgm::FADE_IN / 2);
  EXPECT_NEAR(mixer.music_db, (Bgm::FADED_DB + Bgm::VOLUME_DB) / 2, 1e-6);
  // Runs a second past the end, so the volume has to stop at its target.
  advance(bgm, Bgm::FADE_IN / 2 + 1.0);
  EXPECT_DOUBLE_EQ(mixer.music_db, Bgm::VOLUME_DB);
  EXPECT_FALSE(bgm.fading());
  EXPECT_EQ(bgm.current_track(), "main");
}

TEST_F(BgmTest, RequestingTheCurrentTrackDoesNothingEvenDuringItsFadeIn) {
  bgm.play_track("main");
  advance(bgm, 0.3);
  const double reached = mixer.music_db;
  bgm.play_track("main");
  EXPECT_EQ(mixer.music_started.size(), 1u);
  EXPECT_EQ(mixer.live_music.size(), 1u);  // nothing else was loaded
  // This is the check that catches a restarted fade-in; the final volume below would be reached
  // either way.
  EXPECT_DOUBLE_EQ(mixer.music_db, reached);
  advance(bgm, Bgm::FADE_IN);
  EXPECT_DOUBLE_EQ(mixer.music_db, Bgm::VOLUME_DB);
}

TEST_F(BgmTest, ChangeFadesTheOldTrackOutThenTheNewOneIn) {
  settle_on_main();
  bgm.play_track("cupid_ending");
  // The new name is reported at once, although the mixer plays the old track until the fade-out
  // ends.
  EXPECT_EQ(bgm.current_track(), "cupid_ending");
  advance(bgm, Bgm::FADE_OUT / 2);
  EXPECT_EQ(mixer.music_now, track("main"));
  EXPECT_NEAR(mixer.music_db, (Bgm::VOLUME_DB + Bgm::FADED_DB) / 2, 1e-6);
  advance(bgm, Bgm::FADE_OUT / 2);
  EXPECT_EQ(mixer.music_now, track("cupid_ending"));
  EXPECT_NEAR(mixer.music_db, Bgm::FADED_DB, 0.5);
  advance(bgm, Bgm::FADE_IN);
  EXPECT_DOUBLE_EQ(mixer.music_db, Bgm::VOLUME_DB);
  // The old stream was released once it stopped.
  EXPECT_EQ(mixer.live_music.size(), 1u);
}

TEST_F(BgmTest, ChangeDuringAFadeOutFadesOnFromTheVolumeReachedAndSkipsTheWaitingTrack) {
  settle_on_main();
  bgm.play_track("cupid_ending");
  advance(bgm, Bgm::FADE_OUT / 2);
  const double reached = mixer.music_db;  // -27.5 dB
  bgm.play_track("demon_ending");
  EXPECT_DOUBLE_EQ(mixer.music_db, reached);
  // The second request starts a full-length fade-out from the level reached, so half of FADE_OUT
  // later the old track is still playing.
  advance(bgm, Bgm::FADE_OUT / 2);
  EXPECT_NEAR(mixer.music_db, (reached + Bgm::FADED_DB) / 2, 1e-6);
  EXPECT_EQ(mixer.music_now, track("main"));
  advance(bgm, Bgm::FADE_OUT / 2);
  EXPECT_EQ(mixer.music_started,
            (std::vector<std::string>{track("main"), track("demon_ending")}));
  EXPECT_EQ(mixer.live_music.size(), 1u);
}

TEST_F(BgmTest, AskingBackDuringItsFadeOutForTheTrackBeingLeftRestartsIt) {
  settle_on_main();
  bgm.play_track("cupid_ending");
  advance(bgm, Bgm::FADE_OUT / 2);
  bgm.play_track("main");
  EXPECT_EQ(bgm.current_track(), "main");
  // The fade-out is not turned back: it runs its full length again, and then main starts a second
  // time.
  advance(bgm, Bgm::FADE_OUT);
  EXPECT_EQ(mixer.music_started, (std::vector<std::string>{track("main"), track("main")}));
  advance(bgm, Bgm::FADE_IN);
  EXPECT_DOUBLE_EQ(mixer.music_db, Bgm::VOLUME_DB);
}

TEST_F(BgmTest, ChangeDuringAFadeInFadesOutFromWhereTheFadeInWas) {
  bgm.play_track("main");
  // A quarter of the fade-in leaves the level a quarter of the way up; half a fade-out later it is
  // at an eighth.
  advance(bgm, Bgm::FADE_IN / 4);
  const double reached = mixer.music_db;
  bgm.play_track("fail_ending");
  advance(bgm, Bgm::FADE_OUT / 2);
  EXPECT_NEAR(mixer.music_db, (reached + Bgm::FADED_DB) / 2, 1e-6);
  EXPECT_EQ(mixer.music_now, track("main"));
}

TEST_F(BgmTest, OneLongFrameRunsThroughBothFadesAndABackwardsOneDoesNothing) {
  settle_on_main();
  bgm.play_track("fail_ending");
  bgm.update(-1.0);
  EXPECT_DOUBLE_EQ(mixer.music_db, Bgm::VOLUME_DB);
  // Time left over from the fade-out has to carry into the fade-in. Had the -1.0 been counted,
  // this frame would end half a second short of the full volume.
  bgm.update(Bgm::FADE_OUT + Bgm::FADE_IN + 0.5);
  EXPECT_EQ(mixer.music_now, track("fail_ending"));
  EXPECT_DOUBLE_EQ(mixer.music_db, Bgm::VOLUME_DB);
  EXPECT_FALSE(bgm.fading());
}

TEST_F(BgmTest, ANameWithoutALoadableFileKeepsTheMusic) {
  dir.touch("broken.ogg");
  mixer.unreadable.insert(dir.file("broken.ogg"));
  settle_on_main();
  // The load has to succeed before any fade-out begins, otherwise main would already be getting
  // quieter.
  for (const char* name : {"", "no_such_track", "broken", "../bgm/main"}) {
    SCOPED_TRACE(name);
    bgm.play_track(name);
    EXPECT_EQ(bgm.current_track(), "main");
    EXPECT_FALSE(bgm.fading());
    EXPECT_EQ(mixer.music_now, track("main"));
    EXPECT_DOUBLE_EQ(mixer.music_db, Bgm::VOLUME_DB);
  }
}

TEST(BgmFiles, ExtensionsAreTriedInOrder) {
  struct Case {
    std::initializer_list<std::string> files;
    std::string chosen;
  };
  // Each case drops the previous winner, so mp3 comes before ogg and ogg before wav.
  for (const Case& c : {Case{{"t.mp3", "t.ogg", "t.wav"}, "t.mp3"},
                        Case{{"t.ogg", "t.wav"}, "t.ogg"},
                        Case{{"t.wav"}, "t.wav"}}) {
    SCOPED_TRACE(c.chosen);
    TempDir dir(c.files);
    FakeMixer mixer;
    Bgm bgm(mixer, dir.path());
    bgm.play_track("t");
    EXPECT_EQ(mixer.music_now, dir.file(c.chosen));
  }
}

// Music downloaded while the game runs (the browser's): a track asked for before its file
// arrived starts once it is there, unless another was asked for meanwhile.
TEST_F(BgmTest, ATrackAskedForBeforeItsFileArrivedPlaysWhenItArrives) {
  settle_on_main();
  bgm.play_track("true_ending");
  EXPECT_EQ(bgm.current_track(), "main");
  bgm.play_requested_track();
  EXPECT_EQ(bgm.current_track(), "main");  // still missing: nothing changes
  dir.write("true_ending.ogg", "");
  bgm.play_requested_track();
  EXPECT_EQ(bgm.current_track(), "true_ending");

  bgm.play_track("crash_ending");
  // Asking for the current track changes no music, but it cancels the waiting request.
  bgm.play_track("true_ending");  // back to the current one before the other arrived
  dir.write("crash_ending.ogg", "");
  bgm.play_requested_track();
  EXPECT_EQ(bgm.current_track(), "true_ending");
}

}  // namespace
}  // namespace cupid
