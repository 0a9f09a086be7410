#pragma once

#include <functional>
#include <optional>

namespace tessary {

enum class AudioSessionCategory { ambient, soloAmbient, playback };

// The app's audio session. A desktop has no session to negotiate with other apps, so setting the
// category and activating always succeed and only record the choice; the output volume is the
// system's where it can be read.
class AudioSession {
public:
    // Used when the system volume cannot be read: the middle of the scale, which also makes
    // speech run at its normal speed.
    static constexpr double kDefaultOutputVolume = 0.5;

    using VolumeReader = std::function<std::optional<double>()>;

    // The app's one session, reading the system mixer.
    static AudioSession& shared();

    explicit AudioSession(VolumeReader readVolume);

    bool setCategory(AudioSessionCategory category);
    bool setActive(bool active);
    AudioSessionCategory category() const { return category_; }
    bool isActive() const { return active_; }

    // The system output volume between 0 and 1, read afresh on every call.
    double outputVolume() const;

private:
    VolumeReader readVolume_;
    AudioSessionCategory category_ = AudioSessionCategory::soloAmbient;
    bool active_ = false;
};

// The player's load step: solo-ambient category, then active; failures are ignored.
void prepareAudioSession(AudioSession& session);

}  // namespace tessary
