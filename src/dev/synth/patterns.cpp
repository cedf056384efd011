/*
 * Turns chord charts and short text patterns into note events timed in beats. The chord helpers
 * choose pitches near a given low note, so parts stay in their register whatever the root. Times
 * are compared with a small tolerance, because sums of fractional steps can land just beside a
 * boundary.
 */
#include "patterns.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

namespace synth {

namespace {

// The MIDI note of a chord tone index, counting upwards from the first tone at or above `low`.
int chord_tone(const Chord& chord, int index, int low) {
  // Builds the chord's notes over several octaves, sorted and without repeats. For root 60, tones
  // 0, 4, 7 and low 55, indices 0, 1 and 2 give 55, 60 and 64. An index past the top gets the
  // highest note.
  std::vector<int> ladder;
  for (int octave = -3; octave <= 3; ++octave) {
    for (int t : chord.tones) ladder.push_back(chord.root + (t % 12) + 12 * octave);
  }
  std::sort(ladder.begin(), ladder.end());
  ladder.erase(std::unique(ladder.begin(), ladder.end()), ladder.end());
  const auto first = std::lower_bound(ladder.begin(), ladder.end(), low);
  const size_t at = std::min<size_t>(static_cast<size_t>(first - ladder.begin()) + index, ladder.size() - 1);
  return ladder[at];
}

const Chord& chord_at(const std::vector<Chord>& chart, double beat) {
  for (const Chord& c : chart) {
    if (beat >= c.beat - 1e-6 && beat < c.beat + c.beats - 1e-6) return c;
  }
  // Beats outside the chart, or in a gap, take the last chord, so the chart must not be empty.
  return chart.back();
}

// The pitch class moved into [low, low + 12).
int in_octave_above(int midi, int low) {
  int m = midi;
  while (m < low) m += 12;
  while (m >= low + 12) m -= 12;
  return m;
}

}  // namespace

std::vector<NoteEvent> held_chords(const std::vector<Chord>& chart, int low_midi, float velocity) {
  std::vector<NoteEvent> out;
  for (const Chord& c : chart) {
    // At most four tones sound per chord, each held for its whole length.
    const int tones = static_cast<int>(std::min<size_t>(c.tones.size(), 4));
    for (int i = 0; i < tones; ++i) {
      out.push_back({c.beat, c.beats, double(chord_tone(c, i, low_midi)), velocity});
    }
  }
  return out;
}

std::vector<NoteEvent> broken_chords(const std::vector<Chord>& chart, std::string_view pattern,
                                     double step, int low_midi, float velocity) {
  std::vector<std::string> steps;
  std::istringstream in{std::string(pattern)};
  for (std::string s; in >> s;) steps.push_back(s);
  std::vector<NoteEvent> out;
  for (const Chord& c : chart) {
    // The pattern restarts with each chord. It needs at least one token, since the step index is
    // taken modulo their count.
    size_t k = 0;
    for (double b = 0.0; b < c.beats - 1e-6; b += step, ++k) {
      const std::string& s = steps[k % steps.size()];
      // A rest still uses up its step: "0 1 - 2" at half-beat steps over four beats gives six
      // notes.
      if (s == "-") continue;
      const int index = std::atoi(s.c_str());
      out.push_back({c.beat + b, step, double(chord_tone(c, index, low_midi)), velocity});
    }
  }
  return out;
}

std::vector<NoteEvent> bass_line(const std::vector<Chord>& chart, std::string_view pattern,
                                 int bars, int beats_per_bar, int low_midi, float velocity) {
  struct Step {
    std::string degree;
    double at;
    double beats;
  };
  std::vector<Step> shape;
  double at = 0.0;
  double length = 1.0;
  std::istringstream in{std::string(pattern)};
  for (std::string token; in >> token;) {
    const size_t colon = token.find(':');
    // A length carries over to later tokens until another is given. "1:1.5 5:0.5 8" starts at 0,
    // 1.5 and 2, and the last note also lasts 0.5.
    if (colon != std::string::npos) length = std::atof(token.c_str() + colon + 1);
    shape.push_back({token.substr(0, colon), at, length});
    at += length;
  }
  std::vector<NoteEvent> out;
  for (int bar = 0; bar < bars; ++bar) {
    for (const Step& s : shape) {
      if (s.degree == "r") continue;
      const double beat = bar * beats_per_bar + s.at;
      // Looked up per note, so the line follows a chord change within a bar.
      const Chord& c = chord_at(chart, beat);
      const int root = in_octave_above(c.root, low_midi);
      // Unrecognised degrees play the root. Thirds and fifths come from the chord's own tones, so
      // a minor chord gets its minor third; 4 and 7 semitones stand in when the chord has too few
      // tones.
      int midi = root;
      if (s.degree == "B") midi = in_octave_above(c.bass, low_midi);
      if (s.degree == "3") midi = root + (c.tones.size() > 1 ? c.tones[1] : 4);
      if (s.degree == "5") midi = root + (c.tones.size() > 2 ? c.tones[2] : 7);
      if (s.degree == "8") midi = root + 12;
      out.push_back({beat, s.beats, double(midi), velocity});
    }
  }
  return out;
}

std::vector<NoteEvent> beat(std::string_view steps, double step, int bars, int beats_per_bar,
                            float velocity, double pitch_midi) {
  std::vector<NoteEvent> out;
  for (int bar = 0; bar < bars; ++bar) {
    for (size_t i = 0; i < steps.size(); ++i) {
      // Characters other than x and o are rests that still take a step. The string starts again at
      // each bar, so eight half-beat steps fill a bar of four.
      if (steps[i] != 'x' && steps[i] != 'o') continue;
      const float v = steps[i] == 'x' ? velocity : velocity * 0.5f;
      out.push_back({bar * beats_per_bar + i * step, step, pitch_midi, v});
    }
  }
  return out;
}

std::vector<NoteEvent> only_bars(std::vector<NoteEvent> events, int from_bar, int to_bar,
                                 int beats_per_bar) {
  std::erase_if(events, [&](const NoteEvent& e) {
    // Bars count from zero and to_bar is excluded: 2 to 4 in four-beat bars keeps starts from beat
    // 8 up to 16. A note that starts inside keeps its full length, even past the end.
    return e.beat < from_bar * beats_per_bar - 1e-6 || e.beat >= to_bar * beats_per_bar - 1e-6;
  });
  return events;
}

}  // namespace synth
