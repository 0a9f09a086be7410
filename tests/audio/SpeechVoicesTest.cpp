/*
 * Checks the layer that chooses a speech engine for each language and the shaper that trims and
 * resamples what an engine says. Most tests use FakeEngine, whose sound, rate and way of failing
 * are set by the test, so that routing and fallback can be seen from call counts and sample
 * counts. SpeechShaper is then fed tones directly, in pieces, because an engine delivers its sound
 * that way. The last tests run the real espeak-ng and flite engines, first behind TSAudioPlayer
 * with a capturing output and then flite by itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "tests/audio/AudioTestData.h"
#include "platform/audio/CapturingPcmOutput.h"
#include "platform/audio/EspeakEngine.h"
#include "platform/audio/FliteEngine.h"
#include "platform/audio/SpeechShaper.h"
#include "platform/audio/SpeechVoice.h"
#include "platform/audio/SpeechVoices.h"
#include "platform/audio/TSAudioPlayer.h"

using namespace tessary;
using namespace tessary::testing;
using namespace std::chrono_literals;

namespace {

// A sine of amplitude 8000, whose root mean square is about 5657. It starts at exactly zero, so
// its first audible sample comes a little after its first sample.
std::vector<std::int16_t> tone(std::size_t count, int rate, double hz, std::size_t silenceBefore = 0) {
    std::vector<std::int16_t> samples(silenceBefore, 0);
    for (std::size_t i = 0; i < count; ++i)
        samples.push_back(static_cast<std::int16_t>(std::lround(8000 * std::sin(2 * M_PI * hz * i / rate))));
    return samples;
}

// Gives the size of the vector when nothing is audible.
std::size_t firstAudible(const std::vector<std::int16_t>& samples) {
    std::size_t i = 0;
    while (i < samples.size() && std::abs(static_cast<int>(samples[i])) < kAudibleLevel) ++i;
    return i;
}

// Zero counts as positive, so a sine passing through it is counted once per crossing, twice per
// cycle. This measures pitch without a Fourier transform.
std::size_t signChanges(const std::vector<std::int16_t>& samples) {
    std::size_t changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) changes += (samples[i - 1] < 0) != (samples[i] < 0);
    return changes;
}

// An engine that says a fixed sound in pieces, or fails the way a test asks.
class FakeEngine final : public SpeechEngine {
public:
    enum class Fails { never, beforeSound, afterSound };
    FakeEngine(std::string_view name, int rate, std::vector<std::int16_t> sound, Fails fails = Fails::never)
        : name_(name), rate_(rate), sound_(std::move(sound)), fails_(fails) {}

    std::string_view name() const override { return name_; }
    // Tests pass a rate of 0 to play an engine whose data is missing and which cannot start.
    int sampleRate() override { return rate_; }
    Synthesis synthesise(const std::string&, const std::string& language, int, const SampleSink& sink) override {
        // Counted before any failure, so a test can tell an engine that was tried and failed from
        // one that was never asked.
        ++calls;
        languages.push_back(language);
        // Fails without having called the sink, so nothing has been heard yet.
        if (fails_ == Fails::beforeSound) return {false, name()};
        const std::span<const std::int16_t> all(sound_);
        // Sent in pieces of 256, as an engine would: 2205 samples make eight full pieces and one
        // of 157.
        for (std::size_t at = 0; at < all.size(); at += 256) {
            // A sink that returns false ends the utterance, which then counts as not completed.
            if (!sink(all.subspan(at, std::min<std::size_t>(256, all.size() - at)))) return {false, name()};
            // Fails after exactly one piece, when part of the word is already out.
            if (fails_ == Fails::afterSound) return {false, name()};
        }
        return {true, name()};
    }

    int calls = 0;
    std::vector<std::string> languages;

private:
    // Only a view, so the name must outlive the engine; the tests pass string literals.
    std::string_view name_;
    int rate_;
    std::vector<std::int16_t> sound_;
    Fails fails_;
};

// Speaks one word at the normal rate and collects the samples when given somewhere to put them;
// the sink never asks the engine to stop.
Synthesis say(SpeechEngine& engine, const std::string& language, std::vector<std::int16_t>* heard = nullptr) {
    return engine.synthesise("word", language, kSpeechRateNormal, [heard](std::span<const std::int16_t> samples) {
        if (heard) heard->insert(heard->end(), samples.begin(), samples.end());
        return true;
    });
}

TEST(SpeechVoices, EachLanguageSpeaksThroughItsChosenEngineAndTheRestThroughTheFallback) {
    FakeEngine fallback("fallback", 22050, tone(2205, 22050, 300));
    FakeEngine chosen("chosen", 22050, tone(2205, 22050, 300));
    int asked = 0;
    // The choice is a function, not an engine, so the engine can be fetched when it is first
    // needed. The counter records how often that happens.
    SpeechVoices voices(&fallback, {{"en-us", [&] {
                                         ++asked;
                                         return &chosen;
                                     }}});
    EXPECT_EQ(voices.sampleRate(), 22050);
    // "en-us" comes twice, first and last, to show that a later utterance reuses the engine
    // already found.
    const std::pair<std::string, std::string_view> cases[] = {
        {"en-us", "chosen"}, {"en-gb-x-rp", "fallback"}, {"en", "fallback"}, {"en-us", "chosen"}};
    for (const auto& [language, engine] : cases) {
        const Synthesis result = say(voices, language);
        EXPECT_TRUE(result.completed) << language;
        EXPECT_EQ(result.engine, engine) << language;
    }
    EXPECT_EQ(asked, 1);  // the chosen engine is looked for once, by its first utterance
    EXPECT_EQ(chosen.languages, (std::vector<std::string>{"en-us", "en-us"}));
}

TEST(SpeechVoices, TheFallbackSpeaksWhenTheChosenEngineIsMissingCannotStartOrFailsAtOnce) {
    struct Case {
        const char* what;
        bool missing;
        int rate;
        FakeEngine::Fails fails;
    };
    const Case cases[] = {
        {"missing", true, 16000, FakeEngine::Fails::never},
        {"its data missing", false, 0, FakeEngine::Fails::never},
        {"fails before a sound", false, 16000, FakeEngine::Fails::beforeSound},
    };
    for (const Case& c : cases) {
        FakeEngine fallback("espeak-ng", 22050, tone(2205, 22050, 300));
        // Both tones last 100 ms, but this one has 1600 samples at 16000 Hz and the fallback's
        // 2205 at 22050 Hz, so the count heard shows whose word it was.
        FakeEngine chosen("flite", c.rate, tone(1600, 16000, 300), c.fails);
        // The return type is spelled out because the two branches, nullptr and a FakeEngine
        // pointer, have to become a SpeechEngine pointer.
        const SpeechVoices::EngineSource flite = [&]() -> SpeechEngine* { return c.missing ? nullptr : &chosen; };
        SpeechVoices voices(&fallback, deviceVoiceChoices(flite));
        std::vector<std::int16_t> heard;
        const Synthesis result = say(voices, speechLanguageFor("US"), &heard);
        EXPECT_TRUE(result.completed) << c.what;
        EXPECT_EQ(result.engine, "espeak-ng") << c.what;
        EXPECT_EQ(fallback.calls, 1) << c.what;
        // The fallback is asked for the same language, so the word keeps its accent even without
        // the chosen engine.
        EXPECT_EQ(fallback.languages.at(0), "en-us") << c.what;
        EXPECT_EQ(heard.size(), 2205u) << c.what;  // the fallback's word, once
    }
}

TEST(SpeechVoices, AnUtteranceThatFailsAfterItBeganIsNotSaidAgain) {
    FakeEngine fallback("espeak-ng", 22050, tone(2205, 22050, 300));
    // The one piece it sends is 256 samples, over three cycles of the 300 Hz tone, so real sound
    // has gone out before the failure.
    FakeEngine chosen("flite", 22050, tone(2205, 22050, 300), FakeEngine::Fails::afterSound);
    SpeechVoices voices(&fallback, deviceVoiceChoices([&] { return &chosen; }));
    const Synthesis result = say(voices, "en-us");
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.engine, "flite");
    // Falling back now would start the word again after its beginning had been heard.
    EXPECT_EQ(fallback.calls, 0);
}

TEST(SpeechVoices, WithoutTheFallbackNothingIsSpoken) {
    FakeEngine chosen("flite", 16000, tone(1600, 16000, 300));
    // The chosen engine would work, but with no fallback the rate is 0, and the utterance ends
    // with no engine named and none called.
    SpeechVoices voices(nullptr, deviceVoiceChoices([&] { return &chosen; }));
    EXPECT_EQ(voices.sampleRate(), 0);
    EXPECT_EQ(say(voices, "en-us").engine, "");
    EXPECT_EQ(chosen.calls, 0);
}

TEST(SpeechShaper, DropsTheLeadingSilenceButKeepsTheOnset) {
    std::vector<std::int16_t> out;
    const SpeechEngine::SampleSink sink = [&](std::span<const std::int16_t> s) {
        out.insert(out.end(), s.begin(), s.end());
        return true;
    };
    // Equal rates mean no conversion, so the output length can be checked to the sample.
    SpeechShaper shaper(16000, 16000, sink);
    std::vector<std::int16_t> in(3200, 0);  // a pause of 200 ms, with a little noise in it
    // Too faint to count as sound: the shaper must not take this sample for the onset.
    in[100] = 200;
    const auto word = tone(1600, 16000, 300);
    in.insert(in.end(), word.begin(), word.end());
    in.insert(in.end(), 800, 0);  // the silence after the word stays
    // Pieces of 300 do not line up with the tone, which starts at sample 3200, inside the piece
    // from 3000 to 3299. The shaper has to keep its lead-in across such a border.
    for (std::size_t at = 0; at < in.size(); at += 300)
        ASSERT_TRUE(shaper.push(std::span(in).subspan(at, std::min<std::size_t>(300, in.size() - at))));
    const std::size_t leadIn = 16000 * kLeadInMs / 1000;
    // What goes is the 3200 samples of pause plus the few quiet ones at the tone's start, less the
    // lead-in that is kept. The 800 zeros after the word still count.
    ASSERT_EQ(out.size(), in.size() - (3200 + firstAudible(word) - leadIn));
    EXPECT_EQ(firstAudible(out), leadIn);
    EXPECT_TRUE(shaper.emitted());
}

TEST(SpeechShaper, ConvertsTheRateKeepingLengthAndPitch) {
    std::vector<std::int16_t> out;
    const SpeechEngine::SampleSink sink = [&](std::span<const std::int16_t> s) {
        out.insert(out.end(), s.begin(), s.end());
        return true;
    };
    // A rate ratio of 1.378125, so output samples mostly fall between input samples.
    SpeechShaper shaper(16000, 22050, sink);
    const auto in = tone(16000, 16000, 440);  // one second
    // 48 pieces of 333 and a last one of 16. A shaper that lost its position between pieces would
    // drift in length or add clicks that change the sign count.
    for (std::size_t at = 0; at < in.size(); at += 333)
        shaper.push(std::span(in).subspan(at, std::min<std::size_t>(333, in.size() - at)));
    EXPECT_NEAR(static_cast<double>(out.size()), 22050.0, 3.0);
    // 440 cycles with two crossings each, so 880 if the pitch is kept; merely relabelling the rate
    // would not keep both this and the length.
    EXPECT_NEAR(static_cast<double>(signChanges(out)), 880.0, 2.0);
    EXPECT_NEAR(rms(out), rms(in), rms(in) * 0.01);
}

TEST(SpeechShaper, StopsWhenTheOutputSaysSo) {
    int pieces = 0;
    // Accepts the first piece and refuses the second.
    const SpeechEngine::SampleSink sink = [&](std::span<const std::int16_t>) { return ++pieces < 2; };
    SpeechShaper shaper(16000, 22050, sink);
    const auto in = tone(4000, 16000, 440);
    EXPECT_TRUE(shaper.push(std::span(in).first(1000)));
    EXPECT_FALSE(shaper.push(std::span(in).subspan(1000, 1000)));
    // Once refused, the shaper stays stopped: this push fails too, and the count of 2 below shows
    // that the sink was not called again.
    EXPECT_FALSE(shaper.push(std::span(in).subspan(2000)));
    EXPECT_EQ(pieces, 2);
}

// The device's real voices, as the system's sound makes them, behind the player: a word with no
// recording is spoken by flite in the US accent and by espeak-ng's RP voice in the UK one, at
// once from its first sound, into the one speech stream.
TEST(DeviceVoices, AWordWithoutRecordingSpeaksThroughTheAccentsEngine) {
    // The engines, the output, the mutex and the list are declared before the player, whose
    // callbacks refer to them, so they are destroyed after it.
    SpeechVoices voices(&espeakEngine(), deviceVoiceChoices([] { return &fliteEngine(); }));
    auto output = std::make_shared<CapturingPcmOutput>();
    std::mutex mutex;
    std::vector<SpokenUtterance> spoken;
    TSAudioPlayer::Environment environment;
    environment.output = output;
    environment.speechEngine = [&] { return &voices; };
    // Half volume is the middle of the scale, which gives the normal speech rate.
    environment.outputVolume = [] { return 0.5; };
    environment.onSpoken = [&](const SpokenUtterance& s) {
        // A report can come from a thread other than the test's, so the list is guarded here and
        // while it is read below.
        std::lock_guard lock(mutex);
        spoken.push_back(s);
    };
    TSAudioPlayer player(std::move(environment));
    // "VN" has no accent of its own and gets the default language, which the choices leave to
    // espeak-ng.
    const std::pair<std::string, std::string> cases[] = {{"US", "flite"}, {"UK", "espeak-ng"}, {"VN", "espeak-ng"}};
    for (const auto& [code, engine] : cases) player.speak(std::string("cat"), code);
    // All three words are queued before anything is pulled, so they have to follow one another in
    // a single stream.
    ASSERT_TRUE(output->pumpUntilExhausted(20s));

    std::lock_guard lock(mutex);
    // Fatal on a mismatch, because the loop below indexes cases by the position of each report.
    ASSERT_EQ(spoken.size(), std::size(cases));
    ASSERT_EQ(output->captures().size(), 1u);
    // One stream has one format, so flite's words must arrive converted to the fallback's rate.
    EXPECT_EQ(output->captures()[0].format, (PcmFormat{22050, 1}));
    const auto& pcm = output->captures()[0].samples;
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        EXPECT_EQ(spoken[i].engine, cases[i].second) << cases[i].first;
        EXPECT_EQ(spoken[i].language, speechLanguageFor(cases[i].first));
        EXPECT_TRUE(spoken[i].completed);
        // firstSample and samples cut each word out of the shared capture, so this also checks
        // that the reports point at real sound.
        const auto begin = pcm.begin() + static_cast<std::ptrdiff_t>(spoken[i].firstSample);
        const std::vector<std::int16_t> word(begin, begin + static_cast<std::ptrdiff_t>(spoken[i].samples));
        EXPECT_GT(rms(word), 500.0) << cases[i].first;
        // The pause engines open with is gone: sound within the lead-in (and its rate change).
        EXPECT_LE(firstAudible(word), 22050u * (kLeadInMs + 1) / 1000) << cases[i].first;
    }
}

// flite's pace follows the rate as espeak-ng's does: slower is longer.
TEST(DeviceVoices, FliteFollowsTheRate) {
    const auto length = [](int rate) {
        std::size_t samples = 0;
        const auto count = [&](std::span<const std::int16_t> s) {
            samples += s.size();
            return true;
        };
        // Called directly, without SpeechVoices or the shaper, so lengths are at flite's own rate
        // and include its pauses; only their ratios are compared.
        const Synthesis said = fliteEngine().synthesise("pronunciation", "en-us", rate, count);
        EXPECT_TRUE(said.completed);
        return samples;
    };
    const std::size_t slow = length(kSpeechRateSlowest);
    const std::size_t normal = length(kSpeechRateNormal);
    const std::size_t fast = length(kSpeechRateFastest);
    // The same margin as for espeak-ng: each step in rate must change the length by over 10%.
    EXPECT_GT(slow, normal * 11 / 10);
    EXPECT_GT(normal, fast * 11 / 10);
}

}  // namespace
