#include "platform/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/audio/Audible.h"

namespace tessary {

namespace {

void initLibrary() {
    // A no-op in current libmpg123, required by older ones; must not race.
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

void Mp3Decoder::HandleDeleter::operator()(mpg123_handle_struct* handle) const {
    mpg123_delete(handle);
}

std::unique_ptr<Mp3Decoder> Mp3Decoder::open(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    initLibrary();

    int error = MPG123_OK;
    Handle handle(mpg123_new(nullptr, &error));
    if (!handle) return nullptr;
    mpg123_handle* h = handle.get();
    // Failures are the caller's to handle, never printed.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Keep the recording's own rate and channels; always 16-bit samples.
    mpg123_format_none(h);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open_feed(h) != MPG123_OK) return nullptr;
    // libmpg123 keeps its own copy; ours goes when this function returns.
    if (mpg123_feed(h, bytes.data(), bytes.size()) != MPG123_OK) return nullptr;
    bytes = {};

    // Playable means: a format was found and at least one frame decoded.
    std::vector<std::int16_t> first(4608);
    PcmFormat format;
    for (;;) {
        std::size_t done = 0;
        const int result =
            mpg123_read(h, reinterpret_cast<unsigned char*>(first.data()), first.size() * sizeof(std::int16_t), &done);
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK) return nullptr;
            if (encoding != MPG123_ENC_SIGNED_16 || rate <= 0 || channels < 1 || channels > 2) return nullptr;
            format = PcmFormat{static_cast<int>(rate), channels};
            continue;
        }
        if (result != MPG123_OK || format.sampleRate == 0) return nullptr;
        if (done == 0) continue;  // the encoder's delay, trimmed
        first.resize(done / sizeof(std::int16_t));
        break;
    }
    return std::unique_ptr<Mp3Decoder>(new Mp3Decoder(std::move(handle), format, std::move(first)));
}

Mp3Decoder::Mp3Decoder(Handle handle, PcmFormat format, std::vector<std::int16_t> first)
    : handle_(std::move(handle)), format_(format), pending_(std::move(first)) {}

Mp3Decoder::~Mp3Decoder() = default;

std::size_t Mp3Decoder::read(std::span<std::int16_t> out) {
    const std::size_t frameSamples = static_cast<std::size_t>(format_.channels);
    out = out.first(out.size() - out.size() % frameSamples);

    std::size_t written = 0;
    if (pendingPos_ < pending_.size()) {
        const std::size_t n = std::min(out.size(), pending_.size() - pendingPos_);
        std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(pendingPos_), n, out.begin());
        pendingPos_ += n;
        written = n;
        if (pendingPos_ == pending_.size()) {
            pending_ = {};
            pendingPos_ = 0;
        }
    }
    while (written < out.size() && !ended_) written += decodeInto(out.subspan(written));
    return written;
}

std::size_t Mp3Decoder::decodeInto(std::span<std::int16_t> out) {
    std::size_t done = 0;
    const int result = mpg123_read(handle_.get(), reinterpret_cast<unsigned char*>(out.data()),
                                   out.size() * sizeof(std::int16_t), &done);
    // Everything was fed at once, so needing more input is the end; a damaged stream ends too,
    // after the frames that did decode.
    if (result != MPG123_OK) ended_ = true;
    return done / sizeof(std::int16_t);
}

void Mp3Decoder::startAtFirstSound() {
    const auto channels = static_cast<std::size_t>(format_.channels);
    const std::size_t leadIn = static_cast<std::size_t>(format_.sampleRate) * kLeadInMs / 1000 * channels;
    const auto loud = [](std::int16_t s) { return std::abs(static_cast<int>(s)) >= kAudibleLevel; };
    std::vector<std::int16_t> ahead(pending_.begin() + static_cast<std::ptrdiff_t>(pendingPos_), pending_.end());
    std::vector<std::int16_t> chunk(4608);
    for (;;) {
        const auto first = std::find_if(ahead.begin(), ahead.end(), loud);
        if (first != ahead.end()) {
            // From the lead-in before the first sound, on a frame's start.
            std::size_t from = static_cast<std::size_t>(first - ahead.begin());
            from -= from % channels;
            const std::size_t skip = from > leadIn ? from - leadIn : 0;
            pending_.assign(ahead.begin() + static_cast<std::ptrdiff_t>(skip), ahead.end());
            pendingPos_ = 0;
            return;
        }
        if (ended_) break;
        // Only the last lead-in's worth of quiet can still be needed.
        if (ahead.size() > leadIn) {
            const std::size_t cut = (ahead.size() - leadIn) / channels * channels;
            ahead.erase(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(cut));
        }
        const std::size_t n = decodeInto(chunk);
        ahead.insert(ahead.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // No sound at all: only the last lead-in of quiet is left.
    pending_ = std::move(ahead);
    pendingPos_ = 0;
}

std::vector<std::int16_t> Mp3Decoder::readAll() {
    std::vector<std::int16_t> all;
    std::vector<std::int16_t> chunk(16384);
    while (!exhausted()) {
        const std::size_t n = read(chunk);
        all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return all;
}

}  // namespace tessary
