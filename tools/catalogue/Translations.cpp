/*
 * Turns bilingual dictionaries into lookups from an English word to a short foreign meaning.
 * loadCedict() and loadEdict() read foreign-headed entries and hand their English senses to
 * ReverseIndex::add(), which files the headword under a normalised sense with a rank; lookup()
 * later gathers the candidates for a word and returns the best one or two. FreeDict is
 * English-headed, so it keeps the dictionary body whole with a map of byte ranges into it, and
 * parses an entry when it is looked up. Loaders return nullopt with a message in `error`, also
 * when no entry could be used.
 */
#include "tools/catalogue/Translations.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>

#include <iconv.h>
#include <simdjson.h>
#include <zlib.h>

#include "tools/catalogue/FileText.h"

namespace tessary::catalogue {

namespace {

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// "to study (a subject)" -> "to study"; "(coll.) study" -> "study".
std::string normalisedSense(std::string_view sense) {
    std::string out;
    // Depth counts all three bracket kinds alike. A closing bracket with nothing open is kept as
    // text, and an unclosed one drops the rest of the sense. A sense wholly in brackets ends up
    // empty, which add() then refuses.
    int depth = 0;
    for (const char c : sense) {
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if ((c == ')' || c == ']' || c == '}') && depth > 0)
            --depth;
        else if (depth == 0)
            out += c;
    }
    // Cutting a bracket out of the middle leaves two spaces, as in "study (hard) alone", so runs
    // are collapsed to one; otherwise the key would not equal the plain phrase.
    std::string collapsed;
    for (const char c : out) {
        if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
        collapsed += c;
    }
    while (!collapsed.empty() && (collapsed.back() == ' ' || collapsed.back() == '.')) collapsed.pop_back();
    while (!collapsed.empty() && collapsed.front() == ' ') collapsed.erase(collapsed.begin());
    // Lower case comes before the article test so that "The study" matches "the ". At most one
    // article goes, and "to " stays because lookup() uses it to tell verbs apart.
    std::string lower = lowerAscii(collapsed);
    // "a study", "the study" read as "study".
    for (std::string_view article : {"a ", "an ", "the "})
        if (lower.starts_with(article)) return lower.substr(article.size());
    return lower;
}

// The parts are views into `text`, which must outlive them. There is at least one part, and
// neighbouring separators give empty parts, so callers test for those. `separator` must not be
// empty, or `at` would stop advancing.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (true) {
        const std::size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) break;
        at = next + separator.size();
    }
    return parts;
}

// Checks byte shape only: a lead byte announcing one to four bytes, then that many continuation
// bytes. loadEdict() uses it to choose between taking the text as it is and converting it; plain
// ASCII and empty text pass.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += length;
    }
    return true;
}

// Fails only when the converter cannot be opened; bad bytes in the text are dropped and the rest
// is still converted.
std::optional<std::string> eucJpToUtf8(const std::string& text, std::string& error) {
    iconv_t converter = iconv_open("UTF-8", "EUC-JP");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        error = std::string("cannot convert from EUC-JP: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::string out;
    // iconv() wants a pointer to non-const input and moves it forward as it reads, hence the
    // private copy.
    std::string input = text;
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[65536];
    while (inLeft > 0) {
        char* outAt = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter, &in, &inLeft, &outAt, &outLeft);
        // What was converted before a stop is kept first, whatever the reason for the stop. E2BIG
        // just means the buffer is full, and the next turn carries on from `in` with an empty one.
        out.append(buffer, static_cast<std::size_t>(outAt - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An unconvertible byte: skip it rather than lose the whole dictionary.
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    return out;
}

std::optional<std::string> readGzip(const std::string& path, std::string& error) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string out;
    char buffer[65536];
    int n = 0;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    int code = 0;
    const char* message = gzerror(file, &code);
    gzclose(file);
    // A gzip stream that is cut short can still end with n at 0, so zlib's own error code is
    // looked at as well as the last read.
    if (n < 0 || code < 0) {
        error = path + ": " + (message ? message : "cannot decompress");
        return std::nullopt;
    }
    return out;
}

// dictd's base64 numbers.
std::optional<std::size_t> dictNumber(std::string_view text) {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Most significant digit first: "Bk" is 1 * 64 + 36 = 100. Empty text gives 0, and a character
    // outside the alphabet gives nullopt, on which load() skips the index line.
    std::size_t value = 0;
    for (const char c : text) {
        const std::size_t digit = alphabet.find(c);
        if (digit == std::string_view::npos) return std::nullopt;
        value = value * 64 + digit;
    }
    return value;
}

bool hasNonAscii(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

// Files one rendering under one sense. The same text may be added many times for a sense; lookup()
// drops the repeats.
void ReverseIndex::add(std::string_view sense, int senseIndex, std::string text, bool popular, std::size_t order) {
    const std::string key = normalisedSense(sense);
    if (key.empty() || text.empty()) return;
    // Earlier senses and popular words first; among equals, words of two to four characters
    // (the usual length of a common word) before single characters and long phrases.
    const std::size_t bytes = text.size();
    // Sizes are in UTF-8 bytes, where a common Chinese or Japanese character takes three: up to 3
    // bytes is a single character, up to 12 is four.
    const int lengthPenalty = bytes <= 3 ? 2 : bytes <= 12 ? 0 : 3;
    // Lower wins. A popular word's second sense at a good length gets 1 * 3 + 0 + 0 = 3 and so
    // beats an unpopular word's first sense, 0 + 0 + 5 = 5, which in turn beats a popular word's
    // third, 6.
    const int rank = senseIndex * 3 + lengthPenalty + (popular ? 0 : 5);
    bySense_[key].push_back({std::move(text), rank, order});
}

// Lowers ranks in place, so a second call would subtract the bonus again. The list is taken by
// value because it has to be sorted here.
void ReverseIndex::favourCommonStems(std::vector<std::string> headwords) {
    std::sort(headwords.begin(), headwords.end());
    for (auto& [sense, candidates] : bySense_) {
        for (Candidate& candidate : candidates) {
            // In sorted order the headwords beginning with a given text stand side by side,
            // starting at its lower bound, so the count can stop at the first that does not match.
            // Repeated headwords count each time.
            const auto first = std::lower_bound(headwords.begin(), headwords.end(), candidate.text);
            std::size_t count = 0;
            for (auto it = first; it != headwords.end() && it->starts_with(candidate.text) && count < 256; ++it)
                ++count;
            int bonus = 0;
            // The bonus is the base-2 logarithm of the count, rounded down: 5 headwords go 5, 2, 1
            // for a bonus of 2 and a rank lower by 4. The cap of 256 above gives 8, so the rank
            // drops by 16 at most and further counting would change nothing.
            while (count > 1 && bonus < 8) {
                count /= 2;
                ++bonus;
            }
            candidate.rank -= 2 * bonus;
        }
    }
}

std::vector<std::string> ReverseIndex::lookup(std::string_view word, std::optional<PartOfSpeech> pos) const {
    std::vector<Candidate> found;
    const std::string lower = lowerAscii(word);
    // Keys are tried in order of preference. For "open" a verb gives "to open", "open"; an
    // adjective gives "open", "to be open", "to open"; other or unknown parts of speech give
    // "open", "to open".
    std::vector<std::string> keys = {lower};
    if (pos == PartOfSpeech::Verb)
        keys.insert(keys.begin(), "to " + lower);
    else
        keys.push_back("to " + lower);
    if (pos == PartOfSpeech::Adjective) keys.insert(keys.begin() + 1, "to be " + lower);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto hit = bySense_.find(keys[k]);
        if (hit == bySense_.end()) continue;
        // Copied, since the rank is adjusted for this query alone and the index is const.
        for (Candidate candidate : hit->second) {
            candidate.rank += static_cast<int>(k) * 20;  // the wanted part of speech first
            found.push_back(std::move(candidate));
        }
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.order < b.order;
    });
    std::vector<std::string> best;
    for (const Candidate& candidate : found) {
        // One text can turn up under several keys or entries. After the sort its first appearance
        // carries its best rank, so later ones are skipped.
        if (std::find(best.begin(), best.end(), candidate.text) != best.end()) continue;
        // A second rendering only when it is nearly as good as the first.
        if (!best.empty() && candidate.rank > found.front().rank + 3) break;
        best.push_back(candidate.text);
        if (best.size() == 2) break;
    }
    return best;
}

std::optional<ReverseIndex> loadCedict(const std::string& path, std::string& error) {
    auto text = readFileText(path, error);
    if (!text) return std::nullopt;
    // The JSON object sits inside JavaScript, so the text is cut from the first "{" to the last
    // "}" before it is parsed.
    const std::size_t start = text->find('{');
    const std::size_t end = text->rfind('}');
    if (start == std::string::npos || end == std::string::npos || end < start) {
        error = path + ": not the cc-cedict package's data file (no JSON object)";
        return std::nullopt;
    }
    // The string views taken from the document below point into memory the parser owns, so it must
    // live until the loop is done; the index and `headwords` hold their own copies.
    simdjson::dom::parser parser;
    simdjson::dom::array entries;
    const simdjson::padded_string json(std::string_view(*text).substr(start, end - start + 1));
    simdjson::dom::element root, all;
    // Each get() returns an error code that is true on failure, so the chain stops at the first
    // step that fails.
    if (parser.parse(json).get(root) || root["all"].get(all) || all.get_array().get(entries)) {
        error = path + ": not the cc-cedict package's data file (no \"all\" list)";
        return std::nullopt;
    }
    ReverseIndex index;
    std::vector<std::string> headwords;
    std::size_t order = 0;
    for (simdjson::dom::element entry : entries) {
        // Counted before anything is skipped, so ties are broken by the entry's position in the
        // source.
        ++order;
        simdjson::dom::array fields;
        std::string_view simplified;
        simdjson::dom::element simplifiedValue, english;
        if (entry.get_array().get(fields) || fields.size() < 4 || fields.at(1).get(simplifiedValue) ||
            simplifiedValue.get_string().get(simplified) || fields.at(3).get(english))
            continue;
        // Collected even if every sense is skipped below, because a compound still shows that its
        // stem is common.
        headwords.emplace_back(simplified);
        std::vector<std::string_view> senses;
        if (english.is_string()) {
            senses.push_back(english.get_string().value_unsafe());
        } else if (english.is_array()) {
            const simdjson::dom::array list = english.get_array().value_unsafe();
            for (simdjson::dom::element sense : list)
                if (sense.is_string()) senses.push_back(sense.get_string().value_unsafe());
        }
        // Moves on only for senses that are kept: if the first is a surname, the second is indexed
        // as sense 0 and pays no penalty for its place.
        int senseIndex = 0;
        for (std::string_view sense : senses) {
            if (sense.starts_with("surname ") || sense.find("variant of") != std::string_view::npos ||
                sense.starts_with("CL:") || sense.starts_with("abbr. "))
                continue;
            // Parts joined by "; " are equal wordings of one sense and share its index. `popular`
            // is true throughout, which leaves ranking to sense order, length and the stem bonus.
            for (std::string_view part : split(sense, "; "))
                index.add(part, senseIndex, std::string(simplified), true, order);
            ++senseIndex;
        }
    }
    if (index.empty()) {
        error = path + ": no CC-CEDICT entries found";
        return std::nullopt;
    }
    index.favourCommonStems(std::move(headwords));
    return index;
}

std::optional<ReverseIndex> loadEdict(const std::string& path, std::string& error) {
    auto raw = readFileText(path, error);
    if (!raw) return std::nullopt;
    std::optional<std::string> text = isValidUtf8(*raw) ? std::move(raw) : eucJpToUtf8(*raw, error);
    if (!text) return std::nullopt;
    ReverseIndex index;
    std::istringstream lines(*text);
    std::size_t order = 0;
    // KANJI [KANA] /(pos) sense/(2) sense/.../(P)/EntL1234/
    for (std::string line; std::getline(lines, line);) {
        ++order;
        const std::size_t slash = line.find(" /");
        if (slash == std::string::npos) continue;
        // The headword ends at the first space, before any reading in square brackets. Lines whose
        // headword is pure ASCII are skipped, since they offer no Japanese rendering.
        const std::string headword = line.substr(0, line.find(' '));
        if (headword.empty() || !hasNonAscii(headword)) continue;
        // The mark stands near the end of the line but applies to the whole entry, so it is looked
        // for before the senses are indexed.
        const bool popular = line.find("/(P)/") != std::string::npos;
        // "/(n) (1) study/(2) learning/" gives "study" index 0 and "learning" index 1. Unnumbered
        // fields stay with the sense before them, and normalisedSense() removes the bracketed
        // marks.
        int senseIndex = 0;
        for (std::string_view field : split(std::string_view(line).substr(slash + 2), "/")) {
            if (field.empty() || field.starts_with("EntL") || field == "(P)") continue;
            // "(2) (n) study" starts a new numbered sense.
            if (field.find("(2)") != std::string_view::npos || field.find("(3)") != std::string_view::npos ||
                field.find("(4)") != std::string_view::npos)
                ++senseIndex;
            for (std::string_view part : split(field, "; ")) index.add(part, senseIndex, headword, popular, order);
        }
    }
    if (index.empty()) {
        error = path + ": no EDICT entries found";
        return std::nullopt;
    }
    return index;
}

std::optional<FreeDict> FreeDict::load(const std::string& prefix, std::string& error) {
    FreeDict dict;
    const auto index = readFileText(prefix + ".index", error);
    if (!index) return std::nullopt;
    std::string dzError;
    auto body = readGzip(prefix + ".dict.dz", dzError);
    // The compressed body is preferred; the plain one is a fallback, and if both fail the two
    // messages are joined.
    if (!body) body = readFileText(prefix + ".dict", error);
    if (!body) {
        error = dzError + "; " + error;
        return std::nullopt;
    }
    dict.dict_ = std::move(*body);
    std::istringstream lines(*index);
    for (std::string line; std::getline(lines, line);) {
        const auto parts = split(line, "\t");
        if (parts.size() < 3 || parts[0].starts_with("00-database")) continue;
        const auto offset = dictNumber(parts[1]);
        const auto length = dictNumber(parts[2]);
        // lookup() makes views from these pairs without a range check of its own, so a pair
        // running past the body is dropped here.
        if (!offset || !length || *offset + *length > dict.dict_.size()) continue;
        // A headword may have several entries, kept in file order; lookup() chooses among them by
        // part of speech.
        dict.entries_[lowerAscii(parts[0])].emplace_back(*offset, *length);
    }
    if (dict.entries_.empty()) {
        error = prefix + ".index: no entries";
        return std::nullopt;
    }
    return dict;
}

std::optional<std::string> FreeDict::lookup(std::string_view word, std::optional<PartOfSpeech> pos) const {
    const auto found = entries_.find(lowerAscii(word));
    if (found == entries_.end()) return std::nullopt;
    std::string_view tag;
    if (pos) {
        // Indexed by the enum's value, so the order must follow PartOfSpeech. `tag` outlives the
        // array because it views a string literal.
        constexpr std::array<std::string_view, 4> tags = {"<n>", "<v>", "<adj>", "<adv>"};
        tag = tags[static_cast<std::size_t>(*pos)];
    }
    std::optional<std::string> first;
    for (const auto& [offset, length] : found->second) {
        const std::string_view entry(dict_.data() + offset, length);
        const std::size_t headerEnd = entry.find('\n');
        if (headerEnd == std::string_view::npos) continue;
        const std::string_view header = entry.substr(0, headerEnd);
        // The first line holding Japanese: "1. 学習, 勉強" or "経済 2." (numbering left over).
        std::optional<std::string> japanese;
        for (std::string_view line : split(entry.substr(headerEnd + 1), "\n")) {
            if (!hasNonAscii(line)) continue;
            std::string text = trimmed(line);
            std::size_t digits = 0;
            while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
            // "1. 学習, 勉強" loses "1. ", and the loop below turns "経済 2." into "経済". Leading digits
            // without ". " after them belong to the text and stay.
            if (digits > 0 && text.compare(digits, 2, ". ") == 0) text = trimmed(text.substr(digits + 2));
            while (!text.empty() &&
                   (text.back() == '.' || (text.back() >= '0' && text.back() <= '9') || text.back() == ' '))
                text.pop_back();
            // Repeats are dropped before joining, because joinMeanings() takes the first two parts
            // as they come and would otherwise print one word twice.
            std::vector<std::string> parts;
            for (std::string_view part : split(text, ", ")) {
                std::string item = trimmed(part);
                if (!item.empty() && hasNonAscii(item) && std::find(parts.begin(), parts.end(), item) == parts.end())
                    parts.push_back(item);
            }
            if (!parts.empty()) japanese = joinMeanings(parts, "、");
            break;
        }
        if (!japanese) continue;
        if (!tag.empty() && header.find(tag) != std::string_view::npos) return japanese;
        // Kept as the fallback for when no entry has the wanted tag, or no part of speech was
        // asked for.
        if (!first) first = japanese;
    }
    return first;
}

// Parts past the second are ignored, and an empty list gives an empty string.
std::string joinMeanings(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size() && i < 2; ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace tessary::catalogue
