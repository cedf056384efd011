// Probation passed: earned, warm, a little proud. A horn tune over strings, a bell answering.
#include "patterns.h"
#include "tracks.h"

namespace synth {

Song cupid_ending() {
  Song song{.name = "cupid_ending", .bpm = 84, .beats_per_bar = 4, .bars = 16,
            .echo_beats = 1.5, .room_size = 0.85, .parts = {}};
  const int bpb = song.beats_per_bar;
  const auto chart = chords(
      "D | A/C# | Bm | G | D/F# | G | Em7 | A |"
      "G | A | F#m | Bm | G | A | D/F# G | A7", bpb);

  const auto tune = melody(
      "F#5:1.5 E5:.5 D5:1 A4:1 | C#5:1.5 D5:.5 E5:2 | D5:1 F#5:1 B5:1.5 A5:.5 |"
      "G5:2 B4:1 D5:1 | A5:1.5 F#5:.5 D5:1 F#5:1 | G5:1 B5:1 D6:1.5 B5:.5 |"
      "B5:1 G5:1 E5:1 G5:1 | A5:3 r:1 |"
      "B5:1 G5:1 D5:1 G5:1 | A5:1 E5:1 C#5:1 E5:1 | F#5:1.5 G5:.5 A5:1 C#6:1 |"
      "D6:2 B5:1 F#5:1 | G5:1.5 A5:.5 B5:1 G5:1 | A5:1.5 B5:.5 C#6:1 A5:1 |"
      "D6:1 A5:1 B5:1 D6:1 | C#6:1.5 B5:.5 A5:1 E5:1",
      bpb, 0.85f);

  song.parts.push_back({.instrument = horn, .notes = tune,
                        .gain = 0.5f, .pan = -0.05f, .room = 0.35f, .echo = 0.05f});
  song.parts.push_back({.instrument = bell, .notes = only_bars(tune, 8, 16, bpb),
                        .gain = 0.22f, .pan = 0.3f, .room = 0.35f, .echo = 0.15f});
  song.parts.push_back({.instrument = pad, .notes = held_chords(chart, 54, 0.55f),
                        .gain = 0.2f, .pan = -0.25f, .room = 0.5f});
  song.parts.push_back({.instrument = kalimba,
                        .notes = broken_chords(chart, "0 1 2 3 2 1", 2.0 / 3.0, 62, 0.5f),
                        .gain = 0.2f, .pan = 0.4f, .room = 0.3f});
  song.parts.push_back({.instrument = bass,
                        .notes = bass_line(chart, "B:2 5:1 B:1", song.bars, bpb, 38, 0.8f),
                        .gain = 0.4f, .room = 0.05f});
  song.parts.push_back({.instrument = soft_kick,
                        .notes = beat("x.......o.......", 0.25, song.bars, bpb, 0.8f),
                        .gain = 0.35f, .steady = true});
  song.parts.push_back({.instrument = shaker,
                        .notes = beat("..o...x...o...x.", 0.25, song.bars, bpb, 0.6f),
                        .gain = 0.12f, .pan = 0.2f, .room = 0.15f, .steady = true});
  return song;
}

}  // namespace synth
