/*
 * Parses a table of words with a British and an American spelling, one tab-separated line each,
 * and answers lookups from it. The constructor does all the reading: a well-formed line becomes an
 * entry, while the number of a bad one goes into malformed_ and reading goes on. Keys are
 * lowercased both when stored and when looked up, so the two must keep using the same function.
 */
#include "tools/catalogue/PronunciationExceptions.h"

#include "tools/catalogue/PronunciationExceptionsText.h"

namespace tessary::catalogue {

namespace {

std::string lowercased(std::string_view text) {
    std::string out(text);
    // Only A to Z change; the bytes of other UTF-8 letters pass through.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool isPhonetic(std::string_view text) {
    return text.size() > 2 && text.front() == '/' && text.back() == '/';
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        // Empty fields are kept, so a line with two tabs always gives three parts.
        out.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
        if (tab == std::string_view::npos) return out;
        at = tab + 1;
    }
}

}  // namespace

PronunciationExceptions::PronunciationExceptions(std::string_view text) {
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counts from 1 and includes blank and comment lines, so it matches the line's place in
        // the text.
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> parts = fields(line);
        const auto accent = [](std::string_view field) { return field == "-" ? std::string() : std::string(field); };
        // The emplace comes last, so it runs only for a line that passed the other tests. It fails
        // for a word already stored, which keeps its first entry while the repeat is reported.
        if (parts.size() != 3 || parts[0].empty() || (parts[1] == "-" && parts[2] == "-") ||
            !(parts[1] == "-" || isPhonetic(parts[1])) || !(parts[2] == "-" || isPhonetic(parts[2])) ||
            !entries_.emplace(lowercased(parts[0]), PronunciationException{accent(parts[1]), accent(parts[2])}).second)
            malformed_.push_back(number);
    }
}

const PronunciationExceptions& PronunciationExceptions::shipped() {
    // Built on the first call, then shared by later ones.
    static const PronunciationExceptions table(pronunciationExceptionsText());
    return table;
}

const PronunciationException* PronunciationExceptions::find(std::string_view word) const {
    const auto found = entries_.find(lowercased(word));
    return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace tessary::catalogue
