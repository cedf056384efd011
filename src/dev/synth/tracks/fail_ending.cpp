// The probation simply ran out: gentle and a little wistful, always reaching for a major
// chord it never quite lands on.
#include "patterns.h"
#include "tracks.h"

namespace synth {

Song fail_ending() {
  Song song{.name = "fail_ending", .bpm = 80, .beats_per_bar = 4, .bars = 16,
            .echo_beats = 0.75, .echo_feedback = 0.4, .room_size = 0.85, .parts = {}};
  const int bpb = song.beats_per_bar;
  const auto chart = chords(
      "Am | F | C | G | Am | F | Dm7 | Esus4 E |"
      "F | G | Em | Am | F | G | Fmaj7 | G Gsus4", bpb);

  const auto tune = melody(
      "E5:1.5 D5:.5 C5:1 B4:1 | A4:3 r:1 | G4:1 C5:1 E5:1.5 D5:.5 | D5:3 r:1 |"
      "E5:1.5 D5:.5 C5:1 E5:1 | A5:2 G5:1 F5:1 | F5:1 E5:1 D5:1 C5:1 | B4:2 G#4:2 |"
      "C5:1 F5:1 A5:1.5 G5:.5 | G5:1 D5:1 B4:2 | E5:1 G5:1 B5:1.5 A5:.5 | A5:3 r:1 |"
      "A5:1.5 G5:.5 F5:1 E5:1 | D5:1 E5:1 F5:1 G5:1 | E5:2 C5:1 A4:1 | B4:1 D5:1 G5:2",
      bpb, 0.75f);

  song.parts.push_back({.instrument = kalimba, .notes = tune,
                        .gain = 0.55f, .pan = -0.05f, .room = 0.4f, .echo = 0.2f});
  song.parts.push_back({.instrument = bell, .notes = only_bars(tune, 8, 16, bpb),
                        .gain = 0.16f, .pan = 0.3f, .room = 0.4f, .echo = 0.2f});
  song.parts.push_back({.instrument = pad, .notes = held_chords(chart, 52, 0.55f),
                        .gain = 0.22f, .pan = 0.2f, .room = 0.55f});
  song.parts.push_back({.instrument = music_box,
                        .notes = broken_chords(chart, "0 - 2 - 1 - 2 -", 0.5, 64, 0.35f),
                        .gain = 0.18f, .pan = -0.4f, .room = 0.4f});
  song.parts.push_back({.instrument = bass,
                        .notes = bass_line(chart, "B:2 5:2", song.bars, bpb, 36, 0.6f),
                        .gain = 0.34f, .room = 0.05f});
  song.parts.push_back({.instrument = shaker,
                        .notes = beat("..o...o...o...o.", 0.25, song.bars, bpb, 0.5f),
                        .gain = 0.08f, .pan = 0.3f, .room = 0.2f, .steady = true});
  return song;
}

}  // namespace synth
