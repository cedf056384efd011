#pragma once
// The band: each instrument renders one note (pitch in Hz, held seconds, velocity 0..1) as a
// mono sound that starts and ends at silence.
#include "sound.h"

namespace synth {

using Instrument = Mono (*)(double hz, double held, float velocity);

// Pitched.
Mono music_box(double hz, double held, float velocity);  // small tines, quick shimmer
Mono bell(double hz, double held, float velocity);       // glassy, long ring
Mono kalimba(double hz, double held, float velocity);    // round wooden pluck
Mono pad(double hz, double held, float velocity);        // soft detuned triangles
Mono flute(double hz, double held, float velocity);      // breathy sine with late vibrato
Mono horn(double hz, double held, float velocity);       // warm swelling triangle lead
Mono kazoo(double hz, double held, float velocity);      // buzzy, wobbly, a bit silly
Mono bass(double hz, double held, float velocity);       // round sine bass
Mono pizz(double hz, double held, float velocity);       // short plucked bass

// Unpitched (the pitch argument is ignored).
Mono soft_kick(double hz, double held, float velocity);
Mono shaker(double hz, double held, float velocity);
Mono snap(double hz, double held, float velocity);
Mono woodblock(double hz, double held, float velocity);
Mono tick(double hz, double held, float velocity);

}  // namespace synth
