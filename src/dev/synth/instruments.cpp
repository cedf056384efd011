/*
 * Renders single notes in two ways. The tuned bars go through struck, which adds fixed sine
 * partials into a buffer; the rest hand render a function of time that multiplies an envelope by
 * oscillators or noise. Phases, filters and noise live outside that function and are captured by
 * reference, so each must move on exactly once per sample, in order. Sustained voices last for the
 * held time plus a release, while struck and percussive ones have a fixed length and ignore the
 * held time.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "filters.h"
#include "voices.h"

namespace synth {

namespace {

// One sine of a struck sound: a multiple of the note's pitch, its share of the level, and its
// decay time before struck scales it for pitch.
struct Partial {
  double ratio;
  double amp;
  double tau;  // seconds
};

// Sum of decaying sine partials; high notes ring shorter, as small bars do.
Mono struck(double hz, float velocity, std::initializer_list<Partial> partials, double length) {
  // Scales the decay times by pitch: 1.0 at 440 Hz, 0.5 at 1760 Hz. The clamp takes over below
  // about 172 Hz and above about 2173 Hz, so extreme notes neither drone nor vanish.
  const double shorten = std::clamp(std::sqrt(440.0 / hz), 0.45, 1.6);
  Mono out(frames_for(length));
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    // Partials near half the sample rate would fold back as false low tones, so they are dropped.
    // The bell's 4.2 partial goes once the note passes about 4.7 kHz.
    if (f > SAMPLE_RATE * 0.45) continue;
    for (size_t i = 0; i < out.size(); ++i) {
      // The pitch is constant, so the phase comes straight from the time and needs no accumulator.
      const double t = seconds_of(i);
      out[i] += static_cast<float>(p.amp * velocity * strike(t, p.tau * shorten, length) *
                                   sine(f * t));
    }
  }
  return out;
}

}  // namespace

Mono music_box(double hz, double held, float velocity) {
  return struck(hz, velocity, {{1.0, 1.0, 0.55}, {3.0, 0.18, 0.18}, {5.4, 0.05, 0.06}}, 1.6);
}

Mono bell(double hz, double held, float velocity) {
  return struck(hz, velocity,
                {{1.0, 1.0, 1.1}, {2.0, 0.3, 0.55}, {3.0, 0.1, 0.3}, {4.2, 0.05, 0.14}}, 2.8);
}

Mono kalimba(double hz, double held, float velocity) {
  return struck(hz, velocity, {{1.0, 1.0, 0.32}, {4.0, 0.12, 0.04}, {6.3, 0.04, 0.02}}, 1.0);
}

Mono pad(double hz, double held, float velocity) {
  const double release = 0.9;
  LowPass soften(1400.0);
  Phase a(0.25), b(0.25), sub;
  return render(held + release, [&](double t) {
    const double env = held_envelope(t, held, 0.45, 0.8, 0.8, release);
    // The two triangles sit 0.3% either side of the pitch and drift against each other: at 440 Hz
    // they are 2.64 Hz apart, which gives the slow beating. The sine lies an octave below.
    const double s = triangle(a.advance(hz * 1.003, SAMPLE_RATE)) +
                     triangle(b.advance(hz * 0.997, SAMPLE_RATE)) +
                     0.5 * sine(sub.advance(hz * 0.5, SAMPLE_RATE));
    return soften.process(static_cast<float>(0.4 * velocity * env * s));
  });
}

Mono flute(double hz, double held, float velocity) {
  const double release = 0.18;
  Phase tone, vib;
  // Seeding from the pitch makes a repeated note breathe identically on each run; 440 Hz gives
  // 3081.
  Noise breath(static_cast<uint32_t>(hz * 7.0) + 1u);
  LowPass airy(1800.0);
  return render(held + release, [&](double t) {
    const double env = held_envelope(t, held, 0.06, 0.3, 0.85, release);
    // Vibrato is absent for the first 0.25 s and reaches its full 0.4% at 0.55 s, so short notes
    // stay straight.
    const double depth = 0.004 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
    const double f = hz * (1.0 + depth * sine(vib.advance(5.0, SAMPLE_RATE)));
    const double p = tone.advance(f, SAMPLE_RATE);
    const double s = sine(p) + 0.12 * sine(2.0 * p) + 0.5 * airy.process(static_cast<float>(0.06 * breath.next()));
    return static_cast<float>(0.8 * velocity * env * s);
  });
}

Mono horn(double hz, double held, float velocity) {
  const double release = 0.3;
  Phase tone, vib;
  LowPass warm(900.0);
  return render(held + release, [&](double t) {
    const double env = held_envelope(t, held, 0.09, 0.5, 0.75, release);
    // The filter opens with the envelope, so louder means brighter: 500 Hz at silence, 2100 Hz
    // when envelope and velocity are both 1. This replaces the constructor's cutoff before the
    // first sample is filtered.
    warm.set_cutoff(500.0 + 1600.0 * env * velocity);
    const double depth = 0.003 * std::clamp((t - 0.3) / 0.4, 0.0, 1.0);
    const double p = tone.advance(hz * (1.0 + depth * sine(vib.advance(4.6, SAMPLE_RATE))), SAMPLE_RATE);
    const double s = 0.7 * triangle(p + 0.25) + 0.5 * sine(p);
    return warm.process(static_cast<float>(velocity * env * s));
  });
}

Mono kazoo(double hz, double held, float velocity) {
  const double release = 0.08;
  Phase tone, vib;
  LowPass nasal(2200.0);
  return render(held + release, [&](double t) {
    const double env = held_envelope(t, held, 0.025, 0.2, 0.8, release);
    // The wobble is 1.2% deep from the very start, about 5.3 Hz either way at 440 Hz.
    const double p = tone.advance(hz * (1.0 + 0.012 * sine(vib.advance(6.2, SAMPLE_RATE))), SAMPLE_RATE);
    const double tri = triangle(p + 0.25);
    // Folding the triangle towards a square adds the buzz.
    const double buzz = std::copysign(std::sqrt(std::fabs(tri)), tri);
    // The square root lifts small values most: a triangle value of 0.25 becomes 0.5 in the buzz
    // and 0.35 in the mix.
    return nasal.process(static_cast<float>(0.55 * velocity * env * (0.6 * tri + 0.4 * buzz)));
  });
}

Mono bass(double hz, double held, float velocity) {
  const double release = 0.12;
  Phase tone;
  return render(held + release, [&](double t) {
    const double env = held_envelope(t, held, 0.012, 0.35, 0.6, release);
    const double p = tone.advance(hz, SAMPLE_RATE);
    // Doubling the same phase keeps the octave locked to the fundamental.
    return static_cast<float>(velocity * env * (sine(p) + 0.25 * triangle(2.0 * p)));
  });
}

Mono pizz(double hz, double held, float velocity) {
  const double length = 0.5;
  Phase tone;
  LowPass soften(1100.0);
  return render(length, [&](double t) {
    const double p = tone.advance(hz, SAMPLE_RATE);
    const double s = 0.8 * triangle(p + 0.25) + 0.6 * sine(p);
    return soften.process(static_cast<float>(velocity * strike(t, 0.13, length, 0.004) * s));
  });
}

Mono soft_kick(double hz, double held, float velocity) {
  const double length = 0.35;
  Phase tone;
  return render(length, [&](double t) {
    // The pitch drops from 138 Hz towards 48 Hz and is near 81 Hz after 0.03 s. Because it moves,
    // the phase has to be accumulated; multiplying frequency by time would bend the sweep.
    const double f = 48.0 + 90.0 * std::exp(-t / 0.03);
    return static_cast<float>(velocity * strike(t, 0.11, length, 0.003) * sine(tone.advance(f, SAMPLE_RATE)));
  });
}

Mono shaker(double hz, double held, float velocity) {
  const double length = 0.09;
  // A fixed seed makes each hit use the same noise, so hits differ by velocity alone.
  Noise noise(0x51A4E5u);
  HighPass bright(4500.0);
  LowPass soft(9000.0);
  return render(length, [&](double t) {
    const float n = soft.process(bright.process(static_cast<float>(noise.next())));
    return static_cast<float>(velocity * strike(t, 0.022, length, 0.008)) * n;
  });
}

Mono snap(double hz, double held, float velocity) {
  const double length = 0.12;
  Noise noise(0xC1A9u);
  BandPass body(1700.0, 1.4);
  return render(length, [&](double t) {
    return static_cast<float>(1.6 * velocity * strike(t, 0.028, length, 0.001)) *
             body.process(static_cast<float>(noise.next()));
  });
}

Mono woodblock(double hz, double held, float velocity) {
  const double length = 0.12;
  // A pitch above zero is used here, and zero or less falls back to 1100 Hz. The second partial
  // then lies at 1793 Hz and dies about twice as fast.
  const double f = hz > 0.0 ? hz : 1100.0;
  return render(length, [&](double t) {
    return static_cast<float>(velocity * (strike(t, 0.025, length, 0.001) * sine(f * t) +
                                            0.4 * strike(t, 0.012, length, 0.001) * sine(1.63 * f * t)));
  });
}

Mono tick(double hz, double held, float velocity) {
  const double length = 0.04;
  return render(length, [&](double t) {
    return static_cast<float>(velocity * strike(t, 0.006, length, 0.0008) * sine(2900.0 * t));
  });
}

}  // namespace synth
