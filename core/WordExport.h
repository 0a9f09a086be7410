#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Word.h"

namespace tessary {

// A saved word's due date for review ("2027-01-14"), none when it has none. The list is
// exported through this so the review schedule can fill its column.
using DueDateOf = std::function<std::optional<std::string>(const Word&)>;

// The saved words as CSV that Anki's importer reads: UTF-8, its file header ("#separator",
// "#html", "#columns"), then one note a line with every field quoted: word, type, UK and US
// phonetics, the meaning in `language`, example and due date. A line break inside a text
// becomes a blank, so that each note stays on one line.
class WordExport {
public:
    WordExport(std::string_view language, DueDateOf dueDate);

    // The file header; the rows follow it.
    std::string header() const;
    // One note's line, with its line end.
    std::string row(const Word& word) const;
    // The fields a row reads, for a store that reads no more of a word than that: the columns'
    // and the id, which the due date is found by.
    std::span<const Word::Field> fields() const { return read_; }

private:
    Word::Field meaningField_;
    std::string meaningColumn_;
    DueDateOf dueDate_;
    std::array<Word::Field, 6> fields_;
    std::array<Word::Field, 7> read_;
};

}  // namespace tessary
