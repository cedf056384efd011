// Resentment got out of hand: a sneaky minor-key tiptoe, more pantomime villain than sermon.
// Halfway the villain steps out in person: a horn struts over the same plucked bass.
#include "patterns.h"
#include "tracks.h"

namespace synth {

namespace {

// Patterns below are written to fill exactly this many beats, such as eight steps of 0.5.
constexpr int BPB = 4;

// The plucked bass, the low pad and the kick under both halves.
std::vector<Part> sneaking_under(const std::vector<Chord>& chart, int bars) {
  // The bass plucks on all four beats, root and fifth in turn, and the kick marks beats 1 and 3.
  // Both sections pass their own chart, so a change here is heard throughout the track.
  return {
      {.instrument = pizz, .notes = bass_line(chart, "R:1 5:1 R:1 5:1", bars, BPB, 38, 0.8f),
       .gain = 0.5f, .room = 0.05f},
      {.instrument = pad, .notes = held_chords(chart, 50, 0.4f),
       .gain = 0.13f, .pan = -0.2f, .room = 0.45f},
      {.instrument = soft_kick, .notes = beat("x...x...", 0.5, bars, BPB, 0.8f),
       .gain = 0.3f, .steady = true},
  };
}

Section tiptoe() {
  constexpr int bars = 16;
  const auto chart = chords(
      "Dm | Dm | Gm | A7 | Dm | Bb | E7 | A7 |"
      "Gm | Dm | Gm | A7 | Dm | Bb7 | A7 | Dm", BPB);
  // Rests written between half-beat notes make the tiptoe, since each note is held only for its
  // own length. Bar 8 squeezes three notes into two beats as .6667 + .6667 + .6666.
  const auto tune = melody(
      "D5:.5 r:.5 F5:.5 r:.5 A5:.5 G#5:.5 A5:1 | F5:.5 r:.5 D5:.5 r:.5 C#5:.5 D5:.5 r:1 |"
      "G5:.5 r:.5 Bb5:.5 r:.5 D6:.5 C#6:.5 D6:1 | C#6:.5 Bb5:.5 A5:.5 G5:.5 F5:.5 E5:.5 C#5:1 |"
      "D5:.5 E5:.5 F5:.5 G#5:.5 A5:1 r:1 | Bb5:.5 A5:.5 Bb5:.5 D6:.5 F5:1 r:1 |"
      "G#5:.5 A5:.5 B5:.5 D6:.5 C6:.5 B5:.5 G#5:1 | A5:.6667 G5:.6667 E5:.6666 C#5:1 r:1 |"
      "Bb4:.5 r:.5 D5:.5 r:.5 G5:1 F#5:1 | F5:.5 r:.5 A5:.5 r:.5 D6:1 C#6:1 |"
      "D6:.5 C6:.5 Bb5:.5 A5:.5 G5:.5 F#5:.5 G5:1 | E5:.5 F5:.5 G5:.5 A5:.5 Bb5:.5 C#6:.5 E6:1 |"
      "F6:1 E6:.5 D6:.5 A5:1 r:1 | Ab5:.5 G5:.5 F5:.5 D5:.5 Bb4:1 r:1 |"
      "C#5:.5 E5:.5 G5:.5 Bb5:.5 A5:1 G5:.5 E5:.5 | D5:.5 r:.5 A4:.5 r:.5 D5:.5 r:1.5",
      BPB, 0.85f);
  // Tune and bass are both plucked, told apart by register and a slight pan. The woodblock answers
  // between the beats, at .5, 1.5, 2.5 and 3.5, and the kalimba doubles the tune from beat 32.
  return {"A  tiptoe (pizzicato)", bars, joined({
      {.instrument = pizz, .notes = tune,
       .gain = 0.5f, .pan = 0.1f, .room = 0.25f, .echo = 0.1f},
      {.instrument = kalimba, .notes = only_bars(tune, 8, 16, BPB),
       .gain = 0.3f, .pan = -0.3f, .room = 0.25f},
      {.instrument = woodblock, .notes = beat(".x.x.x.x", 0.5, bars, BPB, 0.5f, 83),
       .gain = 0.16f, .pan = 0.35f, .room = 0.2f, .steady = true},
  }, sneaking_under(chart, bars))};
}

Section villain_struts() {
  constexpr int bars = 16;
  // The two bars of A7 at the end lead back to the Dm that opens the tiptoe when the loop turns.
  const auto chart = chords(
      "Gm | Gm | Dm | Dm | Bb | A7 | Dm | Dm |"
      "Gm | C7 | F | Bb | Gm6 | E7 | A7 | A7", BPB);
  const auto tune = melody(
      "G4:1.5 A4:.5 Bb4:1 D5:1 | C5:.5 Bb4:.5 A4:.5 Bb4:.5 G4:2 |"
      "A4:1.5 Bb4:.5 C5:1 F5:1 | E5:.5 D5:.5 C#5:.5 D5:.5 A4:2 |"
      "D5:1 F5:1 Bb5:1.5 A5:.5 | G5:1 E5:1 C#5:1 A4:1 |"
      "D5:.5 E5:.5 F5:.5 G5:.5 A5:1 F5:1 | D5:3 r:1 |"
      "Bb4:.5 r:.5 D5:.5 r:.5 G5:1 F5:1 | E5:.5 r:.5 G5:.5 r:.5 Bb5:1 G5:1 |"
      "A5:1 F5:1 C5:1 A4:1 | Bb4:1 D5:1 F5:1 D5:1 |"
      "E5:1 G5:1 Bb5:1 G5:1 | G#5:1 E5:1 D5:1 B4:1 |"
      "C#5:.5 E5:.5 G5:.5 A5:.5 Bb5:1 A5:1 | G5:.5 F5:.5 E5:.5 C#5:.5 A4:1 r:1",
      BPB, 0.85f);
  // Kalimba and snap share beats 2 and 4, the kalimba by whole-beat steps and the snap at
  // half-beat steps 2 and 6, so they fill the gaps between the kicks of the shared parts. The bell
  // repeats the horn's notes from beat 32 on.
  return {"B  the villain struts (horn)", bars, joined({
      {.instrument = horn, .notes = tune,
       .gain = 0.28f, .pan = -0.05f, .room = 0.25f, .echo = 0.05f},
      {.instrument = bell, .notes = only_bars(tune, 8, 16, BPB),
       .gain = 0.12f, .pan = 0.35f, .room = 0.3f, .echo = 0.15f},
      {.instrument = kalimba, .notes = broken_chords(chart, "- 1 - 2", 1.0, 62, 0.45f),
       .gain = 0.2f, .pan = 0.35f, .room = 0.2f},
      {.instrument = snap, .notes = beat("..x...x.", 0.5, bars, BPB, 0.55f),
       .gain = 0.11f, .pan = -0.2f, .room = 0.25f, .steady = true},
  }, sneaking_under(chart, bars))};
}

}  // namespace

// The horn section starts at beat 64, and the loop lasts 128 beats, about 68.6 seconds at 112 bpm.
Song demon_ending() {
  return in_sections({.name = "demon_ending", .bpm = 112, .beats_per_bar = BPB,
                      .echo_beats = 0.5, .echo_feedback = 0.3, .room_size = 0.7},
                     {tiptoe(), villain_struts()});
}

}  // namespace synth
