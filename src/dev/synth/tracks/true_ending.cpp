// The truth of the experiment: the town seen from outside. Slow Lydian glass over a long hum,
// a lab clock ticking on every beat.
#include "patterns.h"
#include "tracks.h"

namespace synth {

// Builds a sixteen-bar piece as plain data: one chord chart and one melody are written out as
// text, and the parts are derived from them. The bell and flute share the melody, while the music
// box, pad and bass follow the chart, so an edit to either reaches several parts at once.
Song true_ending() {
  // At 64 beats a minute a beat lasts 0.9375 s, so 16 bars of 4 beats run 60 s and the 0.75-beat
  // echo falls about 0.7 s behind.
  Song song{.name = "true_ending", .bpm = 64, .beats_per_bar = 4, .bars = 16,
            .echo_beats = 0.75, .echo_feedback = 0.5, .room_size = 0.95, .parts = {}};
  const int bpb = song.beats_per_bar;
  // The two literals join into one string, so the bar line ending the first must stay: without it
  // "A" and "Dmaj7" would run together.
  const auto chart = chords(
      "Dmaj7 | E/D | Dmaj7 | E/D | Bm7 | G#m7b5 | Gmaj7 | A |"
      "Dmaj7 | E/D | F#m7 | Bm7 | Gmaj7 | E/G# | Asus4 | A", bpb);

  const auto tune = melody(
      "A5:2 F#5:1 C#6:1 | B5:2 G#5:2 | A5:1 F#5:1 E5:1 C#6:1 | B5:3 r:1 |"
      "D6:2 C#6:1 A5:1 | B5:2 D5:2 | F#5:2 B5:1 A5:1 | E5:3 r:1 |"
      "F#5:1 A5:1 C#6:1 E6:1 | D6:2 G#5:2 | A5:2 C#6:1 E5:1 | D5:2 F#5:1 B5:1 |"
      "A5:2 B5:1 F#5:1 | G#5:3 B5:1 | A5:1 D6:1 E6:2 | C#6:3 r:1",
      bpb, 0.7f);

  song.parts.push_back({.instrument = bell, .notes = tune,
                        .gain = 0.42f, .pan = 0.1f, .room = 0.5f, .echo = 0.3f});
  song.parts.push_back({.instrument = flute, .notes = only_bars(tune, 8, 16, bpb),
                        .gain = 0.16f, .pan = -0.25f, .room = 0.5f});
  // Eight steps of 0.5 fill the 4 beats of a bar; another metre would need a new pattern.
  song.parts.push_back({.instrument = music_box,
                        .notes = broken_chords(chart, "0 2 1 3 2 4 3 1", 0.5, 62, 0.35f),
                        .gain = 0.16f, .pan = -0.4f, .room = 0.45f, .echo = 0.2f});
  song.parts.push_back({.instrument = pad, .notes = held_chords(chart, 50, 0.6f),
                        .gain = 0.26f, .pan = 0.0f, .room = 0.6f});
  song.parts.push_back({.instrument = bass,
                        .notes = bass_line(chart, "B:4", song.bars, bpb, 38, 0.5f),
                        .gain = 0.34f, .room = 0.1f});
  song.parts.push_back({.instrument = tick,
                        .notes = beat("xooo", 1.0, song.bars, bpb, 0.6f),
                        .gain = 0.1f, .pan = 0.45f, .room = 0.3f, .steady = true});
  return song;
}

}  // namespace synth
