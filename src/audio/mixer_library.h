#pragma once
// SDL_mixer's entry points that SdlMixerBackend calls. Where the build names SDL_mixer's shared
// library, it is loaded when audio first opens instead of with the program: with the codec
// libraries it pulls in (FluidSynth, JACK, ...) it costs start-up several milliseconds, and
// audio opens after the first frame. Elsewhere the functions are the ones linked in.
#include <SDL_mixer.h>

namespace cupid {

// Functions that exist in every SDL_mixer 2 (Mix_LoadWAV and Mix_PlayChannel were macros once).
#define CUPID_MIXER_FUNCTIONS(X)                                                                       \
  X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_LoadMUS) \
  X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PlayingMusic) X(Mix_VolumeMusic)           \
  X(Mix_LoadWAV_RW) X(Mix_FreeChunk) X(Mix_PlayChannelTimed) X(Mix_HaltChannel) X(Mix_Playing)        \
  X(Mix_Volume)

struct MixerLibrary {
#define CUPID_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
  CUPID_MIXER_FUNCTIONS(CUPID_MIXER_MEMBER)
#undef CUPID_MIXER_MEMBER
};

// The library, loaded by the first call and kept until the program ends; nullptr when it
// cannot be loaded (the developer log says why), and then there is no audio.
const MixerLibrary* mixer_library();

}  // namespace cupid
