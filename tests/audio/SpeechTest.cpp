/*
 * Checks how a country code and a volume become a speech language and rate, and how
 * SpeechSynthesizer turns queued utterances into one stream of samples. The synthesiser's worker
 * fills a buffer that an output pulls from, so samples and reports are complete only once the
 * output has been pumped to the end. The tests match the reports, which give each utterance's
 * place and length, against the samples captured. They use the real espeak-ng engine, which all
 * synthesisers here share, except where the engine is left out on purpose.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "tests/audio/AudioTestData.h"
#include "platform/audio/CapturingPcmOutput.h"
#include "platform/audio/EspeakEngine.h"
#include "platform/audio/SpeechSynthesizer.h"
#include "platform/audio/SpeechVoice.h"

using namespace tessary;
using namespace tessary::testing;
using namespace std::chrono_literals;

namespace {

// Matching is exact and case-sensitive: only "UK" and "US" pick an accent.
TEST(SpeechVoice, CodesPickSpeechLanguages) {
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"UK", "en-gb-x-rp"},
        {"US", "en-us"},
        // anything else is espeak-ng's default voice, never a guess ("uk" would be Ukrainian)
        {"uk", "en"},
        {"us", "en"},
        {"VN", "en"},
        {"", "en"},
        {std::nullopt, "en"},
    };
    for (const auto& [code, language] : cases) EXPECT_EQ(speechLanguageFor(code), language) << code.value_or("<none>");
}

TEST(SpeechVoice, RateFollowsVolumeWithNormalSpeedInTheMiddle) {
    EXPECT_EQ(speechRateFor(0.5), kSpeechRateNormal);
    EXPECT_EQ(speechRateFor(0.0), kSpeechRateSlowest);
    EXPECT_EQ(speechRateFor(1.0), kSpeechRateFastest);
    // Volumes outside 0 to 1 are held at the nearer end.
    EXPECT_EQ(speechRateFor(-3.0), kSpeechRateSlowest);
    EXPECT_EQ(speechRateFor(7.0), kSpeechRateFastest);
    // NaN compares false with everything, so clamping alone would not catch it; it has to map to
    // the normal rate.
    EXPECT_EQ(speechRateFor(std::nan("")), kSpeechRateNormal);
    int previous = 0;
    // Steps of 0.05 must each raise the rate. Rates are whole numbers, so this also fails if
    // rounding makes two neighbouring steps equal.
    for (int step = 0; step <= 20; ++step) {
        const int rate = speechRateFor(step / 20.0);
        EXPECT_GT(rate, previous) << step;
        previous = rate;
    }
    // Both ends stay well inside espeak-ng's 80..450 words a minute.
    EXPECT_GE(kSpeechRateSlowest, 100);
    EXPECT_LE(kSpeechRateFastest, 300);
}

// Runs a synthesiser into a capturing output and keeps its reports.
class SpeechRun {
public:
    SpeechRun()
        : synthesizer_(&espeakEngine(), [this](const SpokenUtterance& spoken) {
              // Reports can arrive while the test thread reads them, hence the lock here and in
              // reports().
              std::lock_guard lock(mutex_);
              reports_.push_back(spoken);
          }) {}

    void speak(const std::string& text, const std::string& language = "en-gb", int rate = kSpeechRateNormal) {
        // The stream is opened once, by the first utterance, so everything a run says lands in
        // capture 0.
        if (!stream_) stream_ = output_.play(synthesizer_.output());
        synthesizer_.speak(text, language, rate);
        // Resumed after queueing, so the stream is set going with the utterance already waiting.
        stream_->resume();
    }
    // False means the speech had not ended within 20 seconds.
    bool finish() { return output_.pumpUntilExhausted(20s); }
    // Returns a copy, so the caller can go through it without holding the lock.
    std::vector<SpokenUtterance> reports() {
        std::lock_guard lock(mutex_);
        return reports_;
    }
    // Throws before the first speak(), as no capture exists yet. The reference points into
    // output_, so it must not outlive the run; read it after finish().
    const std::vector<std::int16_t>& samples() const { return output_.captures().at(0).samples; }
    SpeechSynthesizer& synthesizer() { return synthesizer_; }

private:
    // Members are destroyed in reverse order: the stream goes first, then the synthesiser, and
    // only then the output, the reports and the mutex that the callback uses.
    std::mutex mutex_;
    std::vector<SpokenUtterance> reports_;
    CapturingPcmOutput output_;
    SpeechSynthesizer synthesizer_;
    std::unique_ptr<PcmStream> stream_;
};

// Length in samples of one utterance spoken by a synthesiser of its own, so nothing from an
// earlier run is counted.
std::size_t spokenLength(const std::string& text, const std::string& language, int rate) {
    SpeechRun run;
    run.speak(text, language, rate);
    EXPECT_TRUE(run.finish());
    return run.samples().size();
}

TEST(SpeechSynthesizer, UtterancesInARowAreAllSpokenInOrder) {
    SpeechRun run;
    ASSERT_TRUE(run.synthesizer().available());
    EXPECT_EQ(run.synthesizer().format(), (PcmFormat{22050, 1}));
    run.speak("hello");
    run.speak("pronunciation", "en-us");
    run.speak("");  // nothing to say: no utterance
    ASSERT_TRUE(run.finish());

    const auto reports = run.reports();
    // Three calls, two reports: the empty text leaves no trace.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].text, "hello");
    EXPECT_EQ(reports[1].text, "pronunciation");
    EXPECT_EQ(reports[1].language, "en-us");
    EXPECT_EQ(reports[0].firstSample, 0u);
    EXPECT_EQ(reports[1].firstSample, reports[0].samples);  // right after the first, not over it
    for (const auto& r : reports) {
        EXPECT_TRUE(r.completed) << r.text;
        // At 22050 samples a second this asks for more than 5512, a quarter of a second.
        EXPECT_GT(r.samples, 22050u / 4) << r.text;
    }
    // The output received both whole, and both are sound.
    const auto& pcm = run.samples();
    // The lengths must add up exactly, so nothing is lost, repeated or put between the words.
    ASSERT_EQ(pcm.size(), reports[0].samples + reports[1].samples);
    // Each word is measured by itself, so a silent one cannot hide behind the other.
    EXPECT_GT(rms({pcm.begin(), pcm.begin() + static_cast<std::ptrdiff_t>(reports[0].samples)}), 500.0);
    EXPECT_GT(rms({pcm.begin() + static_cast<std::ptrdiff_t>(reports[0].samples), pcm.end()}), 500.0);
}

TEST(SpeechSynthesizer, RateAndVoiceReachTheEngine) {
    const std::size_t slow = spokenLength("pronunciation", "en-gb", kSpeechRateSlowest);
    const std::size_t normal = spokenLength("pronunciation", "en-gb", kSpeechRateNormal);
    const std::size_t fast = spokenLength("pronunciation", "en-gb", kSpeechRateFastest);
    // Whole-number arithmetic for "over 10% longer": if normal were 20000 samples, slow would need
    // more than 22000.
    EXPECT_GT(slow, normal * 11 / 10);
    EXPECT_GT(normal, fast * 11 / 10);

    // The two accents say the word differently; were the voice ignored they would match.
    const double uk = static_cast<double>(spokenLength("hello", "en-gb", kSpeechRateNormal));
    const double us = static_cast<double>(spokenLength("hello", "en-us", kSpeechRateNormal));
    // Either accent may be the longer one, so only the size of the difference counts, at least 2%
    // of the British length.
    EXPECT_GT(std::abs(uk - us) / uk, 0.02);
    // An unknown language still speaks, in the default voice.
    EXPECT_GT(spokenLength("hello", "xx-none", kSpeechRateNormal), 22050u / 4);
}

TEST(SpeechSynthesizer, GoingAwayMidSpeechNeitherHangsNorLeaks) {
    std::string longText;
    // 5600 characters, far more speech than can be finished before the blocks below end.
    for (int i = 0; i < 400; ++i) longText += "pronunciation ";
    {
        // Nobody pulls: the worker fills its buffer and waits; the destructor must free it.
        CapturingPcmOutput output(0);
        // Declared after the output and before the stream, so on leaving the block the stream
        // closes first, while the synthesiser still exists.
        SpeechSynthesizer synthesizer(&espeakEngine());
        auto stream = output.play(synthesizer.output());
        synthesizer.speak(longText, "en-gb", kSpeechRateNormal);
        synthesizer.speak("queued behind it", "en-gb", kSpeechRateNormal);
        // Gives the worker time to start speaking and fill its buffer before everything is
        // destroyed.
        std::this_thread::sleep_for(50ms);
    }
    {
        // No output and no pause: destruction can meet the worker before it has properly begun.
        SpeechSynthesizer synthesizer(&espeakEngine());
        synthesizer.speak(longText, "en-gb", kSpeechRateNormal);
    }
    // The shared engine still works afterwards.
    EXPECT_GT(spokenLength("hello", "en-gb", kSpeechRateNormal), 22050u / 4);
}

TEST(SpeechSynthesizer, WithoutAnEngineNothingIsSpoken) {
    SpeechSynthesizer synthesizer(nullptr);
    EXPECT_FALSE(synthesizer.available());
    CapturingPcmOutput output;
    auto stream = output.play(synthesizer.output());
    synthesizer.speak("hello", "en-gb", kSpeechRateNormal);
    // The source must count as ended even though speak() was called, or a player would wait for
    // sound that never comes.
    EXPECT_TRUE(synthesizer.output()->exhausted());
    EXPECT_TRUE(output.pumpUntilExhausted(1s));
}

TEST(SpeechSynthesizer, SynthesisersShareTheEngineWithoutMixingUp) {
    SpeechRun a;
    SpeechRun b;
    // The calls alternate so that both synthesisers have work queued for the one engine at the
    // same time.
    for (int i = 0; i < 3; ++i) {
        a.speak("one");
        b.speak("pronunciation", "en-us");
    }
    ASSERT_TRUE(a.finish());
    ASSERT_TRUE(b.finish());
    const auto ra = a.reports();
    const auto rb = b.reports();
    ASSERT_EQ(ra.size(), 3u);
    ASSERT_EQ(rb.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ra[i].text, "one");
        EXPECT_EQ(rb[i].language, "en-us");
    }
    std::size_t totalA = 0;
    for (const auto& r : ra) totalA += r.samples;
    // If samples of the other synthesiser had strayed into this output, the capture would be
    // longer than its own reports add up to.
    EXPECT_EQ(a.samples().size(), totalA);
}

}  // namespace
