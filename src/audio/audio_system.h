#pragma once
// The program's audio in one place for main: the device, the music and the clips, made in
// the order they depend on each other. Screens get `bgm` and `sfx` through the app context.
#include "audio/bgm.h"
#include "audio/sdl_mixer_backend.h"
#include "audio/sfx.h"

namespace cupid {

class AudioSystem {
 public:
  // With `later` the device opens and the clips load on open(); the music and the clips may
  // be asked for before, and are heard from then on.
  explicit AudioSystem(SdlMixerBackend::Opening opening = SdlMixerBackend::Opening::now);

  // Opens the device (once) if it waited for this.
  void open() { mixer_.open(); }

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
