/*
 * Hands one mixer to both the music and the clips.
 */
#include "audio/audio_system.h"

namespace cupid {

AudioSystem::AudioSystem(SdlMixerBackend::Opening opening) : mixer_(opening), bgm(mixer_), sfx(mixer_) {}

}  // namespace cupid
