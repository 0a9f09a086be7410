#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/PcmSource.h"

namespace tessary::testing {

struct WelcomeRecording {
    std::string name;                // "hello-uk.mp3"
    std::string base64;              // as embedded in the welcome word
    std::vector<std::uint8_t> file;  // resources/welcome/<name>
    PcmFormat format;                // as listed in resources/welcome/lengths
    std::size_t frames = 0;
};

// The UK recording, then the US one.
std::vector<WelcomeRecording> welcomeRecordings();

std::string encodeBase64(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> randomBytes(std::size_t count, unsigned seed);

// A big text cheaply: `times` copies of 3000 random bytes, as base64, and the bytes themselves.
struct HugeBase64 {
    std::string text;
    std::vector<std::uint8_t> bytes;
};
HugeBase64 hugeBase64(std::size_t times, unsigned seed);

// The samples from the lead-in before the first at or above the audible level (Audible.h) on:
// what the player plays of a recording.
std::vector<std::int16_t> fromFirstSound(const std::vector<std::int16_t>& samples, PcmFormat format);

// The MP3 under tests/fixtures: 350 ms of quiet (the last 50 of it faint noise), then a tone.
std::vector<std::uint8_t> quietStartRecording();

// Root mean square of the samples, 0 for none.
double rms(const std::vector<std::int16_t>& samples);

}  // namespace tessary::testing
