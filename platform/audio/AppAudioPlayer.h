#pragma once

#include <functional>
#include <memory>

#include "platform/audio/TSAudioPlayer.h"

namespace tessary {

// Opens the sound output for the first sound that waits for it: runs `load` now, or later.
using StartSoundLoad = std::function<void(std::function<void()> load)>;

// The app's player: the system's sound output and speech, and the shared audio session's volume.
// The output opens for the first sound, through `startLoad` (at once when empty): the app puts
// it off until its window has painted, since opening the output connects to the sound server on
// the main thread; a sound asked for meanwhile starts once it is open. Made and used on the main thread of a running
// QCoreApplication. Recordings are decoded on a worker of the player's own, started by the first one; `onSettled` hears
// how each settled (see TSAudioPlayer::Environment).
std::unique_ptr<TSAudioPlayer> makeAppAudioPlayer(StartSoundLoad startLoad = {},
                                                  std::function<void(const TSAudioPlayer::Settled&)> onSettled = {});

}  // namespace tessary
