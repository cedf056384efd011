#pragma once
// The program's audio in one place for main: the device, the music and the clips, made in
// the order they depend on each other. Screens get `bgm` and `sfx` through the app context.
#include "audio/bgm.h"
#include "audio/sdl_mixer_backend.h"
#include "audio/sfx.h"

namespace cupid {

class AudioSystem {
 public:
  AudioSystem();

  // Advances the music's fades; call once per frame.
  void update(double dt) { bgm.update(dt); }

 private:
  // Declared first: made before and destroyed after the two that use it.
  SdlMixerBackend mixer_;

 public:
  Bgm bgm;
  Sfx sfx;
};

}  // namespace cupid
