#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tessary {

struct MeaningLanguage {
    std::string_view code;
    std::string_view title;
};

// The meaning languages in the order the picker lists them.
inline constexpr std::array<MeaningLanguage, 5> kMeaningLanguages{{
    {"US", "🇺🇸 English"},
    {"VN", "🇻🇳 Vietnamese"},
    {"JP", "🇯🇵 Japanese"},
    {"KR", "🇰🇷 Korean"},
    {"CN", "🇨🇳 Chinese"},
}};

// The title for a code; any code but the four others, "US" included, reads "🇺🇸 English".
constexpr std::string_view languageTitle(std::string_view code) {
    for (const auto& l : kMeaningLanguages)
        if (l.code == code) return l.title;
    return kMeaningLanguages[0].title;
}

}  // namespace tessary
