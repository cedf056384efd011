// Title and game music: a day in a small town, an intern with a bow. Light, warm, a bit
// cheeky. It is heard for hours, so it walks through the day instead of circling one tune:
// a calm morning, a busy market with a horn, a still evening, a hoppy picnic, the morning
// tune again with the whole band, and a short coda that sets down on the first bar.
#include "patterns.h"
#include "tracks.h"

namespace synth {

namespace {

// One metre for all six sections; the song below is given the same value.
constexpr int BPB = 4;

// The town's tune, heard first and last.
std::vector<Chord> theme_chart() {
  // Morning and the return both build on this chart, so it has to stay 16 bars long, in step with
  // theme_tune and the bars constant in both sections.
  return chords(
      "F | Dm | Bb | C | F | Am | Bb C | F |"
      "Bb | C | Am | Dm | Gm7 | C | F/A Bb | C7", BPB);
}

std::vector<NoteEvent> theme_tune() {
  return melody(
      "A4 C5:.5 A4:.5 F5:1.5 E5:.5 | D5:1 C5:.5 D5:.5 A4:2 | Bb4:1 D5:.5 F5:.5 G5:1 F5:1 |"
      "E5:1.5 D5:.5 C5:2 | A4:1 C5:.5 A4:.5 F5:1 G5:1 | A5:1.5 G5:.5 E5:1 C5:1 |"
      "D5:1 F5:1 E5:1 G5:1 | F5:3 r:1 |"
      "D5:.5 F5:.5 Bb5:1 A5:.5 G5:.5 F5:1 | E5:.5 G5:.5 C6:1 Bb5:.5 A5:.5 G5:1 |"
      "A5:1 E5:1 C5:1 E5:1 | F5:1.5 E5:.5 D5:2 | Bb4:1 D5:1 F5:1 A5:1 | G5:2 E5:1 C5:1 |"
      "A4:1 C5:1 D5:1 F5:1 | E5:1 D5:.5 E5:.5 G5:2",
      BPB, 0.8f);
}

// Flute alone, then music box over a soft flute; no kick or snap yet.
Section morning() {
  constexpr int bars = 16;
  const auto chart = theme_chart();
  const auto tune = theme_tune();
  // The tune changes hands at beat 32: only_bars selects by where a note starts, so bars 0 to 8
  // and 8 to 16 share no note and lose none. The broken chords restart at each chord, so "Bb C" in
  // one bar gives 0 2 1 2 twice.
  return {"A  morning (calm, flute)", bars, {
      {.instrument = flute, .notes = only_bars(tune, 0, 8, BPB),
       .gain = 0.42f, .pan = -0.1f, .room = 0.35f, .echo = 0.12f},
      {.instrument = music_box, .notes = only_bars(tune, 8, 16, BPB),
       .gain = 0.5f, .pan = 0.1f, .room = 0.35f, .echo = 0.2f},
      {.instrument = flute, .notes = only_bars(tune, 8, 16, BPB),
       .gain = 0.16f, .pan = -0.1f, .room = 0.35f},
      {.instrument = kalimba, .notes = broken_chords(chart, "0 2 1 2 3 2 1 2", 0.5, 60, 0.45f),
       .gain = 0.26f, .pan = 0.35f, .room = 0.3f},
      {.instrument = pad, .notes = held_chords(chart, 53, 0.5f),
       .gain = 0.15f, .pan = -0.3f, .room = 0.45f},
      {.instrument = bass, .notes = bass_line(chart, "B:2 5:2", bars, BPB, 41, 0.7f),
       .gain = 0.3f, .room = 0.05f},
      {.instrument = shaker, .notes = beat(".o.o.o.o", 0.5, bars, BPB, 0.5f),
       .gain = 0.1f, .pan = 0.25f, .room = 0.15f, .steady = true},
  }};
}

// The square on market day: a horn takes the tune, plucked bass, the full beat.
Section market() {
  constexpr int bars = 16;
  const auto chart = chords(
      "Dm | Bb | F | C | Dm | Bb | Gm7 | C7 |"
      "Bb | C | Am | Dm | Gm7 | C | F | F", BPB);
  const auto tune = melody(
      "D5:.5 F5:.5 A5:1 G5:.5 F5:.5 E5:.5 F5:.5 | D5:1.5 C5:.5 D5:1 F5:1 |"
      "C5:.5 A4:.5 C5:.5 F5:.5 A5:1 G5:1 | E5:1.5 D5:.5 C5:1 r:1 |"
      "D5:.5 F5:.5 A5:1 Bb5:.5 A5:.5 G5:.5 F5:.5 | F5:1.5 D5:.5 Bb4:1 D5:1 |"
      "G5:.5 F5:.5 D5:.5 F5:.5 Bb5:1 A5:1 | G5:2 E5:1 C5:1 |"
      "D5:.5 F5:.5 Bb5:1.5 A5:.5 G5:1 | E5:.5 G5:.5 C6:1.5 Bb5:.5 A5:1 |"
      "A5:1 G5:.5 E5:.5 C5:1 E5:1 | F5:1.5 E5:.5 D5:1 A4:1 |"
      "Bb4:.5 D5:.5 G5:.5 F5:.5 D5:1 Bb4:1 | C5:.5 E5:.5 G5:.5 Bb5:.5 A5:1 G5:1 |"
      "F5:1 A5:1 C6:1 A5:1 | F5:3 r:1",
      BPB, 0.85f);
  // The bass pattern adds up to six halves and a whole beat, with the root on 1, the fifth on 2,
  // the root again at 1.5, the octave on 3 and the fifth on 4. The kalimba stays between the
  // beats. Sixteen quarter-beat steps fill the shaker's bar, and only its last beat uses every
  // step.
  return {"B  market (livelier, horn)", bars, {
      {.instrument = horn, .notes = tune,
       .gain = 0.52f, .pan = -0.05f, .room = 0.3f, .echo = 0.06f},
      {.instrument = bell, .notes = only_bars(tune, 8, 16, BPB),
       .gain = 0.14f, .pan = 0.35f, .room = 0.3f, .echo = 0.15f},
      {.instrument = kalimba, .notes = broken_chords(chart, "- 0 - 1 - 2 - 1", 0.5, 62, 0.55f),
       .gain = 0.28f, .pan = 0.35f, .room = 0.2f},
      {.instrument = pad, .notes = held_chords(chart, 53, 0.45f),
       .gain = 0.16f, .pan = -0.3f, .room = 0.4f},
      {.instrument = pizz, .notes = bass_line(chart, "R:.5 r:.5 5:.5 R:.5 8:.5 r:.5 5:1", bars, BPB, 38, 0.85f),
       .gain = 0.6f, .room = 0.05f},
      {.instrument = soft_kick, .notes = beat("x...x...", 0.5, bars, BPB, 0.8f),
       .gain = 0.32f, .steady = true},
      {.instrument = snap, .notes = beat("..x...x.", 0.5, bars, BPB, 0.6f),
       .gain = 0.12f, .pan = -0.15f, .room = 0.25f, .steady = true},
      {.instrument = shaker, .notes = beat("x.o.x.o.x.o.xoxo", 0.25, bars, BPB, 0.6f),
       .gain = 0.13f, .pan = 0.25f, .room = 0.1f, .steady = true},
  }};
}

// Lamps coming on: slow bell over the pad, a clock, no beat; drifts from D minor to B flat.
Section evening() {
  constexpr int bars = 12;
  // The closing F7 leads into the B flat chord that opens the picnic.
  const auto chart = chords(
      "Dm | Bbmaj7 | Gm7 | A7 | Dm | Bbmaj7 | Eb | F |"
      "Gm | Eb | Cm7 | F7", BPB);
  const auto tune = melody(
      "A5:2 F5:1 D5:1 | A5:3 r:1 | Bb5:2 A5:1 G5:1 | E5:2 C#5:2 |"
      "D5:1 F5:1 A5:2 | D6:2 C6:1 A5:1 | Bb5:2 G5:2 | A5:3 r:1 |"
      "G5:1 Bb5:1 D6:2 | Eb6:2 D6:1 Bb5:1 | C6:2 G5:1 Eb5:1 | C6:1 A5:1 F5:1 Eb5:1",
      BPB, 0.7f);
  // Index 3 asks for a fourth tone: a triad such as Dm wraps to its first tone an octave up, while
  // Bbmaj7 has a real fourth tone to give. The flute shadows the bell from beat 4 * 4 = 16, and
  // the clock strikes once a beat with an accent on the first.
  return {"C  evening (bridge, calm, bell)", bars, {
      {.instrument = bell, .notes = tune,
       .gain = 0.3f, .pan = 0.1f, .room = 0.5f, .echo = 0.3f},
      {.instrument = flute, .notes = only_bars(tune, 4, 12, BPB),
       .gain = 0.12f, .pan = -0.25f, .room = 0.5f},
      {.instrument = music_box, .notes = broken_chords(chart, "0 2 1 3", 1.0, 62, 0.35f),
       .gain = 0.14f, .pan = -0.4f, .room = 0.45f, .echo = 0.2f},
      {.instrument = pad, .notes = held_chords(chart, 50, 0.6f),
       .gain = 0.14f, .room = 0.6f},
      {.instrument = bass, .notes = bass_line(chart, "B:4", bars, BPB, 38, 0.55f),
       .gain = 0.28f, .room = 0.1f},
      {.instrument = tick, .notes = beat("xooo", 1.0, bars, BPB, 0.6f),
       .gain = 0.09f, .pan = 0.45f, .room = 0.3f, .steady = true},
  }};
}

// A picnic in B flat: kalimba hops over an oom-pah and a woodblock, a flute joins late.
Section picnic() {
  constexpr int bars = 12;
  // Ends on C7 to lead into the F that starts the return of the theme.
  const auto chart = chords(
      "Bb | Gm | Eb | F | Bb | Gm | Cm7 F | Bb |"
      "Eb | F | Dm Gm | C7", BPB);
  const auto tune = melody(
      "D5:.5 r:.5 F5:.5 r:.5 Bb5:.5 A5:.5 Bb5:1 | G5:.5 r:.5 D5:.5 r:.5 Bb4:1 D5:1 |"
      "Eb5:.5 G5:.5 Bb5:.5 G5:.5 Eb6:1 D6:1 | C6:1.5 A5:.5 F5:1 r:1 |"
      "D5:.5 r:.5 F5:.5 r:.5 Bb5:.5 C6:.5 D6:1 | Bb5:.5 A5:.5 G5:.5 F5:.5 G5:1 D5:1 |"
      "Eb5:.5 G5:.5 C6:1 A5:.5 F5:.5 C5:1 | Bb4:.5 D5:.5 F5:1 Bb4:1 r:1 |"
      "G5:.5 r:.5 G5:.5 Bb5:.5 Eb6:1 G5:1 | A5:.5 r:.5 A5:.5 C6:.5 F6:1 A5:1 |"
      "F5:.5 E5:.5 D5:1 Bb5:.5 A5:.5 G5:1 | E5:.5 G5:.5 Bb5:.5 G5:.5 E5:1 C5:1",
      BPB, 0.85f);
  // Where two chords share a bar, as in "Cm7 F", the music box restarts after two beats and plays
  // index 2 twice, never index 1. The bass changes with them: C and G under Cm7, then F and C.
  // Bass on the beats and woodblock between them make the hop.
  return {"D  picnic (playful, kalimba)", bars, {
      {.instrument = kalimba, .notes = tune,
       .gain = 0.62f, .pan = 0.05f, .room = 0.3f, .echo = 0.15f},
      {.instrument = flute, .notes = only_bars(tune, 8, 12, BPB),
       .gain = 0.18f, .pan = -0.2f, .room = 0.3f},
      {.instrument = music_box, .notes = broken_chords(chart, "- 2 - 1", 1.0, 60, 0.4f),
       .gain = 0.18f, .pan = -0.35f, .room = 0.2f},
      {.instrument = pad, .notes = held_chords(chart, 51, 0.4f),
       .gain = 0.12f, .pan = 0.3f, .room = 0.4f},
      {.instrument = pizz, .notes = bass_line(chart, "R:1 5:1 R:1 5:1", bars, BPB, 34, 0.85f),
       .gain = 0.6f, .room = 0.05f},
      {.instrument = woodblock, .notes = beat(".x.x.x.x", 0.5, bars, BPB, 0.45f, 84),
       .gain = 0.13f, .pan = 0.4f, .room = 0.15f, .steady = true},
      {.instrument = soft_kick, .notes = beat("x...x...", 0.5, bars, BPB, 0.7f),
       .gain = 0.28f, .steady = true},
  }};
}

// The morning tune once more, music box and horn over the whole band.
Section return_home() {
  constexpr int bars = 16;
  const auto chart = theme_chart();
  const auto tune = theme_tune();
  // The bass mixes B and R on purpose of the chart: in "F/A Bb" it plays A from the slash, C as
  // the fifth of F, then Bb and F. The music box leads at 0.55 for eight bars, then drops to 0.3
  // beside the horn. Repeated parts do not match the morning's exactly, since their index in the
  // song gives them another wobble.
  return {"A' return (full band, music box)", bars, {
      {.instrument = music_box, .notes = only_bars(tune, 0, 8, BPB),
       .gain = 0.55f, .pan = 0.1f, .room = 0.3f, .echo = 0.2f},
      {.instrument = flute, .notes = only_bars(tune, 0, 8, BPB),
       .gain = 0.14f, .pan = -0.1f, .room = 0.3f},
      {.instrument = horn, .notes = only_bars(tune, 8, 16, BPB),
       .gain = 0.4f, .pan = -0.1f, .room = 0.3f, .echo = 0.06f},
      {.instrument = music_box, .notes = only_bars(tune, 8, 16, BPB),
       .gain = 0.3f, .pan = 0.15f, .room = 0.3f, .echo = 0.2f},
      {.instrument = kalimba, .notes = broken_chords(chart, "0 2 1 2 3 2 1 2", 0.5, 60, 0.55f),
       .gain = 0.3f, .pan = 0.35f, .room = 0.25f},
      {.instrument = pad, .notes = held_chords(chart, 53, 0.5f),
       .gain = 0.16f, .pan = -0.3f, .room = 0.4f},
      {.instrument = bass, .notes = bass_line(chart, "B:1.5 5:.5 R:1 5:1", bars, BPB, 41, 0.8f),
       .gain = 0.38f, .room = 0.05f},
      {.instrument = shaker, .notes = beat(".o.x.o.x", 0.5, bars, BPB, 0.7f),
       .gain = 0.16f, .pan = 0.25f, .room = 0.1f, .steady = true},
      {.instrument = soft_kick, .notes = beat("x...x...", 0.5, bars, BPB, 0.8f),
       .gain = 0.32f, .steady = true},
      {.instrument = snap, .notes = beat("..x...x.", 0.5, bars, BPB, 0.6f),
       .gain = 0.12f, .pan = -0.15f, .room = 0.25f, .steady = true},
  }};
}

// Four bars that thin out and hand the flute back to the top of the morning.
Section coda() {
  constexpr int bars = 4;
  const auto chart = chords("Bb | F/A | Gm7 | C7", BPB);
  // The last C5 falls a third to the A4 that opens the morning, and C7 resolves to its F, so these
  // closing notes and the first bar of the theme belong together.
  const auto tune = melody("D5:2 F5:2 | C5:2 A4:2 | Bb4:1 D5:1 G5:2 | E5:2 r:1 C5:1", BPB, 0.7f);
  // The kalimba uses the first four indices of the morning's pattern at half the pace, one a beat,
  // which fills a bar. The bass holds a single note a bar, A under F/A.
  return {"coda (back to the morning)", bars, {
      {.instrument = flute, .notes = tune,
       .gain = 0.4f, .pan = -0.1f, .room = 0.4f, .echo = 0.12f},
      {.instrument = kalimba, .notes = broken_chords(chart, "0 2 1 2", 1.0, 60, 0.4f),
       .gain = 0.24f, .pan = 0.35f, .room = 0.3f},
      {.instrument = pad, .notes = held_chords(chart, 53, 0.5f),
       .gain = 0.2f, .pan = -0.3f, .room = 0.45f},
      {.instrument = bass, .notes = bass_line(chart, "B:4", bars, BPB, 41, 0.6f),
       .gain = 0.34f, .room = 0.05f},
      {.instrument = shaker, .notes = beat(".o.o.o.o", 0.5, bars, BPB, 0.4f),
       .gain = 0.09f, .pan = 0.25f, .room = 0.15f, .steady = true},
  }};
}

}  // namespace

// The order of the list is the order of play, and each section starts where the bars so far end:
// 0, 16, 32, 44, 56 and 72. The total of 76 bars is 304 beats, 190 seconds at 96 bpm. Moving a
// section also changes which chord leads into which, including the step from the last one back to
// the first. Echo feedback and room size stay at their defaults.
Song main_theme() {
  return in_sections({.name = "main", .bpm = 96, .beats_per_bar = BPB, .echo_beats = 0.75},
                     {morning(), market(), evening(), picnic(), return_home(), coda()});
}

}  // namespace synth
