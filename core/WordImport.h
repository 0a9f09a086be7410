#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/DelimitedText.h"
#include "core/Word.h"
#include "core/WordSearch.h"

namespace tessary {

// The id of a word the learner brought that the catalogue lacks: "own:" and its spelling
// lower-cased, so the same word brought twice is one record, apart from any catalogue id.
std::string ownWordId(std::string_view name);
inline constexpr std::string_view kOwnWordIdPrefix = "own:";

// A line of the file that gives no word to add, and why.
struct ImportRejection {
    std::size_t line = 0;
    std::string word;    // as written, possibly empty
    std::string reason;  // "no word", "not in the catalogue and no meaning given", ...
};

// What an import would add, before the store is touched.
struct ImportPlan {
    std::vector<Word> words;          // in file order, each spelling once
    std::vector<bool> fromCatalogue;  // per word: matched in the catalogue (else the learner's own)
    std::vector<ImportRejection> rejected;
};

// Limits on what one line may bring: longer texts are rejected, not cut.
inline constexpr std::size_t kMaxImportWordBytes = 200;
inline constexpr std::size_t kMaxImportTextBytes = 4000;

// Matches each row's word to the catalogue, ignoring case and surrounding blanks: a match is
// added as the catalogue has it; a word the catalogue lacks is kept as the learner's own with
// the texts given (it needs a meaning). The first row is a header when one of its fields names
// the word column ("word", "front", "term"), or the table has Anki's "#columns:" line instead;
// a header names the columns by the names export writes, by language ("English", "vi", ...)
// or "meaning" (the meaning language `language`). Without a header the first column is the
// word and the second its meaning in `language`.
ImportPlan planImport(const DelimitedTable& table, std::span<const Word> catalogue, const WordSearchIndex& index,
                      std::string_view language);

}  // namespace tessary
