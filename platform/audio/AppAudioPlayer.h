#pragma once

#include <functional>
#include <memory>

#include "platform/audio/TSAudioPlayer.h"

namespace tessary {

// Starts the sound module's load for the first sound that waits for it: runs `load` now, or
// later.
using StartSoundLoad = std::function<void(std::function<void()> load)>;

// The app's player: the sound module's output and speech, and the shared audio session's volume.
// The module loads off the main thread; a recording asked for before it is in starts once it
// is. The first such recording starts the load through `startLoad` (at once when empty): the
// app puts it off until its window has painted, since opening the output connects to the sound
// server on the main thread. Made and used on the main thread of a running QCoreApplication.
// Recordings are decoded on a worker of the player's own, started by the first one; `onSettled`
// hears how each settled (see TSAudioPlayer::Environment).
std::unique_ptr<TSAudioPlayer> makeAppAudioPlayer(StartSoundLoad startLoad = {},
                                                  std::function<void(const TSAudioPlayer::Settled&)> onSettled = {});

// Starts loading the sound module on a thread of its own, so that the first sound need not
// wait; `loaded`, if given, runs on the main thread once the load is over (at once if it was
// already).
void preloadSoundModule(std::function<void()> loaded = {});

}  // namespace tessary
