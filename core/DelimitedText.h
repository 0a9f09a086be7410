#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// A table read from CSV or TSV text: rows of fields, each with the line it starts on.
struct DelimitedTable {
    struct Row {
        std::size_t line = 0;  // 1-based, in the file
        std::vector<std::string> fields;
    };
    char separator = ',';
    // Column names given by a "#columns:" line (Anki's file header), when there was one.
    std::optional<std::vector<std::string>> columns;
    std::vector<Row> rows;  // blank lines left out
};

struct DelimitedRead {
    std::optional<DelimitedTable> table;
    std::string problem;  // one line for the learner, when there is no table
};

// Reads UTF-8 text, with or without a byte-order mark, as a table. Fields are split by
// `separator`, or, when it is 0, by a tab if the first row holds one and by a comma otherwise.
// Quoting follows RFC 4180 for either separator: a field that starts with a double quote runs
// to the closing quote, may hold separators and line breaks, and writes a quote as two.
// Lines ending in CR LF or LF alike. Leading lines of Anki's file header ("#separator:Tab",
// "#columns:...", "#html:false") are read as such and not as rows.
//
// No table, with the reason, for bytes that are not text (a NUL byte), UTF-16 or other text
// that is not UTF-8, or a quote never closed.
DelimitedRead readDelimited(std::string_view bytes, char separator = 0);

}  // namespace tessary
