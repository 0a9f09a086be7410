#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::catalogue {

struct FieldShare {
    std::string_view key;     // catalogue key
    std::size_t present = 0;  // words whose field is text and not empty
};

struct CatalogueStats {
    std::size_t words = 0;
    std::vector<FieldShare> fields;  // all thirteen, in record order
    std::size_t recordings = 0;      // UK and US recordings present
    std::size_t recordingBytes = 0;  // their decoded size (base64 text that does not decode counts 0)
    std::size_t recordingText = 0;   // their base64 size
    std::size_t fileBytes = 0;
    double parseMilliseconds = 0;  // parse and conversion, as the app does them
};

// Nullopt when the app would refuse the text (see check).
std::optional<CatalogueStats> catalogueStats(std::string_view text);

std::string formatStats(const std::string& file, const CatalogueStats& stats);

}  // namespace tessary::catalogue
