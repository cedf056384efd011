#include "audio/audio_system.h"

namespace cupid {

AudioSystem::AudioSystem() : bgm(mixer_), sfx(mixer_) {}

}  // namespace cupid
