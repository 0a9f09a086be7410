/*
 * Wires the app's audio player from a Qt PCM output and a volume callback that asks the shared
 * audio session at each call.
 */
#include "AudioSession.h"
#include "QtPcmOutput.h"
#include "TSAudioPlayer.h"

namespace tessary {

std::unique_ptr<AudioPlayable> makeAppAudioPlayer() {
    TSAudioPlayer::Environment environment;
    environment.output = std::make_shared<QtPcmOutput>();
    environment.outputVolume = [] { return AudioSession::shared().outputVolume(); };
    return std::make_unique<TSAudioPlayer>(std::move(environment));
}

}  // namespace tessary
