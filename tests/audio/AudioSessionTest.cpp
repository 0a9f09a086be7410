/*
 * Checks that the session's volume stays between 0 and 1, whatever its reader returns, and falls
 * back to the default when there is no usable reading.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSession.h"
#include "platform/audio/SystemVolume.h"

using namespace tessary;

namespace {

TEST(AudioSession, VolumeIsTheSystemsOrTheDefault) {
    // Readings out of range are clamped, so 1.7 becomes 1.0. NaN needs its own case, because it
    // compares false with both limits.
    const std::pair<std::optional<double>, double> cases[] = {
        {0.3, 0.3},
        {1.0, 1.0},
        {0.0, 0.0},
        {1.7, 1.0},
        {-0.2, 0.0},
        {std::nullopt, AudioSession::kDefaultOutputVolume},
        {std::nan(""), AudioSession::kDefaultOutputVolume},
    };
    for (const auto& [read, expected] : cases) {
        AudioSession session([read = read] { return read; });
        EXPECT_DOUBLE_EQ(session.outputVolume(), expected);
    }
    // An empty reader counts the same as one that has no answer.
    AudioSession session({});
    prepareAudioSession(session);
    EXPECT_EQ(session.category(), AudioSessionCategory::soloAmbient);
    EXPECT_TRUE(session.isActive());
    EXPECT_DOUBLE_EQ(session.outputVolume(), AudioSession::kDefaultOutputVolume);

    // Whatever this machine has (often no mixer at all), a reading is a volume or nothing.
    const auto system = readSystemOutputVolume();
    if (system) {
        EXPECT_TRUE(*system >= 0.0 && *system <= 1.0);
    }
    const double shared = AudioSession::shared().outputVolume();
    EXPECT_TRUE(shared >= 0.0 && shared <= 1.0);
}

}  // namespace
