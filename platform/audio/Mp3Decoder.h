#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/PcmSource.h"

struct mpg123_handle_struct;

namespace tessary {

// An MP3 recording held in memory, decoded by libmpg123 as the output asks for samples, so a
// long recording costs no more up front than a short one. Gapless: the encoder's delay and
// padding (from the LAME tag) are trimmed.
class Mp3Decoder final : public PcmSource {
public:
    // Null unless the bytes decode to at least one frame of audio.
    static std::unique_ptr<Mp3Decoder> open(std::vector<std::uint8_t> bytes);
    ~Mp3Decoder() override;
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    PcmFormat format() const override { return format_; }
    std::size_t read(std::span<std::int16_t> out) override;
    bool exhausted() const override { return ended_ && pendingPos_ == pending_.size(); }

    // Everything not yet read.
    std::vector<std::int16_t> readAll();
    // Skips what comes before the first sound, up to the lead-in (Audible.h), so that reading
    // starts there; decodes that far ahead to find it. Of a recording with no sound at all, only
    // its last lead-in is left.
    void startAtFirstSound();

private:
    struct HandleDeleter {
        void operator()(mpg123_handle_struct* handle) const;
    };
    using Handle = std::unique_ptr<mpg123_handle_struct, HandleDeleter>;

    Mp3Decoder(Handle handle, PcmFormat format, std::vector<std::int16_t> first);
    // Decodes into out (whole frames); returns the samples written and marks the end.
    std::size_t decodeInto(std::span<std::int16_t> out);

    Handle handle_;
    PcmFormat format_;
    std::vector<std::int16_t> pending_;  // decoded while checking the bytes, not yet read
    std::size_t pendingPos_ = 0;
    bool ended_ = false;
};

}  // namespace tessary
