#pragma once

#include <memory>

#include "platform/audio/TSAudioPlayer.h"

namespace tessary {

// The app's player: Qt's default sound output and the shared audio session's volume.
std::unique_ptr<TSAudioPlayer> makeAppAudioPlayer();

}  // namespace tessary
