// The probation simply ran out: gentle and a little wistful, always reaching for a major
// chord it never quite lands on. A flute thinks it over before the kalimba begins again.
#include "patterns.h"
#include "tracks.h"

namespace synth {

namespace {

// Two unmarked chords in one bar, such as "Esus4 E", get two of these beats each.
constexpr int BPB = 4;

Section wistful() {
  constexpr int bars = 16;
  const auto chart = chords(
      "Am | F | C | G | Am | F | Dm7 | Esus4 E |"
      "F | G | Em | Am | F | G | Fmaj7 | G Gsus4", BPB);
  // The eighth bar follows its chords: G#4 comes in on beat 3, just as Esus4 gives way to E. In
  // the last bar B4 sounds under G, and the tune has moved to G5 by the time Gsus4 replaces the
  // third with a fourth.
  const auto tune = melody(
      "E5:1.5 D5:.5 C5:1 B4:1 | A4:3 r:1 | G4:1 C5:1 E5:1.5 D5:.5 | D5:3 r:1 |"
      "E5:1.5 D5:.5 C5:1 E5:1 | A5:2 G5:1 F5:1 | F5:1 E5:1 D5:1 C5:1 | B4:2 G#4:2 |"
      "C5:1 F5:1 A5:1.5 G5:.5 | G5:1 D5:1 B4:2 | E5:1 G5:1 B5:1.5 A5:.5 | A5:3 r:1 |"
      "A5:1.5 G5:.5 F5:1 E5:1 | D5:1 E5:1 F5:1 G5:1 | E5:2 C5:1 A4:1 | B4:1 D5:1 G5:2",
      BPB, 0.75f);
  // The music box plays on whole beats, every other step being a rest. Its pattern restarts at
  // each chord, so a bar of two chords gives "0 - 2 -" twice and never reaches index 1. All shaker
  // hits are soft and lie between the beats.
  return {"A  wistful (kalimba)", bars, {
      {.instrument = kalimba, .notes = tune,
       .gain = 0.55f, .pan = -0.05f, .room = 0.4f, .echo = 0.2f},
      {.instrument = bell, .notes = only_bars(tune, 8, 16, BPB),
       .gain = 0.16f, .pan = 0.3f, .room = 0.4f, .echo = 0.2f},
      {.instrument = pad, .notes = held_chords(chart, 52, 0.55f),
       .gain = 0.22f, .pan = 0.2f, .room = 0.55f},
      {.instrument = music_box, .notes = broken_chords(chart, "0 - 2 - 1 - 2 -", 0.5, 64, 0.35f),
       .gain = 0.18f, .pan = -0.4f, .room = 0.4f},
      {.instrument = bass, .notes = bass_line(chart, "B:2 5:2", bars, BPB, 36, 0.6f),
       .gain = 0.34f, .room = 0.05f},
      {.instrument = shaker, .notes = beat("..o...o...o...o.", 0.25, bars, BPB, 0.5f),
       .gain = 0.08f, .pan = 0.3f, .room = 0.2f, .steady = true},
  }};
}

Section thinking_it_over() {
  constexpr int bars = 8;
  const auto chart = chords("Dm7 | G | Cmaj7 | Fmaj7 | Bm7b5 | E7 | Fmaj7 | Gsus4 G", BPB);
  const auto tune = melody(
      "F5:1.5 E5:.5 D5:1 A4:1 | B4:2 D5:1 G5:1 | G5:1.5 E5:.5 B4:2 | A4:1 C5:1 E5:2 |"
      "D5:1.5 F5:.5 A5:2 | G#5:2 E5:1 D5:1 | C5:1 E5:1 A5:1.5 G5:.5 | G5:2 D5:1 B4:1",
      BPB, 0.7f);
  // The same music-box figure and bass pattern as before, slightly softer, tie this to the first
  // section. The tune's final B4 waits for beat 4, after Gsus4 has become G.
  return {"B  thinking it over (flute, no shaker)", bars, {
      {.instrument = flute, .notes = tune,
       .gain = 0.3f, .pan = -0.05f, .room = 0.45f, .echo = 0.15f},
      {.instrument = pad, .notes = held_chords(chart, 52, 0.55f),
       .gain = 0.22f, .pan = 0.2f, .room = 0.55f},
      {.instrument = music_box, .notes = broken_chords(chart, "0 - 2 - 1 - 2 -", 0.5, 64, 0.3f),
       .gain = 0.16f, .pan = -0.4f, .room = 0.4f},
      {.instrument = bass, .notes = bass_line(chart, "B:2 5:2", bars, BPB, 36, 0.55f),
       .gain = 0.32f, .room = 0.05f},
  }};
}

}  // namespace

// 16 + 8 bars make 96 beats, exactly 72 seconds at 80 bpm.
Song fail_ending() {
  return in_sections({.name = "fail_ending", .bpm = 80, .beats_per_bar = BPB,
                      .echo_beats = 0.75, .echo_feedback = 0.4, .room_size = 0.85},
                     {wistful(), thinking_it_over()});
}

}  // namespace synth
