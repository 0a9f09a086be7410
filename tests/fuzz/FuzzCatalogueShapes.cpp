// Catalogues of the shapes a hostile server sends, built large from a short input: a great
// many tiny entries, nesting thousands deep, strings of megabytes (with escapes, or never
// closed). Read whole and streamed in pieces, they must read the same and never crash; a
// document that is not a catalogue gives no words.
//
// The first byte picks the shape; the next ones its size and the fragments it repeats.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/CatalogueParser.h"
#include "core/CatalogueStream.h"
#include "core/TextSource.h"

using namespace tessary;

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::size_t number(std::size_t most) { return ((std::size_t{byte()} << 16) | (byte() << 8) | byte()) % (most + 1); }
    std::string_view rest() {
        return {reinterpret_cast<const char*>(data + std::min(at, size)), size - std::min(at, size)};
    }
};

// The text the input ends with, or `fallback` when it has none.
std::string fragment(Input& in, std::string_view fallback) {
    const std::string_view rest = in.rest();
    return rest.empty() ? std::string(fallback) : std::string(rest.substr(0, 64));
}

std::string tinyEntries(Input& in) {
    static constexpr std::string_view kEntries[] = {
        R"({"id":"e","word":"endless"})",     R"({"id":"e"})", R"({})", R"({"word":""})",
        R"({"id":"","word":"x","type":"n"})",
    };
    const std::size_t count = in.number(50000);
    const std::string_view entry = kEntries[in.byte() % std::size(kEntries)];
    const std::uint8_t ending = in.byte();
    std::string doc = "[";
    doc.reserve(count * (entry.size() + 1) + 2);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) doc += ',';
        doc += entry;
    }
    if (ending % 3 == 0)
        doc += "]";
    else if (ending % 3 == 1)
        doc += "," + fragment(in, "{\"id\":");  // cut short
    return doc;
}

std::string deepNesting(Input& in) {
    const std::size_t depth = in.number(50000);
    const std::uint8_t where = in.byte();
    const std::string open = where & 1 ? "{\"a\":" : "[";
    const std::string close = where & 1 ? "}" : "]";
    std::string inner;
    inner.reserve(depth * (open.size() + close.size()) + 8);
    for (std::size_t i = 0; i < depth; ++i) inner += open;
    inner += where & 4 ? fragment(in, "1") : "1";
    if (!(where & 8))  // else left open
        for (std::size_t i = 0; i < depth; ++i) inner += close;
    // At the root, or as the value of a field of an entry.
    if (where & 2) return "[{\"id\":\"deep\",\"word\":\"deep\",\"english_mean\":" + inner + "}]";
    return "[" + inner + "]";
}

std::string hugeString(Input& in) {
    static constexpr std::string_view kFields[] = {"word", "english_mean", "uk_voice_b64", "id", "eg"};
    const std::size_t length = in.number(1 << 21);
    const std::string_view field = kFields[in.byte() % std::size(kFields)];
    const std::uint8_t how = in.byte();
    std::string piece = fragment(in, "abcdefgh");
    piece.erase(std::remove(piece.begin(), piece.end(), '"'), piece.end());
    std::replace(piece.begin(), piece.end(), '\\', '/');
    if (how & 1) piece += "\\u00e9\\\"";
    if (piece.empty()) piece = "a";
    std::string text;
    text.reserve(length + piece.size());
    while (text.size() < length) text += piece;
    std::string doc = "[{\"id\":\"big\",\"word\":\"big\",\"" + std::string(field) + "\":\"" + text;
    if (!(how & 2)) doc += "\"}";  // else the string never ends
    if (how & 4) doc += ",{\"id\":\"after\",\"word\":\"after\"}";
    return doc + "]";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    const std::uint8_t shape = in.byte();
    const std::string doc = shape % 3 == 0 ? tinyEntries(in) : shape % 3 == 1 ? deepNesting(in) : hugeString(in);

    const CatalogueReading whole = readCatalogue(std::make_shared<StringTextSource>(doc));
    if (whole.outcome != CatalogueReading::Outcome::catalogue && !whole.words.empty()) std::abort();

    // Streamed in pieces of one size, from a byte to 64 KiB, as a download arrives (never more
    // than a few thousand of them, so that each run stays short).
    const std::size_t piece = std::max(std::size_t{1} << (shape >> 4), doc.size() / 4096);
    CatalogueStream stream(shape & 8 ? doc.size() : 0);
    for (std::size_t at = 0; at < doc.size(); at += piece) stream.feed(std::string_view(doc).substr(at, piece));
    const CatalogueReading streamed = stream.finish(std::make_shared<StringTextSource>(doc));
    if (streamed.outcome != whole.outcome || streamed.problem != whole.problem ||
        streamed.words.size() != whole.words.size())
        std::abort();
    for (std::size_t i = 0; i < whole.words.size(); ++i)
        if (!(streamed.words[i] == whole.words[i])) std::abort();
    return 0;
}
