/*
 * Measures a catalogue and formats the figures as text. catalogueStats parses the JSON into words
 * under a timer, then counts the filled fields and adds up the recordings; formatStats only prints
 * what was gathered. Text that does not parse, or that wordsFromCatalogue rejects, yields nullopt
 * instead of zero figures.
 */
#include "tools/catalogue/Stats.h"

#include <chrono>
#include <cstdio>

#include <simdjson.h>

#include "platform/audio/Base64.h"
#include "core/CatalogueParser.h"
#include "core/Word.h"

namespace tessary::catalogue {

using namespace simdjson;

std::optional<CatalogueStats> catalogueStats(std::string_view text) {
    // simdjson reads past the end of its input and needs this padded copy. It is made before the
    // clock starts, so the time covers parsing and building the words but not the copy.
    const padded_string padded(text);
    const auto start = std::chrono::steady_clock::now();
    dom::parser parser;
    dom::element root;
    std::optional<std::vector<Word>> words;
    if (parser.parse(padded).get(root) == SUCCESS) words = wordsFromCatalogue(root);
    const auto end = std::chrono::steady_clock::now();
    if (!words) return std::nullopt;

    CatalogueStats stats;
    stats.words = words->size();
    stats.fileBytes = text.size();
    stats.parseMilliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    for (const WordField& field : kWordFields) {
        // An empty string counts as not present, the same as a missing field.
        FieldShare share{field.catalogueKey, 0};
        for (const Word& word : *words)
            if (const TextView value = word.text(field.field); value && !value->empty()) ++share.present;
        stats.fields.push_back(share);
    }
    for (const Word& word : *words) {
        for (const TextView recording : {word.suk(), word.sus()}) {
            if (!recording || recording->empty()) continue;
            ++stats.recordings;
            stats.recordingText += recording->size();
            // A recording that does not decode still counts in recordings and recordingText, but
            // adds nothing to recordingBytes.
            if (const auto bytes = decodeBase64(*recording)) stats.recordingBytes += bytes->size();
        }
    }
    return stats;
}

std::string formatStats(const std::string& file, const CatalogueStats& stats) {
    char line[256];
    std::string out = file + "\n";
    std::snprintf(line, sizeof line, "  words: %zu\n  file: %.2f MB (%zu bytes)\n  parse: %.2f ms\n", stats.words,
                  static_cast<double>(stats.fileBytes) / 1e6, stats.fileBytes, stats.parseMilliseconds);
    out += line;
    out += "  fields present (text, not empty):\n";
    for (const FieldShare& share : stats.fields) {
        // Guards against division by zero for an empty catalogue; 3 of 4 words print as 75.00%.
        const double percent =
            stats.words ? 100.0 * static_cast<double>(share.present) / static_cast<double>(stats.words) : 0.0;
        std::snprintf(line, sizeof line, "    %-16s %7zu  %6.2f%%\n", std::string(share.key).c_str(), share.present,
                      percent);
        out += line;
    }
    std::snprintf(line, sizeof line, "  recordings: %zu, %.2f MB of MP3 (%.2f MB as base64)\n", stats.recordings,
                  static_cast<double>(stats.recordingBytes) / 1e6, static_cast<double>(stats.recordingText) / 1e6);
    out += line;
    return out;
}

}  // namespace tessary::catalogue
