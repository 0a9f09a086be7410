#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::catalogue {

// The reviewed phonetic spellings of words that espeak-ng and the CMU Pronouncing Dictionary
// both get wrong (loanwords mostly): resources/catalogue/pronunciation-exceptions.tsv, whose
// header says what belongs there.
struct PronunciationException {
    std::string uk, us;  // "/…/", or empty where the sources are right
};

class PronunciationExceptions {
public:
    // One "word<TAB>/UK/<TAB>/US/" line an entry, UTF-8, "-" for an accent the sources get
    // right; blank lines and lines starting with "#" are skipped. Lines of another shape are
    // left out and listed in malformedLines().
    explicit PronunciationExceptions(std::string_view text);

    // The table as it was when the tool was built (compiled in, as the blocklists are).
    static const PronunciationExceptions& shipped();

    // The entry for `word`, whatever its case; nullptr when there is none.
    const PronunciationException* find(std::string_view word) const;

    const std::map<std::string, PronunciationException, std::less<>>& entries() const { return entries_; }
    // 1-based numbers of the lines that are no entry.
    const std::vector<std::size_t>& malformedLines() const { return malformed_; }

private:
    std::map<std::string, PronunciationException, std::less<>> entries_;
    std::vector<std::size_t> malformed_;
};

}  // namespace tessary::catalogue
