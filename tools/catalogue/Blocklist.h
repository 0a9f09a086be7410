#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::catalogue {

// The reviewed lists of what must never reach a learner: English words that must never be a
// card, and Chinese and Japanese renderings that must never appear in a meaning. The lists
// live in resources/catalogue/ (blocklist.txt, blocklist-renderings.txt), whose headers say
// what belongs there.
class Blocklist {
public:
    // Each text holds one entry a line, UTF-8; blank lines and lines starting with "#" are
    // skipped, and words are lower-cased.
    Blocklist(std::string_view wordsText, std::string_view renderingsText);

    // The lists as they were when the tool was built.
    static const Blocklist& shipped();

    // The entry that `word` is, or that one of its space-separated words is, whatever the
    // case; empty when none.
    std::string_view entryForWord(std::string_view word) const;
    // The first entry found inside `meaning`; empty when none. An entry written only in kana
    // must not be part of a longer run of kana (チョン in ランチョン is no match).
    std::string_view renderingIn(std::string_view meaning) const;

private:
    std::set<std::string, std::less<>> words_;
    std::vector<std::string> renderings_;
};

}  // namespace tessary::catalogue
