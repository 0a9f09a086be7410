#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <simdjson.h>

namespace tessary {

// Text that words point into instead of copying from it: a mapped file, or a string held in
// memory. Readable for simdjson::SIMDJSON_PADDING bytes past its end, so it can be parsed in
// place. Shared by every word that points into it; it lives as long as the last of them.
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual std::string_view text() const = 0;
};

// A text held in memory.
class StringTextSource final : public TextSource {
public:
    explicit StringTextSource(std::string_view text) : text_(text) {}
    std::string_view text() const override { return {text_.data(), text_.size()}; }

private:
    simdjson::padded_string text_;
};

}  // namespace tessary
