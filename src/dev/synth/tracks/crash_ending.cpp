// The intern fell for a human: a tender music-box waltz with a borrowed minor chord, and a
// slow heartbeat under it. Before the waltz comes round, a flute remembers it quietly.
#include "patterns.h"
#include "tracks.h"

namespace synth {

namespace {

constexpr int BPB = 3;

// Lub-dub on the first beat of every other bar.
Part heartbeat(int bars) {
  // The pattern's bar is two waltz bars long, 6 beats or 24 quarter-beat steps, with the second
  // hit half a beat after the first. The division drops a remainder, so bars should be even or the
  // last one gets no heartbeat.
  return {.instrument = soft_kick,
          .notes = beat("x.o.....................", 0.25, bars / 2, BPB * 2, 0.6f),
          .gain = 0.22f, .steady = true};
}

Section waltz() {
  constexpr int bars = 24;
  const auto chart = chords(
      "F | Am | Bb | Bbm | F | Dm | Gm7 | C |"
      "F | Am | Bb | Bbm | F/A | D7 | Gm7:1.5 C:1.5 | F |"
      "Dm | Bb | F | C | Dm | Bb | Bbm | C7", BPB);
  const auto tune = melody(
      "A4:1 C5:1 F5:1 | E5:2 C5:1 | D5:1 F5:1 Bb5:1 | F5:2 Db5:1 |"
      "C5:2 A4:1 | D5:1 F5:1 A5:1 | G5:2 F5:1 | E5:3 |"
      "A4:1 C5:1 F5:1 | G5:1.5 F5:.5 E5:1 | D5:1 F5:1 A5:1 | Bb5:2 Db6:1 |"
      "C6:2 A5:1 | F#5:1 A5:1 C6:1 | Bb5:1.5 A5:.5 G5:1 | F5:3 |"
      "A5:1 F5:1 D5:1 | F5:1.5 D5:.5 Bb4:1 | C5:1 F5:1 A5:1 | G5:3 |"
      "A5:1 D6:1 C6:1 | Bb5:1.5 A5:.5 F5:1 | Db6:1.5 C6:.5 Bb5:1 | G5:1 E5:1 C5:1",
      BPB, 0.8f);
  // Six half-beat steps fill a bar, but the pattern restarts at each chord, so where Gm7 and C
  // share a bar each gets only 0 2 3. The bass plays once a bar and holds Gm7's G under the C. The
  // flute enters at beat 16 * 3 = 48.
  return {"A  music-box waltz", bars, {
      {.instrument = music_box, .notes = tune,
       .gain = 0.55f, .pan = 0.05f, .room = 0.45f, .echo = 0.18f},
      {.instrument = flute, .notes = only_bars(tune, 16, 24, BPB),
       .gain = 0.22f, .pan = -0.2f, .room = 0.4f},
      {.instrument = kalimba, .notes = broken_chords(chart, "0 2 3 4 3 2", 0.5, 53, 0.45f),
       .gain = 0.22f, .pan = -0.35f, .room = 0.35f},
      {.instrument = pad, .notes = held_chords(chart, 53, 0.5f),
       .gain = 0.18f, .pan = 0.25f, .room = 0.5f},
      {.instrument = bass, .notes = bass_line(chart, "B:3", bars, BPB, 36, 0.7f),
       .gain = 0.36f, .room = 0.05f},
      heartbeat(bars),
  }};
}

Section remembering() {
  constexpr int bars = 8;
  // The closing C7 leads back to the waltz's opening F when the loop comes round.
  const auto chart = chords("Bb | F/A | Gm7 | C | Am | Dm | Bb | C7", BPB);
  const auto tune = melody(
      "D5:2 F5:1 | C5:3 | Bb4:1 D5:1 F5:1 | E5:3 |"
      "E5:1 A5:1 C6:1 | A5:2 F5:1 | D5:1.5 F5:.5 Bb5:1 | G5:1 E5:1 C5:1",
      BPB, 0.7f);
  // The broken chords now move in whole beats, three to a bar, at half the waltz's pace.
  return {"B  remembering (flute alone)", bars, {
      {.instrument = flute, .notes = tune,
       .gain = 0.4f, .pan = -0.1f, .room = 0.5f, .echo = 0.15f},
      {.instrument = kalimba, .notes = broken_chords(chart, "0 2 4", 1.0, 53, 0.4f),
       .gain = 0.2f, .pan = 0.35f, .room = 0.4f},
      {.instrument = pad, .notes = held_chords(chart, 53, 0.5f),
       .gain = 0.2f, .pan = 0.25f, .room = 0.55f},
      {.instrument = bass, .notes = bass_line(chart, "B:3", bars, BPB, 36, 0.6f),
       .gain = 0.32f, .room = 0.05f},
      heartbeat(bars),
  }};
}

}  // namespace

// The waltz takes 24 * 3 = 72 beats and the flute section 24 more, about 73.8 seconds at 78 bpm.
Song crash_ending() {
  return in_sections({.name = "crash_ending", .bpm = 78, .beats_per_bar = BPB,
                      .echo_beats = 1.0, .echo_feedback = 0.4, .room_size = 0.9},
                     {waltz(), remembering()});
}

}  // namespace synth
