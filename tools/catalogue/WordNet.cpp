/*
 * Loads the WordNet text files and answers questions about lemmas and synsets. load() parses the
 * index files into a map from lemma to its senses, one slot per part of speech, but keeps the data
 * files as raw text. A caller gets byte offsets from lemma() and passes them to synset() with the
 * same part of speech, which parses that one line on demand. The PartOfSpeech value is the index
 * into the arrays here, so their order and the enum's must agree.
 */
#include "tools/catalogue/WordNet.h"

#include <charconv>
#include <sstream>

#include "tools/catalogue/FileText.h"

namespace tessary::catalogue {

namespace {

constexpr std::array<std::string_view, 4> kFileSuffix = {"noun", "verb", "adj", "adv"};

// Runs of spaces count as one, so no part is empty. The parts are views into `line`, which has to
// outlive them.
std::vector<std::string_view> splitSpaces(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        const std::size_t end = line.find(' ', at);
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        if (stop > at) parts.push_back(line.substr(at, stop - at));
        at = stop;
    }
    return parts;
}

// True only if the whole text is a number that fits T: "12x", an empty text and an overflow all
// fail.
template <typename T>
bool number(std::string_view text, T& value, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

std::optional<PartOfSpeech> posFromLetter(std::string_view letter) {
    if (letter == "n") return PartOfSpeech::Noun;
    if (letter == "v") return PartOfSpeech::Verb;
    // WordNet marks satellite adjectives with "s"; they are stored in the same data file as "a".
    if (letter == "a" || letter == "s") return PartOfSpeech::Adjective;
    if (letter == "r") return PartOfSpeech::Adverb;
    return std::nullopt;
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// "definition; \"example one\"; \"example two\"" -> its parts.
void splitGloss(std::string_view gloss, Synset& synset) {
    // Without a quote the position is npos, so substr() takes the whole gloss as the definition
    // and the example loop does not run.
    const std::size_t quote = gloss.find('"');
    std::string_view definition = gloss.substr(0, quote);
    synset.definition = trimmed(definition);
    while (!synset.definition.empty() && (synset.definition.back() == ';' || synset.definition.back() == ' '))
        synset.definition.pop_back();
    std::size_t at = quote;
    while (at != std::string_view::npos && at < gloss.size()) {
        // Quotes are taken in pairs, and one left unclosed ends the list, so its text is not
        // stored.
        const std::size_t close = gloss.find('"', at + 1);
        if (close == std::string_view::npos) break;
        synset.examples.push_back(trimmed(gloss.substr(at + 1, close - at - 1)));
        at = gloss.find('"', close + 1);
    }
}

}  // namespace

std::string_view typeLabel(PartOfSpeech pos) {
    constexpr std::array<std::string_view, 4> labels = {"(n)", "(v)", "(adj)", "(adv)"};
    return labels[static_cast<std::size_t>(pos)];
}

std::optional<WordNet> WordNet::load(const std::string& folder, std::string& error) {
    WordNet wordnet;
    for (PartOfSpeech pos : kPartsOfSpeech) {
        const std::size_t p = static_cast<std::size_t>(pos);
        const auto index = readFileText(folder + "/index." + std::string(kFileSuffix[p]), error);
        if (!index) return std::nullopt;
        auto data = readFileText(folder + "/data." + std::string(kFileSuffix[p]), error);
        if (!data) return std::nullopt;
        wordnet.data_[p] = std::move(*data);
        std::istringstream lines(*index);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] == ' ') continue;  // the licence header
            const auto parts = splitSpaces(line);
            // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
            std::size_t synsets = 0, pointers = 0;
            if (parts.size() < 4 || !number(parts[2], synsets) || !number(parts[3], pointers)) continue;
            // Skips the four fixed fields, the pointer symbols and sense_cnt. With 2 pointers the
            // symbols are fields 4 and 5, sense_cnt is 6 and the tagged count is 4 + 2 + 1 = 7;
            // offsets start at 8.
            const std::size_t tagAt = 4 + pointers + 1;
            LemmaSenses senses;
            if (parts.size() < tagAt + 1 + synsets || !number(parts[tagAt], senses.taggedSenses)) continue;
            for (std::size_t i = 0; i < synsets; ++i) {
                std::uint32_t offset = 0;
                if (number(parts[tagAt + 1 + i], offset)) senses.offsets.push_back(offset);
            }
            // The first sighting of a lemma creates all four slots; those for parts of speech it
            // lacks stay nullopt.
            wordnet.lemmas_[std::string(parts[0])][p] = std::move(senses);
        }
        // The exception lists are optional: without one, isIrregularForm() just knows fewer words.
        // The failed read may leave a message in `error`, which is why it is cleared before a
        // successful return.
        if (const auto exceptions = readFileText(folder + "/" + std::string(kFileSuffix[p]) + ".exc", error)) {
            std::istringstream rows(*exceptions);
            for (std::string row; std::getline(rows, row);) {
                const auto parts = splitSpaces(row);
                if (parts.size() >= 2 && parts[0] != parts[1]) wordnet.irregular_.insert(std::string(parts[0]));
            }
        }
    }
    if (wordnet.lemmas_.empty()) {
        error = folder + ": no WordNet lemmas found";
        return std::nullopt;
    }
    error.clear();
    return wordnet;
}

// The pointer leads into the map, so it is valid only as long as this WordNet is. The word is
// matched exactly, with no change of case or spacing.
const std::array<std::optional<LemmaSenses>, 4>* WordNet::lemma(std::string_view word) const {
    const auto found = lemmas_.find(word);
    return found == lemmas_.end() ? nullptr : &found->second;
}

std::optional<Synset> WordNet::synset(PartOfSpeech pos, std::uint32_t offset) const {
    const std::string& data = data_[static_cast<std::size_t>(pos)];
    // `offset` must be the start of a line in this part of speech's data file; only its range is
    // checked here.
    if (offset >= data.size()) return std::nullopt;
    const std::size_t end = data.find('\n', offset);
    const std::string_view line(data.data() + offset, (end == std::string::npos ? data.size() : end) - offset);
    const std::size_t bar = line.find(" | ");
    if (bar == std::string_view::npos) return std::nullopt;
    Synset synset;
    splitGloss(line.substr(bar + 3), synset);

    // offset lex_filenum ss_type w_cnt (word lex_id)* p_cnt (symbol offset pos source/target)*
    const auto parts = splitSpaces(line.substr(0, bar));
    std::size_t words = 0, pointers = 0;
    // The word count is hexadecimal, unlike the other counts: "0a" is 10 words, putting the
    // pointer count at field 4 + 2 * 10 = 24. If the counts cannot be read, the definition and
    // examples are still returned.
    if (parts.size() < 4 || !number(parts[3], words, 16)) return synset;
    const std::size_t pointerCountAt = 4 + 2 * words;
    if (parts.size() <= pointerCountAt || !number(parts[pointerCountAt], pointers)) return synset;
    for (std::size_t i = 0; i < pointers; ++i) {
        // Each pointer takes four fields; the first three are used here: symbol, offset and part
        // of speech.
        const std::size_t at = pointerCountAt + 1 + 4 * i;
        if (at + 2 >= parts.size()) break;
        // ";u" points to a usage domain such as slang. Its name is the first word of the target
        // synset, which may lie in another part of speech's file.
        if (parts[at] != ";u") continue;
        std::uint32_t target = 0;
        const auto targetPos = posFromLetter(parts[at + 2]);
        if (!targetPos || !number(parts[at + 1], target)) continue;
        const std::string& targetData = data_[static_cast<std::size_t>(*targetPos)];
        if (target >= targetData.size()) continue;
        // The fifth field is all that is needed, so a short slice is split instead of the rest of
        // the file.
        const auto targetParts = splitSpaces(std::string_view(targetData).substr(target, 200));
        if (targetParts.size() > 4) synset.usage.emplace_back(targetParts[4]);
    }
    return synset;
}

}  // namespace tessary::catalogue
