/*
 * Turns words into comma-separated lines for import elsewhere, a header and then a line per word.
 * The constructor settles the meaning's field and column title once, and header and row both work
 * from them; the titles written out in header must stay in the order of fields_.
 */
#include "core/WordExport.h"

#include "core/Languages.h"

namespace tessary {

namespace {

// The English name of a meaning language: "🇯🇵 Japanese" gives "Japanese".
std::string_view languageName(std::string_view code) {
    std::string_view title = languageTitle(code);
    const auto blank = title.find(' ');
    return blank == std::string_view::npos ? title : title.substr(blank + 1);
}

// Works character by character: say "hi" comes out as "say ""hi""", and a CR LF pair leaves two
// blanks.
void appendQuoted(std::string& line, std::string_view text) {
    line += '"';
    for (const char c : text) {
        if (c == '"')
            line += "\"\"";
        else if (c == '\n' || c == '\r')
            line += ' ';
        else
            line += c;
    }
    line += '"';
}

}  // namespace

// meaningField_ is declared ahead of the two arrays that copy it and must stay there, since
// members are initialised in the order of declaration.
WordExport::WordExport(std::string_view language, DueDateOf dueDate)
    : meaningField_(Word::meaningField(language)),
      meaningColumn_("Meaning (" + std::string(languageName(language)) + ")"),
      dueDate_(std::move(dueDate)),
      fields_{Word::Field::name, Word::Field::type, Word::Field::puk, Word::Field::pus, meaningField_, Word::Field::eg},
      read_{Word::Field::id,  Word::Field::name, Word::Field::type, Word::Field::puk,
            Word::Field::pus, meaningField_,     Word::Field::eg} {}

std::string WordExport::header() const {
    return "#separator:Comma\n#html:false\n#columns:Word,Type,UK phonetic,US phonetic," + meaningColumn_ +
           ",Example,Due\n";
}

std::string WordExport::row(const Word& word) const {
    std::string line;
    for (const Word::Field field : fields_) {
        appendQuoted(line, word.text(field).value_or(""));
        line += ',';
    }
    // Written as an empty pair of quotes when there is no date, so that a row still has its seven
    // fields.
    appendQuoted(line, dueDate_ ? dueDate_(word).value_or("") : "");
    line += '\n';
    return line;
}

}  // namespace tessary
