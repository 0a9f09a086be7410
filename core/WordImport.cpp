/*
 * Works out which rows of a parsed table can become words, without storing anything. It first
 * settles which column feeds which field, from the table's column names, a header row or a fixed
 * two-column layout, then passes once over the rows. A row that isn't blank ends either in the
 * plan's words or in its rejections. Matching, repeats and the ids of new words all rest on
 * WordSearchIndex::key, so they agree on which spellings are the same.
 */
#include "core/WordImport.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "core/TextCase.h"

namespace tessary {

namespace {

constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

// Which column holds what.
struct Columns {
    std::size_t word = 0;
    std::vector<std::pair<Word::Field, std::size_t>> fields;
};

// Expects a lower-cased name. The transparent std::less<> lets a string_view be looked up without
// building a std::string.
std::optional<Word::Field> languageField(std::string_view name) {
    static const std::map<std::string, Word::Field, std::less<>> kNames = {
        {"english", Word::Field::en},    {"en", Word::Field::en}, {"us", Word::Field::en},
        {"vietnamese", Word::Field::vi}, {"vi", Word::Field::vi}, {"vn", Word::Field::vi},
        {"japanese", Word::Field::jp},   {"ja", Word::Field::jp}, {"jp", Word::Field::jp},
        {"korean", Word::Field::kr},     {"ko", Word::Field::kr}, {"kr", Word::Field::kr},
        {"chinese", Word::Field::cn},    {"zh", Word::Field::cn}, {"cn", Word::Field::cn},
    };
    const auto it = kNames.find(name);
    if (it == kNames.end()) return std::nullopt;
    return it->second;
}

// The field a header names: export's names ("Meaning (Japanese)", "UK", "Example"), a
// language, or "meaning" for the meaning language.
std::optional<Word::Field> fieldNamed(const std::string& key, std::string_view language) {
    if (key == "type" || key == "part of speech") return Word::Field::type;
    if (key == "uk" || key == "uk phonetic") return Word::Field::puk;
    if (key == "us phonetic") return Word::Field::pus;
    if (key == "example" || key == "eg") return Word::Field::eg;
    if (key == "meaning" || key == "back" || key == "definition") return Word::meaningField(language);
    constexpr std::string_view meaningOf = "meaning (";
    // For "meaning (japanese)" the opening 9 characters and the closing bracket come off the 18,
    // leaving the 8 of "japanese". A language not listed gives nullopt.
    if (key.starts_with(meaningOf) && key.ends_with(")"))
        return languageField(std::string_view(key).substr(meaningOf.size(), key.size() - meaningOf.size() - 1));
    return languageField(key);
}

bool namesWordColumn(const std::string& key) {
    return key == "word" || key == "words" || key == "front" || key == "term" || key == "expression";
}

// Names go through WordSearchIndex::key first, so " Front " is found as "front". The first word
// column wins; a further one is left out, like a name fieldNamed doesn't know, such as export's
// "Due".
Columns columnsFrom(const std::vector<std::string>& names, std::string_view language) {
    Columns columns;
    columns.word = kNoColumn;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string key = WordSearchIndex::key(names[i]);
        if (columns.word == kNoColumn && namesWordColumn(key)) {
            columns.word = i;
        } else if (auto field = fieldNamed(key, language)) {
            // "US" is the US phonetic beside a "UK" column, the English meaning otherwise.
            if (key == "us" && std::find(names.begin(), names.end(), "UK") != names.end()) field = Word::Field::pus;
            columns.fields.emplace_back(*field, i);
        }
    }
    // Only a table with its own column names can get here without a word column, since a first row
    // counts as a header only when it names one.
    if (columns.word == kNoColumn) columns.word = 0;
    return columns;
}

bool holdsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::string ownWordId(std::string_view name) {
    return std::string(kOwnWordIdPrefix) + WordSearchIndex::key(name);
}

ImportPlan planImport(const DelimitedTable& table, std::span<const Word> catalogue, const WordSearchIndex& index,
                      std::string_view language) {
    ImportPlan plan;
    std::size_t first = 0;
    Columns columns;
    if (table.columns) {
        columns = columnsFrom(*table.columns, language);
    } else if (!table.rows.empty() &&
               std::any_of(table.rows.front().fields.begin(), table.rows.front().fields.end(),
                           [](const std::string& f) { return namesWordColumn(WordSearchIndex::key(f)); })) {
        columns = columnsFrom(table.rows.front().fields, language);
        first = 1;
    } else {
        columns.fields.emplace_back(Word::meaningField(language), 1);
    }

    std::unordered_map<std::string, std::size_t> seen;  // spelling -> the line it came on
    for (std::size_t r = first; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        auto cell = [&](std::size_t column) -> std::string_view {
            // A row may have fewer fields than the columns call for; a missing cell reads as
            // empty.
            return column < row.fields.size() ? trimmedBlanks(row.fields[column]) : std::string_view();
        };
        // A line of blanks is as good as an empty one.
        if (std::all_of(row.fields.begin(), row.fields.end(),
                        [](const std::string& f) { return trimmedBlanks(f).empty(); }))
            continue;
        const std::string_view name = cell(columns.word);
        auto reject = [&](std::string reason) {
            plan.rejected.push_back({row.line, std::string(name), std::move(reason)});
        };
        if (name.empty()) {
            reject("no word");
            continue;
        }
        if (name.size() > kMaxImportWordBytes) {
            reject("the word is longer than " + std::to_string(kMaxImportWordBytes) + " bytes");
            continue;
        }
        if (holdsLineBreak(name)) {
            reject("the word holds a line break");
            continue;
        }
        const std::string key = WordSearchIndex::key(name);
        if (const auto it = seen.find(key); it != seen.end()) {
            reject("repeats line " + std::to_string(it->second));
            continue;
        }
        // The index and the catalogue are passed separately, so a position past the catalogue's
        // end counts as no match rather than being read. On a match the row's other texts are not
        // used.
        if (const auto match = index.exact(name); match && *match < catalogue.size()) {
            seen.emplace(key, row.line);
            // words and fromCatalogue run in parallel, so a push to one needs a push to the other.
            plan.words.push_back(catalogue[*match]);
            plan.fromCatalogue.push_back(true);
            continue;
        }
        WordBuilder own;
        // " Cat " gets the id "own:cat", while the name keeps its case as "Cat".
        own.set(Word::Field::id, ownWordId(name));
        own.set(Word::Field::name, std::string(name));
        bool meaning = false;
        std::optional<std::string> tooLong;
        for (const auto& [field, column] : columns.fields) {
            const std::string_view text = cell(column);
            if (text.empty()) continue;
            // The limit counts bytes, not characters, so fewer Japanese letters fit than English
            // ones. The row is turned down after the loop, whichever column was too long.
            if (text.size() > kMaxImportTextBytes)
                tooLong = "a text is longer than " + std::to_string(kMaxImportTextBytes) + " bytes";
            own.set(field, std::string(text));
            // A text in any of the five languages will do, not just the one for `language`; a
            // type, phonetic or example alone won't.
            meaning = meaning || field == Word::Field::en || field == Word::Field::vi || field == Word::Field::jp ||
                      field == Word::Field::kr || field == Word::Field::cn;
        }
        if (tooLong) {
            reject(*tooLong);
            continue;
        }
        if (!meaning) {
            reject("not in the catalogue, and no meaning given");
            continue;
        }
        seen.emplace(key, row.line);
        plan.words.push_back(own.build());
        plan.fromCatalogue.push_back(false);
    }
    return plan;
}

}  // namespace tessary
