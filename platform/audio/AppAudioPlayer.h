#pragma once

#include <memory>

#include "platform/audio/TSAudioPlayer.h"

namespace tessary {

// The app's player: the sound module's output and speech, and the shared audio session's volume.
// The module loads off the main thread, from the first sound asked for or preloadSoundModule()
// on; a recording asked for meanwhile starts once it is in. Made and used on the main thread of
// a running QCoreApplication.
std::unique_ptr<TSAudioPlayer> makeAppAudioPlayer();

// Starts loading the sound module on Qt's thread pool, so that the first sound need not wait.
void preloadSoundModule();

}  // namespace tessary
