#pragma once

#include <optional>

namespace tessary {

// The playback volume of the default ALSA mixer's "Master" control (else "PCM"), averaged over
// its channels and scaled to 0..1. Under PulseAudio or PipeWire the default ALSA device is their
// plugin, so this is the desktop's volume. None when there is no mixer or no such control.
std::optional<double> readSystemOutputVolume();

}  // namespace tessary
