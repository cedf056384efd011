#pragma once
// Ogg Vorbis files through libvorbisenc. The stream serial comes from the caller, so the same
// sound always gives the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "sound.h"

namespace synth {

// Writes one or two channels of equal length; `quality` is Vorbis's -0.1 .. 1.0 scale.
// False when the file cannot be written or the encoder refuses the settings.
bool write_ogg(const std::string& path, const std::vector<const Mono*>& channels, float quality,
               uint32_t serial);

}  // namespace synth
