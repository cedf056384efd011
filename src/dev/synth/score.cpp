/*
 * Turns text scores into timed notes and chords, and renders a finished song to one stereo loop.
 * melody and chords walk their text bar by bar and end the process through score_error when a bar
 * does not add up, so they return only if every bar fills its metre. in_sections shifts notes from
 * section time to song time as it appends them, which render_loop relies on. The renderer sums
 * each part into a voice, spreads that over a dry mix and two effect sends, then runs the effects
 * over the whole loop.
 */
#include "score.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "filters.h"
#include "voices.h"

namespace synth {

namespace {

// Ends the whole process, so callers need no path for a failed parse. A view need not end in a
// null, hence the explicit lengths in the format.
[[noreturn]] void score_error(std::string_view what, std::string_view where) {
  std::fprintf(stderr, "cupid-synth: %.*s in \"%.*s\"\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(where.size()), where.data());
  std::exit(2);
}

// A separator at the very end adds no empty item, but two in a row do: "a|b|" gives two items and
// "a||b" gives three.
std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in{std::string(text)};
  while (std::getline(in, item, sep)) out.push_back(item);
  return out;
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// "C", "F#", "Bb" at the start of `s`: semitone of the letter, and how many characters it took.
int pitch_class(std::string_view s, size_t& used) {
  static const std::map<char, int> letters{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                           {'G', 7}, {'A', 9}, {'B', 11}};
  if (s.empty() || !letters.contains(s[0])) {
    used = 0;
    return -1;
  }
  int pc = letters.at(s[0]);
  used = 1;
  // F# gives 5 + 1 = 6 and Bb gives 11 - 1 = 10. The result is not wrapped, so B# is 12 and lands
  // on the C above.
  if (s.size() > 1 && (s[1] == '#' || s[1] == 'b')) {
    pc += s[1] == '#' ? 1 : -1;
    used = 2;
  }
  return pc;
}

// Splits "X:len" into X and the length (or `fallback`).
std::string_view with_length(std::string_view token, double& length, double fallback) {
  const size_t colon = token.find(':');
  // The fallback arrives by value, so a caller may pass one variable as both length and fallback.
  // The returned view points into the token, which must outlive it.
  length = fallback;
  if (colon == std::string_view::npos) return token;
  length = std::atof(std::string(token.substr(colon + 1)).c_str());
  return token.substr(0, colon);
}

// The whole suffix has to match an entry; anything else ends the run. A tone of 14 is a ninth, 12
// + 2, kept above the octave.
std::vector<int> quality_tones(std::string_view q, std::string_view where) {
  static const std::map<std::string_view, std::vector<int>> table{
      {"", {0, 4, 7}},        {"maj", {0, 4, 7}},        {"m", {0, 3, 7}},
      {"7", {0, 4, 7, 10}},   {"maj7", {0, 4, 7, 11}},   {"m7", {0, 3, 7, 10}},
      {"m7b5", {0, 3, 6, 10}}, {"dim", {0, 3, 6}},       {"aug", {0, 4, 8}},
      {"sus2", {0, 2, 7}},    {"sus4", {0, 5, 7}},       {"add9", {0, 4, 7, 14}},
      {"6", {0, 4, 7, 9}},    {"m6", {0, 3, 7, 9}},      {"9", {0, 4, 7, 10, 14}}};
  const auto it = table.find(q);
  if (it == table.end()) score_error("unknown chord quality", where);
  return it->second;
}

void check_bar(double filled, int beats_per_bar, std::string_view bar) {
  // The tolerance lets thirds be written with four decimals: .6667 three times is 2.0001 and still
  // counts as two beats.
  if (std::fabs(filled - beats_per_bar) > 1e-3) {
    char what[64];
    std::snprintf(what, sizeof what, "bar holds %.3f beats, not %d", filled, beats_per_bar);
    score_error(what, bar);
  }
}

}  // namespace

std::vector<NoteEvent> melody(std::string_view text, int beats_per_bar, float velocity,
                              double first_beat) {
  std::vector<NoteEvent> out;
  double length = 1.0;
  double bar_start = first_beat;
  for (const std::string& bar : split(text, '|')) {
    double beat = bar_start;
    for (const std::string& token : words(bar)) {
      // Passing length twice makes an unmarked token keep the last length, also after a rest or
      // across a bar line.
      const std::string_view name = with_length(token, length, length);
      if (name != "r") {
        size_t used = 0;
        const int pc = pitch_class(name, used);
        // The octave is required, so something must remain after the letter and accidental.
        if (pc < 0 || used >= name.size()) score_error("bad note", token);
        const int octave = std::atoi(std::string(name.substr(used)).c_str());
        // A4 becomes 12 * (4 + 1) + 9 = 69.
        out.push_back({beat, length, 12.0 * (octave + 1) + pc, velocity});
      }
      beat += length;
    }
    check_bar(beat - bar_start, beats_per_bar, bar);
    // Steps by the nominal bar, not from the summed beat, so rounding inside a bar does not pile
    // up over the tune.
    bar_start += beats_per_bar;
  }
  return out;
}

std::vector<Chord> chords(std::string_view text, int beats_per_bar) {
  std::vector<Chord> out;
  double bar_start = 0.0;
  for (const std::string& bar : split(text, '|')) {
    const std::vector<std::string> names = words(bar);
    if (names.empty()) score_error("empty bar", text);
    double beat = bar_start;
    for (const std::string& token : names) {
      double length = 0.0;
      // The default share counts every chord in the bar, marked or not: in four beats "E:3 A" adds
      // up to 3 + 2 and is refused, so the A needs its own :1.
      std::string_view name = with_length(token, length, double(beats_per_bar) / names.size());
      std::string_view slash;
      // The slash part comes off before the quality is looked up, or "F/A" would ask for the
      // quality "/A". F/A ends up with root 65 and bass 69.
      if (const size_t s = name.find('/'); s != std::string_view::npos) {
        slash = name.substr(s + 1);
        name = name.substr(0, s);
      }
      size_t used = 0;
      const int pc = pitch_class(name, used);
      if (pc < 0) score_error("bad chord", token);
      Chord chord{beat, length, 60 + pc, quality_tones(name.substr(used), token), 60 + pc};
      if (!slash.empty()) {
        const int bass_pc = pitch_class(slash, used);
        if (bass_pc < 0) score_error("bad bass note", token);
        chord.bass = 60 + bass_pc;
      }
      out.push_back(std::move(chord));
      beat += length;
    }
    check_bar(beat - bar_start, beats_per_bar, bar);
    bar_start += beats_per_bar;
  }
  return out;
}

namespace {

// Places `section` after the bars the song already has.
void append(Song& song, Section section) {
  const double first_beat = double(song.bars) * song.beats_per_bar;
  const double section_beats = double(section.bars) * song.beats_per_bar;
  for (Part& part : section.parts) {
    for (NoteEvent& note : part.notes) {
      // Only the start is checked, so a held note may ring past its section. A start right on the
      // end belongs to the next section and is refused.
      if (note.beat < -1e-6 || note.beat >= section_beats - 1e-6) {
        score_error("note outside its section", section.name);
      }
      note.beat += first_beat;
    }
    song.parts.push_back(std::move(part));
  }
  // The mark uses song.bars as its first bar, so the count may grow only afterwards.
  song.sections.push_back({std::string(section.name), song.bars, section.bars});
  song.bars += section.bars;
}

}  // namespace

Song in_sections(Song song, std::vector<Section> sections) {
  for (Section& section : sections) append(song, std::move(section));
  return song;
}

// The order reaches the sound: a part's index in the song feeds its wobble in render_loop.
std::vector<Part> joined(std::vector<Part> own, std::vector<Part> shared) {
  for (Part& part : shared) own.push_back(std::move(part));
  return own;
}

namespace {

// A small fixed wobble per note, so parts breathe a little instead of ticking like a clock.
double wobble(size_t part, size_t note, uint32_t salt) {
  // The hash depends on nothing but part, note and salt, so the wobble is the same in every run.
  // Its low 16 bits map 0 to -1 and 65535 to +1.
  uint32_t h = static_cast<uint32_t>(part * 0x9E3779B1u) ^ static_cast<uint32_t>(note * 0x85EBCA77u) ^ salt;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return (h & 0xFFFF) / 32767.5 - 1.0;
}

}  // namespace

Stereo render_loop(const Song& song) {
  const size_t length = frames_for(song.length_seconds());
  const double spb = song.seconds_per_beat();
  Stereo dry(length);
  Mono room_send(length, 0.0f);
  Mono echo_send(length, 0.0f);

  for (size_t p = 0; p < song.parts.size(); ++p) {
    const Part& part = song.parts[p];
    Mono voice(length, 0.0f);
    for (size_t n = 0; n < part.notes.size(); ++n) {
      const NoteEvent& note = part.notes[n];
      // At most 4 ms either way. Steady parts skip the drift but still get the 6 % velocity
      // wobble; the two salts give timing and loudness separate values.
      const double drift = part.steady ? 0.0 : 0.004 * wobble(p, n, 1);
      const float velocity = note.velocity * static_cast<float>(1.0 + 0.06 * wobble(p, n, 2));
      const Mono sound = part.instrument(midi_to_hz(note.midi), note.beats * spb, velocity);
      const double start_seconds = note.beat * spb + drift;
      long start = std::lround(start_seconds * SAMPLE_RATE) % static_cast<long>(length);
      // A note on beat 0 can drift early: frame -176 becomes the one 176 frames before the end,
      // which is the same moment in a repeating loop.
      if (start < 0) start += static_cast<long>(length);
      // Added round the loop: a tail that runs past the end sounds at the start.
      for (size_t i = 0; i < sound.size(); ++i) voice[(start + i) % length] += sound[i];
    }
    // Maps pan -1..1 to 0..90 degrees, so the squares of cosine and sine sum to one at any
    // position; the centre gives about 0.707 on each side.
    const double angle = (part.pan + 1.0) * 0.25 * 3.141592653589793;
    const float to_left = static_cast<float>(std::cos(angle)) * part.gain;
    const float to_right = static_cast<float>(std::sin(angle)) * part.gain;
    for (size_t i = 0; i < length; ++i) {
      dry.left[i] += voice[i] * to_left;
      dry.right[i] += voice[i] * to_right;
      // The sends are mono, taken after the gain but before the pan.
      room_send[i] += voice[i] * part.gain * part.room;
      echo_send[i] += voice[i] * part.gain * part.echo;
    }
  }

  // The effects run over three turns of the loop and keep the last, so the room and the echo
  // carry the end of one turn into the start of the next exactly as they would when looping.
  Room room(song.room_size);
  // The effects and filters are built outside the turn loop because what they hold has to carry
  // over from one turn to the next.
  Echo echo(song.echo_beats * spb, song.echo_feedback);
  LowPass master_left(11000.0), master_right(11000.0);
  Stereo out(length);
  for (int turn = 0; turn < 3; ++turn) {
    for (size_t i = 0; i < length; ++i) {
      const float echoed = echo.process(echo_send[i]);
      float wet_left = 0.0f, wet_right = 0.0f;
      // The echo is heard two ways: directly at 0.6 below, and at half strength through the room.
      room.process(room_send[i] + 0.5f * echoed, wet_left, wet_right);
      const float left = master_left.process(dry.left[i] + wet_left + 0.6f * echoed);
      const float right = master_right.process(dry.right[i] + wet_right + 0.6f * echoed);
      if (turn == 2) {
        out.left[i] = left;
        out.right[i] = right;
      }
    }
  }
  return out;
}

}  // namespace synth
