// The pronunciation player's cost, each figure beside a floor measured in the same run:
// - decoding the welcome word's recording (about 6 KB of MP3) to PCM with our decoder, against
//   a bare libmpg123 loop over the same bytes with the same output format (decode_vs_raw);
// - the latency from the call to the first PCM block handed to the output, against the
//   output's period (the time one block of the size a device pulls first takes to play);
// - for speech of one word, per engine (US by flite, UK by espeak-ng), the latency from the call
//   to its first audible sample, beside the same voices called on the calling thread.
// The first round of each, in this fresh process, is printed beside the medians.
//
// Usage: bench_audio [rounds]   (default 1000 recording rounds, a tenth of that for speech)
// Last line: RESULT first_frame_ms=<x> first_play_first_frame_ms=<x> first_frame_vs_period=<x>
//            decode_vs_raw=<x> speech_us_flite_first_audible_ms=<x> first_speech_us_flite_first_audible_ms=<x>
//            speech_uk_espeak_first_audible_ms=<x> first_speech_uk_espeak_first_audible_ms=<x>

#include <mpg123.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <span>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Base64.h"
#include "platform/audio/CapturingPcmOutput.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/SystemSound.h"
#include "platform/audio/TSAudioPlayer.h"
#include "core/WelcomeWord.h"

using namespace tessary;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr std::size_t kFirstBlockFrames = 1024;  // what a device typically pulls at once

std::unique_ptr<TSAudioPlayer> makePlayer(const std::shared_ptr<CapturingPcmOutput>& output) {
    TSAudioPlayer::Environment environment;
    environment.output = output;
    environment.outputVolume = [] { return 0.5; };
    // The system's speech, as in the app.
    environment.speechEngine = []() -> SpeechEngine* { return &systemSpeech(); };
    return std::make_unique<TSAudioPlayer>(std::move(environment));
}

std::vector<double> recordingFirstFrames(const std::string& base64, int rounds) {
    std::vector<double> times;
    auto output = std::make_shared<CapturingPcmOutput>(kFirstBlockFrames);
    auto player = makePlayer(output);
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        player->playRecording(base64);
        const auto& capture = output->captures().back();
        if (!capture.firstSamples) return {};
        times.push_back(ms(*capture.firstSamples - start));
    }
    return times;
}

constexpr int kAudible = 328;  // 1% of full scale
const char* const kWords[] = {"hello", "cat", "abundance", "environment", "zebra", "expensive", "ask", "perk"};

// When the first audible sample of what the output is pulling would sound: its pull, or, when
// silence before it came in the same or an earlier pull, that silence played out first.
struct AudibleWatch {
    std::size_t from = 0;  // where this utterance begins in the capture
    std::optional<Clock::time_point> firstPull;
    std::optional<Clock::time_point> audible;
    void look(const std::vector<std::int16_t>& samples, int rate) {
        if (audible || samples.size() <= from) return;
        const auto now = Clock::now();
        if (!firstPull) firstPull = now;
        for (std::size_t i = from; i < samples.size(); ++i)
            if (std::abs(static_cast<int>(samples[i])) >= kAudible) {
                const auto played = *firstPull + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(double(i - from) / rate));
                audible = std::max(now, played);
                return;
            }
    }
};

// From speak() to the first audible sample of the word, through the player, its speech thread
// and the device's voices, for one accent; the first round is the accent's first utterance in
// this process (its engine starting, flite's module loading).
std::vector<double> speechFirstAudible(const char* accent, int rounds) {
    std::vector<double> times;
    auto output = std::make_shared<CapturingPcmOutput>();
    auto player = makePlayer(output);
    for (int i = 0; i < rounds; ++i) {
        const std::size_t before = output->captures().empty() ? 0 : output->captures()[0].samples.size();
        const auto start = Clock::now();
        player->speak(std::string(kWords[i % std::size(kWords)]), std::string(accent));
        if (output->captures().empty()) {
            std::fprintf(stderr, "bench_audio: no speech came out; is espeak-ng there?\n");
            return {};
        }
        AudibleWatch watch;
        watch.from = before;
        const int rate = output->captures()[0].format.sampleRate;
        const auto deadline = start + std::chrono::seconds(5);
        // The output's side: pull as a device would, as often as it can.
        while (!watch.audible && Clock::now() < deadline) {
            output->pump();
            watch.look(output->captures()[0].samples, rate);
            std::this_thread::yield();
        }
        if (!watch.audible) return {};
        times.push_back(ms(*watch.audible - start));
        output->pumpUntilExhausted(std::chrono::seconds(10));
    }
    return times;
}

// The floor: the same voices called on this thread, timed to their first audible sample.
std::vector<double> engineFirstAudible(const char* language, int rounds) {
    std::vector<double> times;
    SpeechEngine& voices = systemSpeech();
    for (int i = 0; i < rounds; ++i) {
        std::optional<Clock::time_point> audible;
        const auto start = Clock::now();
        voices.synthesise(kWords[i % std::size(kWords)], language, 175, [&](std::span<const std::int16_t> samples) {
            if (!audible && std::any_of(samples.begin(), samples.end(),
                                        [](std::int16_t v) { return std::abs(static_cast<int>(v)) >= kAudible; }))
                audible = Clock::now();
            return true;
        });
        if (audible) times.push_back(ms(*audible - start));
    }
    return times;
}

// The floor: libmpg123 on its own, fed the whole recording, read to the end into one buffer,
// asked for the same 16-bit output our decoder asks for. Returns the samples decoded.
std::size_t rawDecode(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>& pcm) {
    int error = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (!h) return 0;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(h);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    std::size_t samples = 0;
    if (mpg123_open_feed(h) == MPG123_OK && mpg123_feed(h, bytes.data(), bytes.size()) == MPG123_OK) {
        pcm.resize(std::max<std::size_t>(pcm.size(), 1 << 16));
        for (;;) {
            if (samples + 4608 > pcm.size()) pcm.resize(pcm.size() * 2);
            std::size_t done = 0;
            const int result = mpg123_read(h, reinterpret_cast<unsigned char*>(pcm.data() + samples),
                                           (pcm.size() - samples) * sizeof(std::int16_t), &done);
            samples += done / sizeof(std::int16_t);
            if (result == MPG123_NEW_FORMAT || (result == MPG123_OK && done > 0)) continue;
            break;  // MPG123_NEED_MORE (all fed), MPG123_DONE or an error
        }
    }
    mpg123_delete(h);
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const Word welcome = welcomeWord();
    const std::string base64(*welcome.suk());
    const std::vector<std::uint8_t> bytes = decodeBase64(base64).value_or(std::vector<std::uint8_t>{});
    std::printf("recording: %zu bytes of MP3, %zu of base64\n", bytes.size(), base64.size());

    const auto ours = recordingFirstFrames(base64, rounds);
    if (ours.empty()) {
        std::fprintf(stderr, "bench_audio: the recording did not play\n");
        return 1;
    }
    // Ours and the floor alternate, so both see the same machine state; the first round of
    // each is what a first play in a process pays.
    mpg123_init();
    std::vector<double> oursDecode;
    std::vector<double> rawDecodeMs;
    std::vector<std::int16_t> rawPcm;
    std::size_t oursSamples = 0;
    std::size_t rawSamples = 0;
    for (int i = 0; i < rounds; ++i) {
        auto start = Clock::now();
        auto decoder = Mp3Decoder::open(bytes);
        if (!decoder) {
            std::fprintf(stderr, "bench_audio: the recording does not decode\n");
            return 1;
        }
        oursSamples = decoder->readAll().size();
        oursDecode.push_back(ms(Clock::now() - start));

        start = Clock::now();
        rawSamples = rawDecode(bytes, rawPcm);
        rawDecodeMs.push_back(ms(Clock::now() - start));
    }
    const int speechRounds = std::max(5, rounds / 10);
    const auto speechUs = speechFirstAudible("US", speechRounds);
    const auto speechUk = speechFirstAudible("UK", speechRounds);
    if (speechUs.empty() || speechUk.empty()) return 1;
    const auto floorUs = engineFirstAudible("en-us", speechRounds);
    const auto floorUk = engineFirstAudible("en-gb-x-rp", speechRounds);

    // The period: one block of the size the output pulls first, at the recording's rate.
    const PcmFormat format = Mp3Decoder::open(bytes)->format();
    const double periodMs = 1000.0 * kFirstBlockFrames / format.sampleRate;

    const double first = median(ours);
    const double decodeOurs = median(oursDecode);
    const double decodeRaw = median(rawDecodeMs);
    std::printf("recording, call to first frame:   first %.3f ms, median %.3f ms, worst %.3f ms (%zu rounds)\n",
                ours.front(), first, *std::max_element(ours.begin(), ours.end()), ours.size());
    std::printf("output period:                    %.3f ms (%zu frames at %d Hz)\n", periodMs, kFirstBlockFrames,
                format.sampleRate);
    std::printf("whole decode, ours:               first %.3f ms, median %.3f ms (%zu samples)\n", oursDecode.front(),
                decodeOurs, oursSamples);
    std::printf("whole decode, bare libmpg123:     first %.3f ms, median %.3f ms (%zu samples)\n", rawDecodeMs.front(),
                decodeRaw, rawSamples);
    std::printf("speech, call to first audible sample (words in turn, %d rounds):\n", speechRounds);
    std::printf("  US, flite:      first %.3f ms, median %.3f ms, worst %.3f ms; the engine alone: median %.3f ms\n",
                speechUs.front(), median(speechUs), *std::max_element(speechUs.begin(), speechUs.end()),
                median(floorUs));
    std::printf("  UK, espeak-ng:  first %.3f ms, median %.3f ms, worst %.3f ms; the engine alone: median %.3f ms\n",
                speechUk.front(), median(speechUk), *std::max_element(speechUk.begin(), speechUk.end()),
                median(floorUk));
    std::printf("goals: decode_vs_raw <= 1.1; the first frame well inside one period; speech audible within 50 ms\n");
    // The ratio takes the first play of the process, the one a user waits for most.
    std::printf(
        "RESULT first_frame_ms=%.3f first_play_first_frame_ms=%.3f first_frame_vs_period=%.2f decode_vs_raw=%.2f "
        "speech_us_flite_first_audible_ms=%.3f first_speech_us_flite_first_audible_ms=%.3f "
        "speech_uk_espeak_first_audible_ms=%.3f first_speech_uk_espeak_first_audible_ms=%.3f\n",
        first, ours.front(), ours.front() / periodMs, decodeOurs / decodeRaw, median(speechUs), speechUs.front(),
        median(speechUk), speechUk.front());
    return 0;
}
