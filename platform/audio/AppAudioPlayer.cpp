#include "platform/audio/AppAudioPlayer.h"

#include "platform/audio/AudioSession.h"
#include "platform/audio/QtPcmOutput.h"

namespace tessary {

std::unique_ptr<TSAudioPlayer> makeAppAudioPlayer() {
    TSAudioPlayer::Environment environment;
    environment.output = std::make_shared<QtPcmOutput>();
    environment.outputVolume = [] { return AudioSession::shared().outputVolume(); };
    return std::make_unique<TSAudioPlayer>(std::move(environment));
}

}  // namespace tessary
