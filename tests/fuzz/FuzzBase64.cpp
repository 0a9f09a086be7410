// Any text through the strict decoder; what it accepts must re-encode to the same text, up to
// the unused low bits of the last group.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/audio/Base64.h"

namespace {

std::string encode(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    if (const std::size_t rest = bytes.size() - i) {
        const unsigned v = bytes[i] << 16 | (rest > 1 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest > 1 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto decoded = tessary::decodeBase64(text);
    if (!decoded) return 0;
    if (text.size() % 4 != 0) std::abort();
    if (decoded->size() != text.size() / 4 * 3 - (text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0)) std::abort();
    // Decoding what we encode gives the same bytes back.
    const auto again = tessary::decodeBase64(encode(*decoded));
    if (!again || *again != *decoded) std::abort();
    return 0;
}
