/*
 * Keeps the session's category and active flag as plain state, and turns each reading of the
 * volume into a finite number from 0 to 1.
 */
#include "platform/audio/AudioSession.h"

#include "platform/audio/SystemVolume.h"

#include <algorithm>
#include <cmath>

namespace tessary {

AudioSession& AudioSession::shared() {
    static AudioSession session(readSystemOutputVolume);  // the ALSA mixer's
    return session;
}

AudioSession::AudioSession(VolumeReader readVolume) : readVolume_(std::move(readVolume)) {}

bool AudioSession::setCategory(AudioSessionCategory category) {
    category_ = category;
    return true;
}

bool AudioSession::setActive(bool active) {
    active_ = active;
    return true;
}

double AudioSession::outputVolume() const {
    const std::optional<double> volume = readVolume_ ? readVolume_() : std::nullopt;
    // An empty reader or reading, NaN and infinity all give 0.5; NaN must be caught here because
    // std::clamp would return it. A finite 1.3 becomes 1.0 below.
    if (!volume || !std::isfinite(*volume)) return kDefaultOutputVolume;
    return std::clamp(*volume, 0.0, 1.0);
}

void prepareAudioSession(AudioSession& session) {
    (void)session.setCategory(AudioSessionCategory::soloAmbient);
    (void)session.setActive(true);
}

}  // namespace tessary
