/*
 * Supplies the audio tests with inputs and with reference results to hold the decoder and speech
 * code against. Recordings come from disk, under TESSARY_WELCOME_DIR and TESSARY_FIXTURES_DIR,
 * while the bulk data is generated from a seed so that a failure can be repeated. Nothing is kept
 * between calls, so the helpers can be used in any order. A recording that cannot be read throws
 * instead of passing as empty data.
 */
#include "tests/audio/AudioTestData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

#include "core/WelcomeWord.h"
#include "platform/audio/Audible.h"

namespace tessary::testing {

namespace {

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<WelcomeRecording> welcomeRecordings() {
    const std::string dir = TESSARY_WELCOME_DIR;
    const Word word = welcomeWord();
    std::vector<WelcomeRecording> recordings{
        {"hello-uk.mp3", std::string(word.suk().value_or("")), readFile(dir + "/hello-uk.mp3"), {}, 0},
        {"hello-us.mp3", std::string(word.sus().value_or("")), readFile(dir + "/hello-us.mp3"), {}, 0},
    };
    // If lengths cannot be opened the loop sees no lines and frames stays 0, which the decoder
    // test checks for before using it.
    std::ifstream lengths(dir + "/lengths");
    std::string line;
    while (std::getline(lengths, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        PcmFormat format;
        std::size_t frames = 0;
        // Fields are separated by whitespace: name, sample rate, channels, frames. A name that
        // matches neither recording is ignored.
        fields >> name >> format.sampleRate >> format.channels >> frames;
        for (auto& r : recordings) {
            if (r.name == name) {
                r.format = format;
                r.frames = frames;
            }
        }
    }
    return recordings;
}

std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Three bytes make 24 bits, cut into four 6-bit indexes from the top: "foo" is 0x666F6F,
    // giving 25, 38, 61, 47, which is "Zm9v".
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift : {18, 12, 6, 0}) out += alphabet[(v >> shift) & 63];
    }
    // One byte left over fills two characters, the second padded with zero bits: "f" gives 25 and
    // 32, so "Zg==".
    if (bytes.size() - i == 1) {
        const std::uint32_t v = bytes[i] << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += "==";
    } else if (bytes.size() - i == 2) {
        // Two bytes left over fill three characters: "fo" gives 25, 38 and 60, so "Zm8=".
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::vector<std::uint8_t> randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 engine(seed);
    std::vector<std::uint8_t> bytes(count);
    // The standard fixes mt19937's sequence, so a seed gives the same bytes on every platform; the
    // low 8 bits of each draw are kept.
    for (auto& b : bytes) b = static_cast<std::uint8_t>(engine());
    return bytes;
}

HugeBase64 hugeBase64(std::size_t times, unsigned seed) {
    const auto chunk = randomBytes(3000, seed);  // a multiple of 3: its encoding repeats cleanly
    const std::string encoded = encodeBase64(chunk);
    HugeBase64 huge;
    // Each chunk is 3000 bytes or 4000 characters, so 4000 copies reserve 16,000,000 characters
    // and 12,000,000 bytes up front.
    huge.text.reserve(encoded.size() * times);
    huge.bytes.reserve(chunk.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        huge.text += encoded;
        huge.bytes.insert(huge.bytes.end(), chunk.begin(), chunk.end());
    }
    return huge;
}

std::vector<std::int16_t> fromFirstSound(const std::vector<std::int16_t>& samples, PcmFormat format) {
    const auto channels = static_cast<std::size_t>(format.channels);
    // Whole frames are worked out first and then multiplied by the channels, so the lead-in never
    // splits a frame.
    const std::size_t leadIn = static_cast<std::size_t>(format.sampleRate) * kLeadInMs / 1000 * channels;
    std::size_t first = 0;
    while (first < samples.size() && std::abs(static_cast<int>(samples[first])) < kAudibleLevel) ++first;
    // With no audible sample only the last lead-in's worth is kept; the min stops a shorter
    // recording from reaching back past its start.
    if (first == samples.size())
        return {samples.end() - static_cast<std::ptrdiff_t>(std::min(leadIn, first)), samples.end()};
    // The first loud sample may belong to a later channel. Stepping back to its frame, say from
    // index 7 to 6 in stereo, keeps the channels from swapping.
    first -= first % channels;
    // The sizes are unsigned, so a sound that starts within the lead-in must be caught here or the
    // subtraction would wrap.
    const std::size_t from = first > leadIn ? first - leadIn : 0;
    return {samples.begin() + static_cast<std::ptrdiff_t>(from), samples.end()};
}

std::vector<std::uint8_t> quietStartRecording() {
    return readFile(std::string(TESSARY_FIXTURES_DIR) + "/quiet-start.mp3");
}

double rms(const std::vector<std::int16_t>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    // Summed as double, since a few full-scale squares would already overflow an int.
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace tessary::testing
