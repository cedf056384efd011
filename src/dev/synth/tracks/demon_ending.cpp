// Resentment got out of hand: a sneaky minor-key tiptoe, more pantomime villain than sermon.
#include "patterns.h"
#include "tracks.h"

namespace synth {

Song demon_ending() {
  Song song{.name = "demon_ending", .bpm = 112, .beats_per_bar = 4, .bars = 16,
            .echo_beats = 0.5, .echo_feedback = 0.3, .room_size = 0.7, .parts = {}};
  const int bpb = song.beats_per_bar;
  const auto chart = chords(
      "Dm | Dm | Gm | A7 | Dm | Bb | E7 | A7 |"
      "Gm | Dm | Gm | A7 | Dm | Bb7 | A7 | Dm", bpb);

  const auto tune = melody(
      "D5:.5 r:.5 F5:.5 r:.5 A5:.5 G#5:.5 A5:1 | F5:.5 r:.5 D5:.5 r:.5 C#5:.5 D5:.5 r:1 |"
      "G5:.5 r:.5 Bb5:.5 r:.5 D6:.5 C#6:.5 D6:1 | C#6:.5 Bb5:.5 A5:.5 G5:.5 F5:.5 E5:.5 C#5:1 |"
      "D5:.5 E5:.5 F5:.5 G#5:.5 A5:1 r:1 | Bb5:.5 A5:.5 Bb5:.5 D6:.5 F5:1 r:1 |"
      "G#5:.5 A5:.5 B5:.5 D6:.5 C6:.5 B5:.5 G#5:1 | A5:.6667 G5:.6667 E5:.6666 C#5:1 r:1 |"
      "Bb4:.5 r:.5 D5:.5 r:.5 G5:1 F#5:1 | F5:.5 r:.5 A5:.5 r:.5 D6:1 C#6:1 |"
      "D6:.5 C6:.5 Bb5:.5 A5:.5 G5:.5 F#5:.5 G5:1 | E5:.5 F5:.5 G5:.5 A5:.5 Bb5:.5 C#6:.5 E6:1 |"
      "F6:1 E6:.5 D6:.5 A5:1 r:1 | Ab5:.5 G5:.5 F5:.5 D5:.5 Bb4:1 r:1 |"
      "C#5:.5 E5:.5 G5:.5 Bb5:.5 A5:1 G5:.5 E5:.5 | D5:.5 r:.5 A4:.5 r:.5 D5:.5 r:1.5",
      bpb, 0.85f);

  song.parts.push_back({.instrument = pizz, .notes = tune,
                        .gain = 0.5f, .pan = 0.1f, .room = 0.25f, .echo = 0.1f});
  song.parts.push_back({.instrument = kalimba, .notes = only_bars(tune, 8, 16, bpb),
                        .gain = 0.3f, .pan = -0.3f, .room = 0.25f});
  song.parts.push_back({.instrument = pizz,
                        .notes = bass_line(chart, "R:1 5:1 R:1 5:1", song.bars, bpb, 38, 0.8f),
                        .gain = 0.5f, .room = 0.05f});
  song.parts.push_back({.instrument = pad, .notes = held_chords(chart, 50, 0.4f),
                        .gain = 0.13f, .pan = -0.2f, .room = 0.45f});
  song.parts.push_back({.instrument = woodblock,
                        .notes = beat(".x.x.x.x", 0.5, song.bars, bpb, 0.5f, 83),
                        .gain = 0.16f, .pan = 0.35f, .room = 0.2f, .steady = true});
  song.parts.push_back({.instrument = soft_kick,
                        .notes = beat("x...x...", 0.5, song.bars, bpb, 0.8f),
                        .gain = 0.3f, .steady = true});
  return song;
}

}  // namespace synth
