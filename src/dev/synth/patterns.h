#pragma once
// Accompaniment drawn from a chord chart: held chords, broken chords, bass lines and beats.
#include <string_view>
#include <vector>

#include "score.h"

namespace synth {

// Each chord held for its length, voiced close above `low_midi`.
std::vector<NoteEvent> held_chords(const std::vector<Chord>& chart, int low_midi, float velocity);

// Broken chords: `pattern` lists chord-tone indices (0 the root, 1 the next tone up, ...,
// wrapping into higher octaves) or '-' for a rest, one per `step` beats, restarted at every
// chord. Tones start at the first chord tone at or above `low_midi`.
std::vector<NoteEvent> broken_chords(const std::vector<Chord>& chart, std::string_view pattern,
                                     double step, int low_midi, float velocity);

// A bass line repeated every bar: "R:1 5:.5 8:.5 r:1 3:1" (root, fifth, octave, rest, third;
// "B" the chord's bass note), each degree taken from the chord sounding at that note, with
// the root in the octave starting at `low_midi`.
std::vector<NoteEvent> bass_line(const std::vector<Chord>& chart, std::string_view pattern,
                                 int bars, int beats_per_bar, int low_midi, float velocity);

// A beat repeated every bar: 'x' a hit, 'o' a soft one, '.' nothing, one per `step` beats.
std::vector<NoteEvent> beat(std::string_view steps, double step, int bars, int beats_per_bar,
                            float velocity, double pitch_midi = 0.0);

// Keeps the events that start inside [from_bar, to_bar).
std::vector<NoteEvent> only_bars(std::vector<NoteEvent> events, int from_bar, int to_bar,
                                 int beats_per_bar);

}  // namespace synth
