// Title music: a small town in the morning, an intern with a bow. Light, warm, a bit cheeky.
#include "patterns.h"
#include "tracks.h"

namespace synth {

Song main_theme() {
  Song song{.name = "main", .bpm = 96, .beats_per_bar = 4, .bars = 16, .echo_beats = 0.75, .parts = {}};
  const int bpb = song.beats_per_bar;
  const auto chart = chords(
      "F | Dm | Bb | C | F | Am | Bb C | F |"
      "Bb | C | Am | Dm | Gm7 | C | F/A Bb | C7", bpb);

  const auto tune = melody(
      "A4 C5:.5 A4:.5 F5:1.5 E5:.5 | D5:1 C5:.5 D5:.5 A4:2 | Bb4:1 D5:.5 F5:.5 G5:1 F5:1 |"
      "E5:1.5 D5:.5 C5:2 | A4:1 C5:.5 A4:.5 F5:1 G5:1 | A5:1.5 G5:.5 E5:1 C5:1 |"
      "D5:1 F5:1 E5:1 G5:1 | F5:3 r:1 |"
      "D5:.5 F5:.5 Bb5:1 A5:.5 G5:.5 F5:1 | E5:.5 G5:.5 C6:1 Bb5:.5 A5:.5 G5:1 |"
      "A5:1 E5:1 C5:1 E5:1 | F5:1.5 E5:.5 D5:2 | Bb4:1 D5:1 F5:1 A5:1 | G5:2 E5:1 C5:1 |"
      "A4:1 C5:1 D5:1 F5:1 | E5:1 D5:.5 E5:.5 G5:2",
      bpb, 0.8f);

  song.parts.push_back({.instrument = flute, .notes = only_bars(tune, 0, 8, bpb),
                        .gain = 0.42f, .pan = -0.1f, .room = 0.3f, .echo = 0.12f});
  song.parts.push_back({.instrument = music_box, .notes = only_bars(tune, 8, 16, bpb),
                        .gain = 0.55f, .pan = 0.1f, .room = 0.3f, .echo = 0.2f});
  song.parts.push_back({.instrument = flute, .notes = only_bars(tune, 8, 16, bpb),
                        .gain = 0.18f, .pan = -0.1f, .room = 0.3f});
  song.parts.push_back({.instrument = kalimba,
                        .notes = broken_chords(chart, "0 2 1 2 3 2 1 2", 0.5, 60, 0.55f),
                        .gain = 0.3f, .pan = 0.35f, .room = 0.25f});
  song.parts.push_back({.instrument = pad, .notes = held_chords(chart, 53, 0.5f),
                        .gain = 0.16f, .pan = -0.3f, .room = 0.4f});
  song.parts.push_back({.instrument = bass,
                        .notes = bass_line(chart, "B:1.5 5:.5 R:1 5:1", song.bars, bpb, 41, 0.8f),
                        .gain = 0.38f, .room = 0.05f});
  song.parts.push_back({.instrument = shaker,
                        .notes = beat(".o.x.o.x", 0.5, song.bars, bpb, 0.7f),
                        .gain = 0.16f, .pan = 0.25f, .room = 0.1f, .steady = true});
  song.parts.push_back({.instrument = soft_kick,
                        .notes = beat("x...x...", 0.5, song.bars, bpb, 0.8f),
                        .gain = 0.32f, .room = 0.0f, .steady = true});
  song.parts.push_back({.instrument = snap,
                        .notes = beat("..x...x.", 0.5, song.bars, bpb, 0.6f),
                        .gain = 0.12f, .pan = -0.15f, .room = 0.25f, .steady = true});
  return song;
}

}  // namespace synth
