/*
 * Drives the audio player against a capturing output in place of a sound device, so the exact
 * samples handed over and the utterances reported can be compared with what was asked for.
 * PlayerRig supplies the output, a settable volume and a locked list of utterances, while
 * HeldAside holds decoding work back so that a test chooses when it finishes. The player tests
 * call TSAudioPlayer directly; the pronunciation tests go through PlayerEngine, which gets its
 * player from the same kind of rig. A started stream adds one capture, and pumping the output
 * pulls the rest of its sound, so the tests check captures both before and after a pump.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>

#include "tests/audio/AudioTestData.h"
#include "platform/audio/Base64.h"
#include "platform/audio/CapturingPcmOutput.h"
#include "platform/audio/EspeakEngine.h"
#include "tests/support/FakeCloudDatabase.h"
#include "platform/audio/Mp3Decoder.h"
#include "core/NotificationCenter.h"
#include "core/PlayerEngine.h"
#include "core/PreferenceKeys.h"
#include "tests/support/RecordingOutlets.h"
#include "platform/audio/TSAudioPlayer.h"
#include "core/UserDefaults.h"
#include "tests/support/VirtualClock.h"
#include "core/WelcomeWord.h"

using namespace tessary;
using namespace tessary::testing;
using namespace std::chrono_literals;

namespace {

// What the player plays of a recording: all of it from its first sound.
std::vector<std::int16_t> decodeAll(const std::string& base64) {
    // The dereference needs valid base64, so callers pass recordings known to be good. Bytes the
    // decoder cannot open give an empty vector instead.
    auto decoder = Mp3Decoder::open(*decodeBase64(base64));
    return decoder ? fromFirstSound(decoder->readAll(), decoder->format()) : std::vector<std::int16_t>{};
}

// A player on a capturing output whose volume and utterance reports the test controls.
struct PlayerRig {
    // Shared with the player's environment, so the captures can still be read after the player is
    // destroyed.
    std::shared_ptr<CapturingPcmOutput> output = std::make_shared<CapturingPcmOutput>();
    // Atomic, so the player may read it through outputVolume on another thread while a test sets
    // it.
    std::atomic<double> volume = 0.5;
    // Guards spoken, which onSpoken appends to and reports() copies.
    std::mutex mutex;
    std::vector<SpokenUtterance> spoken;

    // The callbacks capture this rig by pointer, so the rig must outlive the player it makes. No
    // aside is set here, and a recording is then decoded before playRecording returns, which lets
    // tests look at the captures straight after the call.
    std::unique_ptr<TSAudioPlayer> make() {
        TSAudioPlayer::Environment environment;
        environment.output = output;
        environment.speechEngine = [] { return &espeakEngine(); };
        environment.outputVolume = [this] { return volume.load(); };
        environment.onSpoken = [this](const SpokenUtterance& s) {
            std::lock_guard lock(mutex);
            spoken.push_back(s);
        };
        return std::make_unique<TSAudioPlayer>(std::move(environment));
    }
    // Returns a copy made under the lock, so a test can go through the reports while later ones
    // may still arrive.
    std::vector<SpokenUtterance> reports() {
        std::lock_guard lock(mutex);
        return spoken;
    }
    // Captures come in the order their streams started. The vector grows with a new stream, so
    // index it afresh rather than keeping a reference to an element.
    const std::vector<CapturingPcmOutput::Capture>& captures() const { return output->captures(); }
};

class TSAudioPlayerTest : public ::testing::Test {
protected:
    // Declared before the player, which is made from it and, by reverse order of destruction, goes
    // first.
    PlayerRig rig;
    std::unique_ptr<TSAudioPlayer> player = rig.make();
    const Word welcome = welcomeWord();
    // Own copies of the texts, so tests can cut and splice them without touching the word.
    const std::string uk{welcome.suk().value()};
    const std::string us{welcome.sus().value()};
};

// Equality with the full decode shows that the block sent at once and the blocks pulled by the
// pump join without a gap, a repeat or leading silence.
TEST_F(TSAudioPlayerTest, ARecordingPlaysWholeFromItsStart) {
    player->playRecording(uk);
    ASSERT_TRUE(player->hasRecording());
    ASSERT_EQ(rig.captures().size(), 1u);
    EXPECT_FALSE(rig.captures()[0].samples.empty());  // the first block went out at once
    rig.output->pump();
    EXPECT_EQ(rig.captures()[0].samples, decodeAll(uk));
    EXPECT_FALSE(rig.captures()[0].stopped);  // a finished recording stays held
    EXPECT_TRUE(player->hasRecording());
}

TEST_F(TSAudioPlayerTest, ANewRecordingStopsThePreviousAndStartsFromItsBeginning) {
    player->playRecording(uk);
    player->playRecording(us);
    ASSERT_EQ(rig.captures().size(), 2u);
    EXPECT_TRUE(rig.captures()[0].stopped);
    // Nothing was pumped between the two calls, so at most the block sent by playRecording itself
    // can be here.
    EXPECT_LE(rig.captures()[0].samples.size(), 1024u);  // cut after its first block
    EXPECT_FALSE(rig.captures()[1].stopped);
    rig.output->pump();
    EXPECT_EQ(rig.captures()[1].samples, decodeAll(us));

    // The second capture has already been pumped to its end, yet it is still held, so it has to be
    // stopped before the third begins.
    player->playRecording(us);  // the same recording again starts over
    ASSERT_EQ(rig.captures().size(), 3u);
    EXPECT_TRUE(rig.captures()[1].stopped);
    rig.output->pump();
    EXPECT_EQ(rig.captures()[2].samples, decodeAll(us));
}

// Decoding handed to another thread: jobs and their answers held here, run when the test says.
struct HeldAside {
    // The two lists stay in step: jobs[i] and answers[i] belong to the same request, in the order
    // asked.
    std::vector<std::function<void()>> jobs, answers;
    // The returned function points back at this object, so it must stay in place for as long as
    // the player may ask for decoding.
    TSAudioPlayer::Aside aside() {
        return [this](std::function<void()> job, std::function<void()> done) {
            jobs.push_back(std::move(job));
            answers.push_back(std::move(done));
        };
    }
};

// Walks three overlapping requests through the two stages, job and answer, then repeats with a
// single good one. Only an answer may touch the output, and only for the newest request.
TEST(TSAudioPlayerAside, RecordingsDecodeAsideAndTheLastAskedForPlays) {
    const Word welcome = welcomeWord();
    const std::string uk{welcome.suk().value()}, us{welcome.sus().value()};
    PlayerRig rig;
    HeldAside held;
    std::vector<TSAudioPlayer::Settled> settled;
    TSAudioPlayer::Environment environment;
    environment.output = rig.output;
    environment.aside = held.aside();
    environment.onSettled = [&](const TSAudioPlayer::Settled& s) { settled.push_back(s); };
    TSAudioPlayer player(std::move(environment));

    player.playRecording(uk);
    player.playRecording(RecordingText(us, nullptr));
    player.playRecording(std::string("not base64!"));
    // The text that is not base64 gets a job as well, so its refusal comes back as an answer like
    // the others.
    ASSERT_EQ(held.jobs.size(), 3u);
    EXPECT_TRUE(rig.captures().empty()) << "nothing sounds before it is decoded";
    EXPECT_FALSE(player.hasRecording());
    for (auto& job : held.jobs) job();
    EXPECT_TRUE(rig.captures().empty()) << "decoding alone hands nothing to the output";
    // Answers out of order: only the last asked for may take the output, and text that is
    // not base64 changes nothing.
    held.answers[1]();
    held.answers[0]();
    held.answers[2]();
    // The newest request was the undecodable one, so both good recordings count as overtaken and
    // neither sounds.
    EXPECT_TRUE(rig.captures().empty());
    EXPECT_FALSE(player.hasRecording());
    ASSERT_EQ(settled.size(), 3u);
    // Settled reports follow the order of the answers, not of the requests: answers[1] ran first,
    // so the first report carries the size of the US recording. Text that could not be decoded has
    // no size.
    EXPECT_EQ(settled[0].bytes, decodeBase64(us)->size());
    EXPECT_EQ(settled[1].bytes, decodeBase64(uk)->size());
    EXPECT_EQ(settled[2].bytes, std::nullopt);
    // An overtaken recording was decoded, as its size shows, but did not become the one the player
    // holds.
    for (const auto& s : settled) EXPECT_FALSE(s.held);

    // Empties both lists so that index 0 is the next request. Assigning into the same object keeps
    // the pointer inside the player's aside valid.
    held = {};
    player.playRecording(us);
    held.jobs[0]();
    held.answers[0]();
    ASSERT_EQ(rig.captures().size(), 1u);
    rig.output->pump();
    EXPECT_EQ(rig.captures()[0].samples, decodeAll(us));
    EXPECT_TRUE(player.hasRecording());
    EXPECT_TRUE(settled.back().held);
}

// The job and its answer run after the player is destroyed, so neither may reach into it
// unconditionally.
TEST(TSAudioPlayerAside, AnAnswerAfterThePlayerWentDoesNothing) {
    const Word welcome = welcomeWord();
    PlayerRig rig;
    HeldAside held;
    {
        // The player lives in this inner scope, while the word, the rig and the held work outlive
        // it.
        TSAudioPlayer::Environment environment;
        environment.output = rig.output;
        environment.aside = held.aside();
        TSAudioPlayer player(std::move(environment));
        player.playRecording(RecordingText(*welcome.suk(), welcome.keep()));
    }
    held.jobs[0]();
    held.answers[0]();
    EXPECT_TRUE(rig.captures().empty());
}

// Refused text is treated as if nothing had been asked. This differs from valid base64 that holds
// no audio, which stops what is playing.
TEST_F(TSAudioPlayerTest, TextThatIsNotStrictBase64LeavesTheRecordingPlaying) {
    player->playRecording(uk);
    std::string wrapped = uk;
    // MIME wraps base64 at 76 characters, so this is how a mail-style encoder would break the
    // line.
    wrapped.insert(76, "\n");
    std::string spaced = uk;
    spaced.insert(40, " ");
    // Dropping the last character leaves a length that is not a multiple of four, which padded
    // base64 cannot have.
    const std::string cases[] = {
        wrapped, spaced, uk + "\n", uk.substr(0, uk.size() - 1), "%%%%", "data:audio/mpeg;base64," + uk};
    for (const auto& text : cases) player->playRecording(text);
    EXPECT_EQ(rig.captures().size(), 1u);
    EXPECT_FALSE(rig.captures()[0].stopped);
    EXPECT_TRUE(player->hasRecording());
    rig.output->pump();
    EXPECT_EQ(rig.captures()[0].samples, decodeAll(uk));

    // A missing recording counts like refused text: the current one stays held.
    player->playRecording(std::nullopt);
    EXPECT_EQ(rig.captures().size(), 1u);
    EXPECT_FALSE(rig.captures()[0].stopped);
}

// Text that decodes but cannot be played still replaces the current recording, so the player ends
// up holding none.
TEST_F(TSAudioPlayerTest, BytesThatAreNotAudioStopTheRecordingAndLeaveNone) {
    const std::vector<std::uint8_t> bytes = *decodeBase64(uk);
    const std::string notAudio[] = {
        encodeBase64(randomBytes(6000, 5)),
        "SGVsbG8=",                                         // "Hello"
        "",                                                 // decodes to nothing
        encodeBase64({bytes.begin(), bytes.begin() + 30}),  // a recording's first bytes
    };
    // Each round first starts a good recording, so that there is something to stop. Captures pile
    // up across rounds, hence the index taken before the bad text is played.
    for (const auto& text : notAudio) {
        player->playRecording(uk);
        const std::size_t playing = rig.captures().size() - 1;
        player->playRecording(text);
        EXPECT_TRUE(rig.captures()[playing].stopped) << text.substr(0, 20);
        EXPECT_EQ(rig.captures().size(), playing + 1);
        EXPECT_FALSE(player->hasRecording());
    }
}

TEST_F(TSAudioPlayerTest, HugeTextsAreHandledWithoutHarm) {
    player->playRecording(uk);
    // 8 MB of noise in valid base64: decoded, found not to be audio, dropped.
    player->playRecording(hugeBase64(2000, 11).text);
    EXPECT_FALSE(player->hasRecording());
    // A huge recording plays as the output pulls, from its start.
    std::vector<std::uint8_t> many;
    const auto file = welcomeRecordings().front().file;
    // MP3 is a run of frames without an overall length, so copies laid end to end still play as
    // one long recording.
    for (int i = 0; i < 300; ++i) many.insert(many.end(), file.begin(), file.end());
    player->playRecording(encodeBase64(many));
    ASSERT_TRUE(player->hasRecording());
    EXPECT_FALSE(rig.captures().back().samples.empty());
}

TEST_F(TSAudioPlayerTest, UtterancesQueueAndSoundAlongsideARecording) {
    player->playRecording(uk);
    player->speak("hello", "UK");
    player->speak("pronunciation", "US");
    player->speak(std::nullopt, "UK");        // no text: nothing
    // Both utterances share one stream, so a second word adds no capture of its own.
    ASSERT_EQ(rig.captures().size(), 2u);     // the recording and the one speech stream
    EXPECT_FALSE(rig.captures()[0].stopped);  // speech does not stop the recording
    // Speech is synthesised while the test pumps, so one pump might run ahead of it. This allows
    // up to 20 seconds for it to finish.
    ASSERT_TRUE(rig.output->pumpUntilExhausted(20s));
    player->playRecording(us);  // nor a recording the speech
    EXPECT_FALSE(rig.captures()[1].stopped);

    const auto reports = rig.reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].text, "hello");
    EXPECT_EQ(reports[1].text, "pronunciation");
    EXPECT_TRUE(reports[0].completed && reports[1].completed);
    // The stream holds the two utterances back to back with no samples added or lost between them.
    EXPECT_EQ(rig.captures()[1].samples.size(), reports[0].samples + reports[1].samples);
    EXPECT_EQ(rig.captures()[1].format, (PcmFormat{22050, 1}));
}

// The expected rates lie on two straight lines: 110 to 175 for volumes 0 to 0.5, then 175 to 280
// up to 1. Volume 0.25 falls halfway along the first, at 142.5, and is reported as 143. A code
// that is neither UK nor US, or no code, gets plain English.
TEST_F(TSAudioPlayerTest, VoiceFollowsTheCodeAndRateTheVolume) {
    struct Case {
        std::optional<std::string> code;
        double volume;
        std::string language;
        int rate;
    };
    const Case cases[] = {
        {"UK", 0.5, "en-gb-x-rp", 175},
        {"US", 1.0, "en-us", 280},
        {"VN", 0.0, "en", 110},
        {std::nullopt, 0.25, "en", 143},
    };
    // The four words are queued before any pumping while the volume changes between them, so the
    // volume must be taken for each word as it is asked for.
    for (const auto& c : cases) {
        rig.volume = c.volume;
        player->speak("hi", c.code);
    }
    ASSERT_TRUE(rig.output->pumpUntilExhausted(20s));
    const auto reports = rig.reports();
    ASSERT_EQ(reports.size(), std::size(cases));
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].language, cases[i].language) << i;
        EXPECT_EQ(reports[i].rate, cases[i].rate) << i;
    }
}

TEST_F(TSAudioPlayerTest, WithoutASoundDeviceNothingIsHeardAndNothingFails) {
    rig.output->setDeviceAvailable(false);
    player->playRecording(uk);
    EXPECT_TRUE(player->hasRecording());  // playable, only unheard
    player->speak("hello", "UK");
    // Even with no device the bytes are examined, so ones that are not audio still drop the held
    // recording.
    player->playRecording(encodeBase64(randomBytes(100, 1)));
    EXPECT_FALSE(player->hasRecording());
    EXPECT_TRUE(rig.captures().empty());
    // Gives any background synthesis time to report, since a check made at once could pass too
    // early.
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(rig.reports().empty());  // nothing was synthesised for nobody

    rig.output->setDeviceAvailable(true);  // a device appears: the next word sounds
    player->speak("hello", "UK");
    ASSERT_TRUE(rig.output->pumpUntilExhausted(20s));
    EXPECT_EQ(rig.reports().size(), 1u);
}

// Nothing is pumped here, so a destructor that waited for the long text to be heard would not
// return. Both the speech stream, started first, and the recording must be stopped by it.
TEST_F(TSAudioPlayerTest, GoingAwayMidSpeechReturnsPromptly) {
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "vocabulary ";
    player->speak(longText, "UK");
    player->speak("after", "US");
    player->playRecording(uk);
    player.reset();
    EXPECT_TRUE(rig.captures()[0].stopped);
    EXPECT_TRUE(rig.captures()[1].stopped);
}

// The engine decides between recording and speech; these check what is then heard.
class PronunciationTest : public ::testing::Test {
protected:
    // The player factory captures the fixture, and the engine is declared after the rig so that it
    // lets go first.
    void SetUp() override {
        PlayerEngine::Environment environment{
            .display = display,
            .defaults = defaults,
            .notifications = notifications,
            .scheduler = clock,
            .database = database,
            .store = nullptr,
            .feedbackGenerator = std::make_unique<NoImpactFeedback>(),
            .makeAudioPlayer = [this] { return std::unique_ptr<AudioPlayable>(rig.make()); },
            .randomIndex = {},
            .firstRun = {},
        };
        engine = PlayerEngine::create(std::move(environment));
    }
    // Writing the preference is not enough: the engine takes up the voice when its settings are
    // loaded.
    void setVoice(const std::string& voice) {
        defaults.setString(PrefKey::pronVoice, voice);
        engine->loadSettings();
    }
    // Starts from the welcome word, so the fields not passed here keep usable values. An empty
    // optional is passed on as no value.
    Word word(std::optional<std::string> name, std::optional<std::string> suk, std::optional<std::string> sus) {
        Word w = welcomeWord();
        w.setName(std::move(name));
        w.setSuk(std::move(suk));
        w.setSus(std::move(sus));
        return w;
    }

    PlayerRig rig;
    CallLog log;
    RecordingCardDisplay display{log};
    InMemoryUserDefaults defaults;
    NotificationCenter notifications;
    VirtualClock clock;
    FakeCloudDatabase database;
    std::shared_ptr<PlayerEngine> engine;
    const Word welcome = welcomeWord();
    const std::string uk{welcome.suk().value()};
    const std::string us{welcome.sus().value()};
};

TEST_F(PronunciationTest, TheChosenAccentsRecordingIsHeard) {
    const Word both = word("hello", uk, us);
    // The same word is played under both voices, so the newest capture can match only if the
    // engine follows the setting.
    for (const auto& [voice, recording] : {std::pair{"US", us}, std::pair{"UK", uk}}) {
        setVoice(voice);
        engine->playPronunciation(&both);
        rig.output->pump();
        ASSERT_FALSE(rig.captures().empty());
        EXPECT_EQ(rig.captures().back().samples, decodeAll(recording)) << voice;
    }
    EXPECT_EQ(rig.captures().size(), 2u);
    EXPECT_TRUE(rig.reports().empty());
}

// An empty recording counts as none. The engine does not fall back to the other accent's recording
// but speaks the name in the chosen accent.
TEST_F(PronunciationTest, WithoutTheAccentsRecordingTheNameIsSpoken) {
    setVoice("UK");
    const Word onlyUS = word("hello", "", us);
    engine->playPronunciation(&onlyUS);
    ASSERT_TRUE(rig.output->pumpUntilExhausted(20s));
    ASSERT_EQ(rig.captures().size(), 1u);  // the speech stream; no recording
    EXPECT_EQ(rig.captures()[0].format, (PcmFormat{22050, 1}));
    const auto reports = rig.reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "hello");
    EXPECT_EQ(reports[0].language, "en-gb-x-rp");
    // A level well above silence shows that real speech reached the output, not just a stream of
    // zeros.
    EXPECT_GT(rms(rig.captures()[0].samples), 500.0);
}

TEST_F(PronunciationTest, AWordWithNeitherRecordingNorNameIsNotHeard) {
    setVoice("US");
    const Word silent = word(std::nullopt, std::nullopt, "");
    engine->playPronunciation(&silent);
    engine->playPronunciation(nullptr);
    std::this_thread::sleep_for(20ms);
    rig.output->pump();
    EXPECT_TRUE(rig.captures().empty());
    EXPECT_TRUE(rig.reports().empty());
}

// The broken text is not empty, so the engine takes it for a recording and does not turn to
// speech. The player then refuses it because of the line break and leaves the earlier word's
// recording alone.
TEST_F(PronunciationTest, ABrokenRecordingIsNeitherPlayedNorSpoken) {
    setVoice("US");
    const Word good = word("hello", uk, us);
    engine->playPronunciation(&good);
    std::string broken = us;
    broken.insert(100, "\r\n");
    const Word bad = word("hello", uk, broken);
    engine->playPronunciation(&bad);
    rig.output->pump();
    ASSERT_EQ(rig.captures().size(), 1u);
    EXPECT_FALSE(rig.captures()[0].stopped);  // the previous word's recording goes on
    EXPECT_EQ(rig.captures()[0].samples, decodeAll(us));
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(rig.reports().empty());
}

}  // namespace
