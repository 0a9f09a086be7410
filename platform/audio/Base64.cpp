/*
 * Turns base64 text into bytes through a 256-entry table built at compile time, or works out only
 * how many bytes there would be. Both functions strip the padding the same way and refuse the same
 * characters, so a size is given exactly when decoding would succeed; their checks must change
 * together.
 */
#include "platform/audio/Base64.h"

#include <array>

namespace tessary {

namespace {

// Alphabet values end at 63, so only this one has either of its top two bits set; the 0xC0 test on
// a whole group relies on that.
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> makeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = kInvalid;
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr auto kTable = makeTable();

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;

    // Counting up to three is enough to see that there are too many: "A===" is refused here, which
    // also rules out a single leftover character below.
    std::size_t padding = 0;
    while (padding < text.size() && padding < 3 && text[text.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) return std::nullopt;
    const std::string_view body = text.substr(0, text.size() - padding);

    const std::size_t whole = body.size() / 4;
    const std::size_t rest = body.size() % 4;  // 0, 2 or 3: the length check left no other
    std::vector<std::uint8_t> out(whole * 3 + (rest == 0 ? 0 : rest - 1));
    const auto* in = reinterpret_cast<const unsigned char*>(body.data());
    std::uint8_t* dst = out.data();
    for (std::size_t g = 0; g < whole; ++g, in += 4, dst += 3) {
        const std::uint8_t a = kTable[in[0]], b = kTable[in[1]], c = kTable[in[2]], d = kTable[in[3]];
        if ((a | b | c | d) & 0xC0) return std::nullopt;  // outside the alphabet, '=' included
        // Four 6-bit values make 24 bits: "TWFu" is 19, 22, 5, 46, packed to 0x4D616E, the bytes
        // of "Man".
        const std::uint32_t bits = (std::uint32_t{a} << 18) | (std::uint32_t{b} << 12) | (std::uint32_t{c} << 6) | d;
        dst[0] = static_cast<std::uint8_t>(bits >> 16);
        dst[1] = static_cast<std::uint8_t>(bits >> 8);
        dst[2] = static_cast<std::uint8_t>(bits);
    }
    if (rest > 0) {
        std::uint32_t bits = 0;
        for (std::size_t k = 0; k < rest; ++k) {
            const std::uint8_t value = kTable[in[k]];
            if (value == kInvalid) return std::nullopt;
            bits = (bits << 6) | value;
        }
        if (rest == 2) {
            // Two characters hold 12 bits, of which the low 4 are dropped: "TQ==" is 19, 16,
            // packed to 0x4D0, and gives 0x4D.
            dst[0] = static_cast<std::uint8_t>(bits >> 4);
        } else {
            // Three characters hold 18 bits: two bytes, and 2 low bits dropped.
            dst[0] = static_cast<std::uint8_t>(bits >> 10);
            dst[1] = static_cast<std::uint8_t>(bits >> 2);
        }
    }
    return out;
}

std::optional<std::size_t> decodedBase64Size(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < text.size() && padding < 3 && text[text.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) return std::nullopt;
    const std::string_view body = text.substr(0, text.size() - padding);
    for (unsigned char c : body)
        if (kTable[c] == kInvalid) return std::nullopt;
    return body.size() / 4 * 3 + (body.size() % 4 == 0 ? 0 : body.size() % 4 - 1);
}

}  // namespace tessary
