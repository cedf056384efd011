// A card expired and the badge noticed: a deadpan oom-pah for kazoo, with a sad trombone slide
// at the end of every half. In the middle the badge reads out the rules on a music box, and
// the kazoo cannot help joining in.
#include "patterns.h"
#include "tracks.h"

namespace synth {

namespace {

// Charts, tunes and patterns count in this metre and the song carries it too. They must agree,
// because in_sections offsets a section by the song's own beats per bar.
constexpr int BPB = 4;

// The accompaniment both halves share: plucked oom-pah, chords on the off-beats, woodblock.
std::vector<Part> oom_pah(const std::vector<Chord>& chart, int bars) {
  // The bass plays beats 1 and 3, the kalimbas beats 2 and 4. The two kalimba parts divide the
  // chord between the sides, index 0 on the left and index 2 on the right.
  return {
      {.instrument = pizz, .notes = bass_line(chart, "R:1 r:1 5:1 r:1", bars, BPB, 36, 0.9f),
       .gain = 0.55f, .room = 0.05f},
      {.instrument = kalimba, .notes = broken_chords(chart, "- 0 - 0", 1.0, 60, 0.5f),
       .gain = 0.2f, .pan = -0.35f, .room = 0.15f},
      {.instrument = kalimba, .notes = broken_chords(chart, "- 2 - 2", 1.0, 60, 0.5f),
       .gain = 0.18f, .pan = 0.35f, .room = 0.15f},
      {.instrument = woodblock, .notes = beat("x.o.x.o.", 0.5, bars, BPB, 0.5f, 85),
       .gain = 0.14f, .pan = 0.4f, .room = 0.1f, .steady = true},
  };
}

Section kazoo_tune() {
  // Must equal the bars written in the chart and the tune: bass and woodblock fill this many, and
  // a note starting beyond them ends the run in in_sections.
  constexpr int bars = 16;
  const auto chart = chords(
      "C | G7 | C | G7 | F | C | D7 | G7 |"
      "C | C7 | F | Fm | C | G7 | C | G7", BPB);
  // The last bar slides down in thirds of two beats, .6667 + .6667 + .6666 = 2, then holds Ab4 for
  // the other two to fill its four.
  const auto tune = melody(
      "E5:.5 r:.5 E5:.5 r:.5 G5:1 E5:1 | D5:.5 r:.5 D5:.5 r:.5 F5:1 D5:1 |"
      "C5:.5 E5:.5 G5:.5 C6:.5 B5:1 r:1 | F5:.75 E5:.75 Eb5:.75 D5:1.75 |"
      "A5:.5 r:.5 A5:.5 r:.5 C6:1 A5:1 | G5:.5 r:.5 E5:.5 r:.5 C5:2 |"
      "F#5:.5 A5:.5 C6:.5 A5:.5 F#5:1 D5:1 | G5:1 F#5:1 F5:1 r:1 |"
      "E5:.5 G5:.5 E5:.5 G5:.5 C6:2 | Bb5:.5 G5:.5 E5:.5 C5:.5 Bb4:2 |"
      "A4:.5 C5:.5 F5:.5 A5:.5 C6:1 r:1 | Ab5:1 G5:1 F5:1 Eb5:1 |"
      "E5:1 r:.5 C5:.5 G5:2 | F5:.5 r:.5 D5:.5 r:.5 B4:1 G4:1 |"
      "C5:.5 r:1.5 G4:.5 r:.5 C5:.5 r:.5 | B4:.6667 Bb4:.6667 A4:.6666 Ab4:2",
      BPB, 0.8f);
  return {"A  kazoo oom-pah", bars, joined({
      {.instrument = kazoo, .notes = tune,
       .gain = 0.45f, .pan = 0.0f, .room = 0.18f, .echo = 0.04f},
  }, oom_pah(chart, bars))};
}

Section the_rules() {
  constexpr int bars = 16;
  const auto chart = chords(
      "F | F | C | C | D7 | D7 | G7 | G7 |"
      "F | Fm | C | A7 | D7 | G7 | C | G7", BPB);
  const auto tune = melody(
      "A5:.5 r:.5 C6:.5 r:.5 A5:1 F5:1 | G5:.5 A5:.5 G5:.5 F5:.5 E5:1 F5:1 |"
      "G5:.5 r:.5 E5:.5 r:.5 C5:1 E5:1 | D5:.5 E5:.5 D5:.5 C5:.5 G4:2 |"
      "F#5:.5 r:.5 A5:.5 r:.5 C6:1 A5:1 | F#5:.5 G5:.5 A5:.5 F#5:.5 D5:2 |"
      "G5:.5 r:.5 B5:.5 r:.5 D6:1 F5:1 | F5:.75 E5:.75 Eb5:.75 D5:1.75 |"
      "C6:1 A5:.5 F5:.5 C5:2 | Ab5:1 F5:.5 C5:.5 Ab4:2 |"
      "G5:.5 E5:.5 C5:.5 E5:.5 G5:1 C6:1 | C#6:1 A5:1 E5:1 G5:1 |"
      "F#5:1 A5:.5 F#5:.5 D5:1 C5:1 | B4:1 D5:.5 F5:.5 G5:1 B5:1 |"
      "C6:.5 r:.5 G5:.5 r:.5 E5:.5 r:.5 C5:1 | D5:.6667 Db5:.6667 C5:.6666 B4:2",
      BPB, 0.8f);
  // The music box has all 16 bars. only_bars filters its own copy of the tune down to notes
  // starting from beat 8 * 4 = 32 up to 64, so the kazoo doubles the second half at the same
  // pitch.
  return {"B  the rules (music box, kazoo joins)", bars, joined({
      {.instrument = music_box, .notes = tune,
       .gain = 0.28f, .pan = 0.1f, .room = 0.2f, .echo = 0.1f},
      {.instrument = kazoo, .notes = only_bars(tune, 8, 16, BPB),
       .gain = 0.2f, .pan = -0.1f, .room = 0.18f, .echo = 0.04f},
  }, oom_pah(chart, bars))};
}

}  // namespace

// The second section starts at beat 16 * 4 = 64, and the loop lasts 128 beats, about 61.9 seconds
// at 124 bpm.
Song card_fail_ending() {
  return in_sections({.name = "card_fail_ending", .bpm = 124, .beats_per_bar = BPB,
                      .echo_beats = 0.5, .echo_feedback = 0.2, .room_size = 0.6},
                     {kazoo_tune(), the_rules()});
}

}  // namespace synth
