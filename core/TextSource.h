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

// A recording left where it was found: a span of base64 text inside a shared source, read
// only when it is played or stored.
struct RecordingSpan {
    std::shared_ptr<const TextSource> source;
    std::size_t offset = 0;
    std::size_t length = 0;

    // Empty when the span does not lie inside its source.
    std::string_view text() const {
        if (!source) return {};
        const std::string_view all = source->text();
        if (offset > all.size() || length > all.size() - offset) return {};
        return all.substr(offset, length);
    }
};

}  // namespace tessary
