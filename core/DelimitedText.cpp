/*
 * Reads delimited text into rows of fields, refusing unreadable bytes before any parsing starts.
 * Because the text is then known to be valid UTF-8, the parser can compare single bytes: no part
 * of a multi-byte character equals an ASCII quote, separator or line break. Leading "#" lines come
 * next, since they may name the separator that the rows need. One pass then builds fields and
 * rows, and the column names are split last by a nested call to the same reader.
 */
#include "core/DelimitedText.h"

#include <algorithm>

namespace tessary {

namespace {

// The 1-based line of the first byte that is not part of valid UTF-8, or none.
std::optional<std::size_t> firstBadUtf8Line(std::string_view text) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') ++line;
        std::size_t length;
        // The smallest code point that needs this length: C0 80 decodes to 0, below 0x80, and so
        // is over-long.
        unsigned min;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            min = 0x10000;
        } else {
            return line;
        }
        // A character cut off by the end of the text is bad, and the loop below must not read past
        // it.
        if (i + length > text.size()) return line;
        // Keeps the lead byte's own bits: for length 3 the mask is 0x0F, so E2 gives 2.
        unsigned code = c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return line;
            code = (code << 6) | (next & 0x3F);
        }
        // Over-long forms, surrogates and code points past Unicode's end.
        if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return line;
        i += length;
    }
    return std::nullopt;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

std::optional<char> separatorNamed(std::string_view name) {
    const std::string lowered = lowerAscii(name);
    if (lowered == "comma" || lowered == ",") return ',';
    if (lowered == "tab" || lowered == "\t") return '\t';
    if (lowered == "semicolon" || lowered == ";") return ';';
    if (lowered == "pipe" || lowered == "|") return '|';
    return std::nullopt;
}

// Leaves out the line break and a CR before it, so a caller moving on has to step over both
// itself.
std::string_view lineAt(std::string_view text, std::size_t at) {
    const auto end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

DelimitedRead readDelimited(std::string_view text, char separator) {
    DelimitedRead read;
    // Tested before the NUL check, because UTF-16 usually holds NUL bytes and would get the vaguer
    // message.
    if (startsWith(text, "\xFF\xFE") || startsWith(text, "\xFE\xFF")) {
        read.problem = "The file is UTF-16 text; save it as UTF-8.";
        return read;
    }
    if (text.find('\0') != std::string_view::npos) {
        read.problem = "The file is not text.";
        return read;
    }
    if (startsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
    if (const auto bad = firstBadUtf8Line(text)) {
        read.problem = "The file is not UTF-8 text (line " + std::to_string(*bad) + ").";
        return read;
    }

    DelimitedTable table;
    std::size_t at = 0;
    std::size_t line = 1;
    // Anki's file header: "#key:value" lines before the first row.
    std::optional<std::string> columnsLine;
    // A "#" line without a colon ends the header and is read as a row; unknown keys are skipped.
    while (at < text.size() && text[at] == '#') {
        const std::string_view header = lineAt(text, at);
        const auto colon = header.find(':');
        if (colon == std::string_view::npos) break;
        const std::string key = lowerAscii(header.substr(1, colon - 1));
        const std::string_view value = header.substr(colon + 1);
        if (key == "separator") {
            // The caller's separator wins over the file's, and the first recognised name wins over
            // later ones.
            if (auto named = separatorNamed(value); named && separator == 0) separator = *named;
        } else if (key == "columns") {
            // Kept unsplit, as a separator line may still follow.
            columnsLine = std::string(value);
        }
        at += header.size();
        if (at < text.size() && text[at] == '\r') ++at;
        if (at < text.size() && text[at] == '\n') ++at;
        ++line;
    }
    if (separator == 0) separator = lineAt(text, at).find('\t') != std::string_view::npos ? '\t' : ',';
    table.separator = separator;

    DelimitedTable::Row row{line, {}};
    std::string field;
    bool quoted = false;        // inside a quoted field
    bool fieldStarted = false;  // the current field has a character, or its opening quote
    std::size_t quoteLine = 0;
    auto endField = [&] {
        row.fields.push_back(std::move(field));
        // A moved-from string has unspecified contents, so it is emptied before reuse.
        field.clear();
        fieldStarted = false;
    };
    // Drops a row whose fields are all empty, so ",," goes the same way as an empty line.
    auto endRow = [&] {
        endField();
        const bool blank =
            std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& f) { return f.empty(); });
        if (!blank) table.rows.push_back(std::move(row));
        row = {line, {}};
    };
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one: "a""b" gives a"b.
                if (at + 1 < text.size() && text[at + 1] == '"') {
                    field += '"';
                    ++at;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; in a"b it is an ordinary character.
        if (c == '"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
        } else if (c == separator) {
            endField();
        } else if (c == '\n') {
            if (!field.empty() && field.back() == '\r') field.pop_back();
            // Counted before endRow, which stamps the next row with the current line.
            ++line;
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted) {
        read.problem = "A quote opened on line " + std::to_string(quoteLine) + " is never closed.";
        return read;
    }
    if (!field.empty() && field.back() == '\r') field.pop_back();
    // The last row may lack a line break; after a final one this adds only a blank row, which is
    // dropped.
    endRow();

    // A blank or unreadable columns line gives an empty list rather than none, so the table still
    // shows that the line was there.
    if (columnsLine) {
        if (auto header = readDelimited(*columnsLine, separator); header.table && !header.table->rows.empty())
            table.columns = std::move(header.table->rows.front().fields);
        else
            table.columns = std::vector<std::string>{};
    }
    read.table = std::move(table);
    return read;
}

}  // namespace tessary
