#pragma once

#include <memory>

#include "TSAudioPlayer.h"

namespace tessary {

// The app's player: Qt's default sound output and the shared audio session's volume.
std::unique_ptr<TSAudioPlayer> makeAppAudioPlayer();

}  // namespace tessary
