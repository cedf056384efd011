// Probation passed: earned, warm, a little proud. A horn tune over strings, a bell answering,
// then a quieter look back on the flute before the horn starts again.
#include "patterns.h"
#include "tracks.h"

namespace synth {

namespace {

// Also handed to the song below, so that section offsets and bar checks use the same metre.
constexpr int BPB = 4;

Section proud() {
  constexpr int bars = 16;
  const auto chart = chords(
      "D | A/C# | Bm | G | D/F# | G | Em7 | A |"
      "G | A | F#m | Bm | G | A | D/F# G | A7", BPB);
  const auto tune = melody(
      "F#5:1.5 E5:.5 D5:1 A4:1 | C#5:1.5 D5:.5 E5:2 | D5:1 F#5:1 B5:1.5 A5:.5 |"
      "G5:2 B4:1 D5:1 | A5:1.5 F#5:.5 D5:1 F#5:1 | G5:1 B5:1 D6:1.5 B5:.5 |"
      "B5:1 G5:1 E5:1 G5:1 | A5:3 r:1 |"
      "B5:1 G5:1 D5:1 G5:1 | A5:1 E5:1 C#5:1 E5:1 | F#5:1.5 G5:.5 A5:1 C#6:1 |"
      "D6:2 B5:1 F#5:1 | G5:1.5 A5:.5 B5:1 G5:1 | A5:1.5 B5:.5 C#6:1 A5:1 |"
      "D6:1 A5:1 B5:1 D6:1 | C#6:1.5 B5:.5 A5:1 E5:1",
      BPB, 0.85f);
  // Steps of two thirds of a beat put six notes in a bar, three against every two beats. In the
  // bar "D/F# G" the bass shows how its degrees follow the chart: F# for two beats, then D as the
  // fifth of G, then G. The shaker falls only between the beats, at .5, 1.5, 2.5 and 3.5.
  return {"A  proud (horn, bell answers)", bars, {
      {.instrument = horn, .notes = tune,
       .gain = 0.5f, .pan = -0.05f, .room = 0.35f, .echo = 0.05f},
      {.instrument = bell, .notes = only_bars(tune, 8, 16, BPB),
       .gain = 0.22f, .pan = 0.3f, .room = 0.35f, .echo = 0.15f},
      {.instrument = pad, .notes = held_chords(chart, 54, 0.55f),
       .gain = 0.2f, .pan = -0.25f, .room = 0.5f},
      {.instrument = kalimba, .notes = broken_chords(chart, "0 1 2 3 2 1", 2.0 / 3.0, 62, 0.5f),
       .gain = 0.2f, .pan = 0.4f, .room = 0.3f},
      {.instrument = bass, .notes = bass_line(chart, "B:2 5:1 B:1", bars, BPB, 38, 0.8f),
       .gain = 0.4f, .room = 0.05f},
      {.instrument = soft_kick, .notes = beat("x.......o.......", 0.25, bars, BPB, 0.8f),
       .gain = 0.35f, .steady = true},
      {.instrument = shaker, .notes = beat("..o...x...o...x.", 0.25, bars, BPB, 0.6f),
       .gain = 0.12f, .pan = 0.2f, .room = 0.15f, .steady = true},
  }};
}

Section looking_back() {
  constexpr int bars = 8;
  const auto chart = chords("G | D/F# | Em7 | A | Bm | G | Esus4 E | A7", BPB);
  // In the seventh bar the tune moves with the chords: A5 is the suspended fourth of Esus4, and
  // G#5 arrives on beat 3 together with the third of E. Changing one line means changing the
  // other.
  const auto tune = melody(
      "B5:2 A5:1 G5:1 | F#5:2 D5:2 | E5:1 G5:1 B5:1 D6:1 | C#6:3 r:1 |"
      "D6:1.5 C#6:.5 B5:1 F#5:1 | G5:1 B5:1 D6:1 B5:1 | A5:2 G#5:2 | E5:1 G5:1 A5:1 E5:1",
      BPB, 0.75f);
  // The kalimba pattern is the one from the first section, while the bass thins to one note a bar,
  // taken from the slash where there is one.
  return {"B  looking back (flute, no beat)", bars, {
      {.instrument = flute, .notes = tune,
       .gain = 0.4f, .pan = -0.1f, .room = 0.45f, .echo = 0.12f},
      {.instrument = pad, .notes = held_chords(chart, 54, 0.55f),
       .gain = 0.2f, .pan = -0.25f, .room = 0.5f},
      {.instrument = kalimba, .notes = broken_chords(chart, "0 1 2 3 2 1", 2.0 / 3.0, 62, 0.45f),
       .gain = 0.2f, .pan = 0.4f, .room = 0.35f},
      {.instrument = bass, .notes = bass_line(chart, "B:4", bars, BPB, 38, 0.65f),
       .gain = 0.36f, .room = 0.05f},
  }};
}

}  // namespace

// 24 bars make 96 beats, about 68.6 seconds at 84 bpm, with the echo 1.5 beats or 1.07 seconds
// behind. Echo feedback is not set here and stays at the default of 0.35.
Song cupid_ending() {
  return in_sections({.name = "cupid_ending", .bpm = 84, .beats_per_bar = BPB,
                      .echo_beats = 1.5, .room_size = 0.85},
                     {proud(), looking_back()});
}

}  // namespace synth
