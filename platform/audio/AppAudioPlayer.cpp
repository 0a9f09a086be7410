#include "AppAudioPlayer.h"

#include "AudioSession.h"
#include "QtPcmOutput.h"

namespace tessary {

std::unique_ptr<TSAudioPlayer> makeAppAudioPlayer() {
    TSAudioPlayer::Environment environment;
    environment.output = std::make_shared<QtPcmOutput>();
    environment.outputVolume = [] { return AudioSession::shared().outputVolume(); };
    return std::make_unique<TSAudioPlayer>(std::move(environment));
}

}  // namespace tessary
