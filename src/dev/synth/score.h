#pragma once
// Music written as text: melodies and chord charts bar by bar, parts that play them, and a
// song that renders to a loop whose end runs straight into its start.
#include <string>
#include <string_view>
#include <vector>

#include "instruments.h"
#include "sound.h"

namespace synth {

struct NoteEvent {
  double beat;   // from the start of the loop
  double beats;  // how long it is held
  double midi;   // pitch; ignored by drums
  float velocity;
};

struct Chord {
  double beat;
  double beats;
  int root;                // MIDI note of the root in octave 4
  std::vector<int> tones;  // semitones above the root, root first
  int bass;                // MIDI note of the bass in octave 4 (the root, or the slash note)
};

// "A4 C5:.5 r:.5 F#5:1.5 | ..." : pitch and octave, or r for a rest, with an optional
// length in beats (default: the previous length, at first 1). Bars are split by '|' and each
// must fill `beats_per_bar`; a bar that does not is a mistake in the score and stops the run.
std::vector<NoteEvent> melody(std::string_view text, int beats_per_bar, float velocity,
                              double first_beat = 0.0);

// "F | Dm | Bb C | Gm7 | F/A | Esus4:3 E:1" : chords per bar, splitting the bar evenly unless
// lengths are given. Qualities: maj, m, 7, maj7, m7, m7b5, dim, aug, sus2, sus4, add9, 6, m6, 9.
std::vector<Chord> chords(std::string_view text, int beats_per_bar);

struct Part {
  Instrument instrument;
  std::vector<NoteEvent> notes;
  float gain = 1.0f;
  float pan = 0.0f;   // -1 left .. 1 right
  float room = 0.2f;  // send to the room
  float echo = 0.0f;  // send to the echo
  bool steady = false;  // drums and clocks: no timing drift
};

// Where a named stretch of a song lies, for reading its form.
struct SectionMark {
  std::string name;
  int first_bar;
  int bars;
};

struct Song {
  std::string name;
  double bpm = 100.0;
  int beats_per_bar = 4;
  int bars = 0;
  double echo_beats = 0.75;
  double echo_feedback = 0.35;
  double room_size = 0.8;
  std::vector<Part> parts;
  std::vector<SectionMark> sections;

  double seconds_per_beat() const { return 60.0 / bpm; }
  double length_seconds() const { return bars * beats_per_bar * seconds_per_beat(); }
};

// A stretch of a song written on its own, counted from its own first beat, with the parts
// that play in it.
struct Section {
  std::string_view name;
  int bars;
  std::vector<Part> parts;
};

// `song` (its tempo, metre and effects) with `sections` played one after another. A note
// outside its section's bars is a mistake in the score and stops the run.
Song in_sections(Song song, std::vector<Section> sections);

// A section's own parts followed by those it shares with other sections.
std::vector<Part> joined(std::vector<Part> own, std::vector<Part> shared);

// The whole loop, effects included, as it sounds when played round and round.
Stereo render_loop(const Song& song);

}  // namespace synth
