#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Word.h"

namespace tessary::catalogue {

struct FieldChange {
    std::string_view key;  // catalogue key
    OptionalText before;
    OptionalText after;
};

struct WordChange {
    Word before;
    Word after;
    std::vector<FieldChange> fields;
};

struct CatalogueDiff {
    std::vector<Word> added;
    std::vector<Word> removed;
    std::vector<WordChange> changed;
    std::size_t unchanged = 0;
};

// Words are paired by id first, then, among those left, by word; a word without a partner is
// added or removed. Field changes are listed in record order.
CatalogueDiff diffCatalogues(const std::vector<Word>& before, const std::vector<Word>& after);

// Recordings are summarised by size, not printed.
std::string formatDiff(const CatalogueDiff& diff);

}  // namespace tessary::catalogue
