#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::catalogue {

// What the app would do with a catalogue: show every word, refuse the whole file, or show its
// words with something missing or odd. The values are the tool's exit statuses.
enum class Verdict { Clean = 0, Refused = 1, Problems = 2 };

struct Problem {
    long index = -1;      // element of the root array; -1 for the file or its root
    std::string key;      // the element's id, else its word, else empty
    std::string kind;     // stable name, e.g. "phonetic-form"
    std::string field;    // catalogue key concerned, or empty
    std::string message;  // for people
};

struct CheckReport {
    Verdict verdict = Verdict::Clean;
    std::size_t words = 0;  // words the app would show (0 when refused)
    std::vector<Problem> problems;
    // Per meaning language ("english_mean", ...): words whose meaning is there and not blank.
    std::array<std::size_t, 5> meaningsPresent{};
};

// The meaning keys in the order of CheckReport::meaningsPresent.
inline constexpr std::array<std::string_view, 5> kMeaningKeys = {"english_mean", "vietnamese_mean", "japanese_mean",
                                                                 "korean_mean", "chinese_mean"};

// Reads `text` as the app does (its parser, its shape rule, its base64 and MP3 decoder) and
// lists everything it would refuse or show oddly.
CheckReport checkCatalogue(std::string_view text);

std::string formatCheckText(const std::string& file, const CheckReport& report);
std::string formatCheckJson(const std::string& file, const CheckReport& report);

}  // namespace tessary::catalogue
