#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>

#include <thread>

#include "tests/audio/AudioTestData.h"
#include "platform/audio/Base64.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/QtPcmOutput.h"
#include "platform/audio/AppAudioPlayer.h"
#include "platform/audio/SystemSound.h"
#include "core/WelcomeWord.h"

using namespace tessary;

namespace {

void spinEventLoop(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs on whatever this machine has: on CI there is no sound device, and then nothing may fail
// or wait; with a device the recording is pulled to its end.
TEST(QtPcmOutput, PlaysOnTheDefaultDeviceOrGivesNothing) {
    const bool hasDevice = !QMediaDevices::defaultAudioOutput().isNull();
    const Word welcome = welcomeWord();
    std::shared_ptr<Mp3Decoder> decoder = Mp3Decoder::open(*decodeBase64(*welcome.suk()));
    ASSERT_TRUE(decoder);
    QtPcmOutput output;
    auto stream = output.play(decoder);
    EXPECT_EQ(stream != nullptr, hasDevice);
    if (!stream) return;
    EXPECT_FALSE(stream->failed());
    QElapsedTimer timer;
    timer.start();
    while (!decoder->exhausted() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(decoder->exhausted());
}

TEST(QtPcmOutput, TheAppsPlayerNeverFailsNorBlocks) {
    auto player = makeAppAudioPlayer();
    const Word welcome = welcomeWord();
    player->playRecording(std::string(*welcome.suk()));
    player->speak(std::string("hello"), std::string("UK"));
    player->playRecording(std::string("not base64!"));
    player->playRecording(tessary::testing::encodeBase64(tessary::testing::randomBytes(3000, 4)));
    player->playRecording(std::string(*welcome.sus()));
    player->speak(std::string("goodbye"), std::string("US"));
    spinEventLoop(200);
    player.reset();  // stops everything, mid-word if need be
    spinEventLoop(20);
}

// The system's sound as this build made it: its speech engine starting, American English from
// the flite module it loads, British English from espeak-ng; and an output.
TEST(SystemSound, HasItsOutputAndSpeech) {
    SpeechEngine& speech = systemSpeech();
    EXPECT_GT(speech.sampleRate(), 0);
    for (const auto& [language, engine] : {std::pair{"en-us", "flite"}, std::pair{"en-gb-x-rp", "espeak-ng"}}) {
        std::size_t samples = 0;
        const Synthesis said = speech.synthesise("cat", language, 175, [&](std::span<const std::int16_t> s) {
            samples += s.size();
            return true;
        });
        EXPECT_TRUE(said.completed) << language;
        EXPECT_EQ(said.engine, engine) << language;
        EXPECT_GT(samples, 2205u) << language;
    }
    EXPECT_TRUE(makeSystemOutput());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
