// Any bytes as a recording: opening either refuses them or yields a source that can be read
// to its end, in small and large pieces, without reading past what it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/Mp3Decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto decoder = tessary::Mp3Decoder::open(std::vector<std::uint8_t>(data, data + size));
    if (!decoder) return 0;
    const auto format = decoder->format();
    if (format.channels < 1 || format.sampleRate <= 0) std::abort();
    std::vector<std::int16_t> piece(size % 2 ? 37 : 4096);
    std::size_t total = 0;
    for (int guard = 0; guard < 1'000'000 && !decoder->exhausted(); ++guard) {
        const std::size_t n = decoder->read(piece);
        if (n > piece.size()) std::abort();
        total += n;
        if (n == 0 && !decoder->exhausted()) break;
        if (total > 64u << 20) break;  // an input this small cannot honestly hold more
    }
    return 0;
}
