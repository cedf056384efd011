/*
 * Adds one sample buffer into another, lengthening the target with silence when it is too short.
 */
#include "sound.h"

namespace synth {

void mix_into(Mono& into, const Mono& sound, size_t at, float gain) {
  if (into.size() < at + sound.size()) into.resize(at + sound.size(), 0.0f);
  for (size_t i = 0; i < sound.size(); ++i) into[at + i] += sound[i] * gain;
}

}  // namespace synth
