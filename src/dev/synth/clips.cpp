#include "clips.h"

#include <cmath>

#include "filters.h"
#include "instruments.h"
#include "loudness.h"
#include "voices.h"

namespace synth {

namespace {

// Cuts a sound to `seconds`, fading its last `fade` seconds so it ends in silence.
Mono trimmed(Mono sound, double seconds, double fade) {
  sound.resize(frames_for(seconds), 0.0f);
  fade_edges(sound, 0.0005, fade);
  return sound;
}

// A soft wooden pop for every tap: short, round, a little bubbly.
Mono click() {
  const double length = 0.07;
  Phase tone;
  Mono out = render(length, [&](double t) {
    const double f = 950.0 + 900.0 * std::exp(-t / 0.008);
    return strike(t, 0.016, length, 0.0008) * sine(tone.advance(f, SAMPLE_RATE)) +
           0.45 * strike(t, 0.018, length, 0.0015) * sine(430.0 * t);
  });
  return trimmed(out, length, 0.01);
}

// Three quick music-box notes going up: it worked.
Mono match() {
  Mono out;
  const double notes[] = {84, 88, 91};  // C6 E6 G6
  for (int i = 0; i < 3; ++i) {
    mix_into(out, music_box(midi_to_hz(notes[i]), 0.0, 0.7f + 0.1f * i), frames_for(0.07 * i));
  }
  mix_into(out, bell(midi_to_hz(96), 0.0, 0.22f), frames_for(0.21));
  return trimmed(out, 0.8, 0.3);
}

// A gentle "uh-uh": two soft low notes falling a minor third, no buzz.
Mono error() {
  Mono out;
  const double notes[] = {64, 61};  // E4 C#4
  for (int i = 0; i < 2; ++i) {
    const double hz = midi_to_hz(notes[i]);
    const double held = 0.1;
    Phase tone;
    LowPass soft(1300.0);
    const Mono note = render(held + 0.05, [&](double t) {
      const double env = held_envelope(t, held, 0.01, 0.08, 0.7, 0.05);
      const double p = tone.advance(hz * (1.0 - 0.03 * t / held), SAMPLE_RATE);
      return soft.process(static_cast<float>(env * (0.8 * triangle(p + 0.25) + 0.5 * sine(p))));
    });
    mix_into(out, note, frames_for(0.16 * i));
  }
  return trimmed(out, 0.34, 0.02);
}

// The daily report opens: a warm bell triad left to ring.
Mono chime() {
  Mono out;
  const double notes[] = {79, 84, 88};  // G5 C6 E6
  for (int i = 0; i < 3; ++i) {
    mix_into(out, bell(midi_to_hz(notes[i]), 0.0, 0.8f), frames_for(0.09 * i));
  }
  return trimmed(out, 1.4, 0.6);
}

// A card flicked onto the table: a rising swish and a small tap as it lands.
Mono deal() {
  const double length = 0.32;
  Noise noise(0xDEA1u);
  BandPass swish(1500.0, 1.2);
  LowPass soft(8000.0);
  Mono out = render(length, [&](double t) {
    swish.set(1500.0 + 3500.0 * std::min(t / 0.13, 1.0), 1.2);
    const double env = t < 0.06 ? t / 0.06 : std::exp(-(t - 0.06) / 0.035);
    return soft.process(static_cast<float>(1.4 * env) * swish.process(static_cast<float>(noise.next())));
  });
  mix_into(out, kalimba(midi_to_hz(88), 0.0, 0.45f), frames_for(0.13));
  mix_into(out, woodblock(1900.0, 0.0, 0.25f), frames_for(0.13));
  return trimmed(out, length, 0.08);
}

// A newcomer is welcomed: a warm two-note "ta-da" with a bell on top.
Mono join() {
  Mono out;
  mix_into(out, horn(midi_to_hz(67), 0.1, 0.8f), 0);                 // G4
  mix_into(out, horn(midi_to_hz(72), 0.38, 0.9f), frames_for(0.14));  // C5
  mix_into(out, horn(midi_to_hz(76), 0.38, 0.5f), frames_for(0.14));  // E5
  mix_into(out, bell(midi_to_hz(84), 0.0, 0.35f), frames_for(0.14));  // C6
  return trimmed(out, 0.95, 0.3);
}

// A clue turns up: glassy whole-tone steps that echo away, slightly strange.
Mono clue() {
  Mono bells;
  const double notes[] = {84, 86, 88, 90, 92};  // C6 D6 E6 F#6 G#6
  for (int i = 0; i < 5; ++i) {
    mix_into(bells, bell(midi_to_hz(notes[i]), 0.0, 0.5f), frames_for(0.065 * i));
  }
  Echo echo(0.13, 0.38);
  Mono out(frames_for(1.3));
  for (size_t i = 0; i < out.size(); ++i) {
    const float dry = i < bells.size() ? bells[i] : 0.0f;
    out[i] = dry + 0.5f * echo.process(dry);
  }
  mix_into(out, pad(midi_to_hz(64), 0.5, 0.25f), 0);  // a low E underneath
  return trimmed(out, 1.3, 0.45);
}

// A page turned: a paper swish that flutters as it goes over.
Mono page() {
  const double length = 0.36;
  Noise noise(0x9A6Eu);
  BandPass paper(1800.0, 0.9);
  HighPass crisp(5000.0);
  LowPass soft(7000.0);  // paper, not hiss
  Mono out = render(length, [&](double t) {
    paper.set(1800.0 + 2000.0 * t / length, 0.9);
    const double swell = std::sin(3.14159265 * std::min(t / 0.3, 1.0));
    const double env = swell * swell * (0.75 + 0.25 * std::sin(TAU * 34.0 * t));
    const float n = static_cast<float>(noise.next());
    return static_cast<float>(env) * soft.process(1.2f * paper.process(n) + 0.12f * crisp.process(n));
  });
  return trimmed(out, length, 0.05);
}

// One heartbeat, "lub-dub"; the opening plays it three times.
Mono heartbeat() {
  Mono out;
  struct Thump {
    double at, from_hz, to_hz;
    float level;
  };
  for (const Thump& th : {Thump{0.0, 75.0, 48.0, 1.0f}, Thump{0.17, 85.0, 55.0, 0.75f}}) {
    Phase tone;
    Noise noise(0xBEA7u);
    LowPass dull(420.0);
    const Mono beat = render(0.2, [&](double t) {
      const double f = th.to_hz + (th.from_hz - th.to_hz) * std::exp(-t / 0.04);
      const double p = tone.advance(f, SAMPLE_RATE);
      const double env = strike(t, 0.05, 0.2, 0.006);
      // The knock an octave and more above the thump is what small speakers can play.
      const double knock = strike(t, 0.025, 0.2, 0.004) * sine(2.7 * p);
      return static_cast<float>(th.level * (env * (sine(p) + 0.35 * sine(2.0 * p)) + 0.35 * knock)) +
             static_cast<float>(0.6 * th.level * env) * dull.process(static_cast<float>(noise.next()));
    });
    mix_into(out, beat, frames_for(th.at));
  }
  return trimmed(out, 0.42, 0.04);
}

}  // namespace

const std::vector<ClipRecipe>& clip_recipes() {
  static const std::vector<ClipRecipe> recipes{
      {"click", click}, {"match", match}, {"error", error},
      {"chime", chime}, {"deal", deal},   {"join", join},
      {"clue", clue},   {"page", page},   {"heartbeat", heartbeat}};
  return recipes;
}

}  // namespace synth
