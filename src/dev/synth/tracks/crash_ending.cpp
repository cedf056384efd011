// The intern fell for a human: a tender music-box waltz with a borrowed minor chord, and a
// slow heartbeat under it.
#include "patterns.h"
#include "tracks.h"

namespace synth {

Song crash_ending() {
  Song song{.name = "crash_ending", .bpm = 78, .beats_per_bar = 3, .bars = 24,
            .echo_beats = 1.0, .echo_feedback = 0.4, .room_size = 0.9, .parts = {}};
  const int bpb = song.beats_per_bar;
  const auto chart = chords(
      "F | Am | Bb | Bbm | F | Dm | Gm7 | C |"
      "F | Am | Bb | Bbm | F/A | D7 | Gm7:1.5 C:1.5 | F |"
      "Dm | Bb | F | C | Dm | Bb | Bbm | C7", bpb);

  const auto tune = melody(
      "A4:1 C5:1 F5:1 | E5:2 C5:1 | D5:1 F5:1 Bb5:1 | F5:2 Db5:1 |"
      "C5:2 A4:1 | D5:1 F5:1 A5:1 | G5:2 F5:1 | E5:3 |"
      "A4:1 C5:1 F5:1 | G5:1.5 F5:.5 E5:1 | D5:1 F5:1 A5:1 | Bb5:2 Db6:1 |"
      "C6:2 A5:1 | F#5:1 A5:1 C6:1 | Bb5:1.5 A5:.5 G5:1 | F5:3 |"
      "A5:1 F5:1 D5:1 | F5:1.5 D5:.5 Bb4:1 | C5:1 F5:1 A5:1 | G5:3 |"
      "A5:1 D6:1 C6:1 | Bb5:1.5 A5:.5 F5:1 | Db6:1.5 C6:.5 Bb5:1 | G5:1 E5:1 C5:1",
      bpb, 0.8f);

  song.parts.push_back({.instrument = music_box, .notes = tune,
                        .gain = 0.55f, .pan = 0.05f, .room = 0.45f, .echo = 0.18f});
  song.parts.push_back({.instrument = flute, .notes = only_bars(tune, 16, 24, bpb),
                        .gain = 0.22f, .pan = -0.2f, .room = 0.4f});
  song.parts.push_back({.instrument = kalimba,
                        .notes = broken_chords(chart, "0 2 3 4 3 2", 0.5, 53, 0.45f),
                        .gain = 0.22f, .pan = -0.35f, .room = 0.35f});
  song.parts.push_back({.instrument = pad, .notes = held_chords(chart, 53, 0.5f),
                        .gain = 0.18f, .pan = 0.25f, .room = 0.5f});
  song.parts.push_back({.instrument = bass,
                        .notes = bass_line(chart, "B:3", song.bars, bpb, 36, 0.7f),
                        .gain = 0.36f, .room = 0.05f});
  // Lub-dub on the first beat of every other bar.
  song.parts.push_back({.instrument = soft_kick,
                        .notes = beat("x.o.....................", 0.25, song.bars / 2, bpb * 2, 0.6f),
                        .gain = 0.22f, .steady = true});
  return song;
}

}  // namespace synth
