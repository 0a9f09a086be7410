#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tessary {

// Strict base64 (RFC 4648 alphabet, '+' and '/'), as recordings arrive in the catalogue.
// Any character outside the alphabet fails, line breaks and spaces included; '=' may only close
// the text (at most two of them), and the length must be a multiple of four. Unused low bits of
// the last group are ignored. An empty text decodes to no bytes.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

// The number of bytes decodeBase64 gives for the text, or nullopt when it would fail; checks
// the text without decoding it.
std::optional<std::size_t> decodedBase64Size(std::string_view text);

}  // namespace tessary
