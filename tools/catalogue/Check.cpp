#include "tools/catalogue/Check.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include <simdjson.h>

#include "platform/audio/Base64.h"
#include "tools/catalogue/Blocklist.h"
#include "core/CatalogueParser.h"
#include "tools/catalogue/ContentRules.h"
#include "tools/catalogue/JsonText.h"
#include "tools/catalogue/PhoneticRules.h"
#include "platform/audio/Mp3Decoder.h"
#include "core/Word.h"

namespace tessary::catalogue {

using namespace simdjson;

namespace {

// The names carry their article because they are set into the middle of a message: "holds a number
// where text is expected".
std::string_view jsonKindName(dom::element_type type) {
    switch (type) {
        case dom::element_type::ARRAY:
            return "an array";
        case dom::element_type::OBJECT:
            return "an object";
        case dom::element_type::INT64:
        case dom::element_type::UINT64:
        case dom::element_type::DOUBLE:
            return "a number";
        case dom::element_type::STRING:
            return "a string";
        case dom::element_type::BOOL:
            return "a boolean";
        case dom::element_type::NULL_VALUE:
            return "null";
    }
    return "a value";
}

// Empty text is blank too, since the search finds nothing in it.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The app spells these four out ("noun", "(noun)"...); any other text reaches the screen as it is.
bool isKnownType(std::string_view type) {
    return type == "(n)" || type == "(v)" || type == "(adj)" || type == "(adv)";
}

bool isSlashedPhonetic(std::string_view text) {
    // The length is tested first because front() and back() need a character. Three is the least
    // that leaves something between the slashes, so "//" fails.
    if (text.size() < 3 || text.front() != '/' || text.back() != '/') return false;
    const std::string_view inner(text.data() + 1, text.size() - 2);
    // "/kæt/" passes; "/a/b/" fails on its inner slash and "/ kæt/" on the space at the edge.
    return inner.find('/') == std::string_view::npos && !isBlank(inner) && inner.front() != ' ' && inner.back() != ' ';
}

// Names an element in the report: its id if that is not empty, else its word, else nothing, in
// which case the index alone identifies it.
std::string elementKey(const Word& word) {
    if (word.id() && !word.id()->empty()) return std::string(*word.id());
    if (word.name()) return std::string(*word.name());
    return {};
}

class Checker {
public:
    explicit Checker(CheckReport& report) : report_(report) {}

    void element(long index, dom::object object, const Word& word) {
        index_ = index;
        key_ = elementKey(word);
        for (const dom::key_value_pair field : object) {
            if (!fieldForCatalogueKey(field.key)) continue;
            if (field.value.type() != dom::element_type::STRING)
                add("not-text", field.key,
                    "holds " + std::string(jsonKindName(field.value.type())) +
                        " where text is expected; the app reads it as absent");
        }
        if (!word.id()) {
            add("missing-id", "id", "no id: the remember list cannot keep this word");
        } else if (const auto [first, inserted] = firstIndexOfId_.emplace(std::string(*word.id()), index); !inserted) {
            add("duplicate-id", "id",
                "id \"" + std::string(*word.id()) + "\" is already used by element " + std::to_string(first->second));
        }
        if (!word.name() || isBlank(*word.name())) add("missing-word", "word", "no word: the card shows nothing");
        if (word.type() && !isKnownType(*word.type()))
            add("type-unknown", "type",
                "type \"" + std::string(*word.type()) + "\" is shown unchanged; use (n), (v), (adj) or (adv)");
        phonetic(word.puk(), "uk_pronun", word.name());
        phonetic(word.pus(), "us_pronun", word.name());
        recording(word.suk(), "uk_voice_b64");
        recording(word.sus(), "us_voice_b64");
        const std::array<TextView, 5> meanings = {word.en(), word.vi(), word.jp(), word.kr(), word.cn()};
        for (std::size_t i = 0; i < meanings.size(); ++i) {
            const TextView meaning = meanings[i];
            if (!meaning) continue;
            if (isBlank(*meaning)) {
                add("empty-meaning", kMeaningKeys[i], "meaning is empty: the card shows a blank meaning");
            } else {
                ++report_.meaningsPresent[i];
            }
        }
        content(word, meanings);
    }

private:
    void add(std::string kind, std::string_view field, std::string message) {
        report_.problems.push_back({index_, key_, std::move(kind), std::string(field), std::move(message)});
    }

    // What a learner would read: nothing on the blocklists, no meaning cut off, a Chinese
    // meaning that is more than a lone character, an example that uses the word.
    void content(const Word& word, const std::array<TextView, 5>& meanings) {
        const Blocklist& blocklist = Blocklist::shipped();
        const TextView name = word.name();
        const bool hasName = name && !isBlank(*name);
        if (hasName) {
            if (const std::string_view entry = blocklist.entryForWord(*name); !entry.empty())
                add("blocklisted", "word",
                    "\"" + std::string(entry) + "\" is on the blocklist: it must never be a card");
        }
        for (std::size_t i = 0; i < meanings.size(); ++i) {
            const TextView meaning = meanings[i];
            if (!meaning || isBlank(*meaning)) continue;
            if (const std::string_view entry = blocklist.renderingIn(*meaning); !entry.empty())
                add("blocklisted", kMeaningKeys[i],
                    "holds \"" + std::string(entry) + "\", on the blocklist of renderings: it must never be shown");
            if (endsCutOff(*meaning)) add("cut-meaning", kMeaningKeys[i], "ends cut off with an ellipsis");
        }
        if (const TextView chinese = word.cn(); hasName && chinese && hasOnlySingleCharacterRenderings(*chinese)) {
            if (const std::size_t syllables = syllableCount(*name); syllables > 1)
                add("one-character-chinese", "chinese_mean",
                    "\"" + std::string(*chinese) + "\": every rendering is a single character, for a word of " +
                        std::to_string(syllables) + " syllables");
        }
        const TextView example = word.eg();
        if (hasName && example && !isBlank(*example) && !exampleUsesWord(*example, *name))
            add("example-without-word", "eg",
                "the example does not use \"" + std::string(*name) + "\" or a form of it");
    }

    void phonetic(TextView text, std::string_view field, TextView name) {
        if (!text) return;
        if (!isSlashedPhonetic(*text)) {
            add("phonetic-form", field, "\"" + std::string(*text) + "\" is not in the /…/ form");
            return;
        }
        // Written as espeak-ng writes it rather than as a learner's dictionary does.
        const std::string quoted = "\"" + std::string(*text) + "\"";
        if (hasStressBeforeVowel(*text, name ? *name : std::string_view()))
            add("phonetic-stress-before-vowel", field,
                quoted + ": a stress mark stands before a vowel; a dictionary puts it before the syllable");
        if (hasStressOnOneSyllable(*text))
            add("phonetic-stress-one-syllable", field, quoted + ": a word of one syllable has no stress mark");
        if (hasSeveralPrimaryStresses(*text))
            add("phonetic-several-primary-stresses", field, quoted + ": a word has more than one primary stress");
        if (const std::string symbols = espeakSymbolsIn(*text); !symbols.empty())
            add("phonetic-espeak-symbol", field, quoted + ": espeak-ng's own symbols, not a dictionary's: " + symbols);
    }

    // The tests build on each other: the MP3 decoder gets the decoded bytes, so text that is not
    // base64 gives one problem and not two. An absent recording is accepted.
    void recording(TextView text, std::string_view field) {
        if (!text) return;
        auto bytes = decodeBase64(*text);
        if (!bytes) {
            add("recording-not-base64", field, "not strict base64: the app cannot play it");
        } else if (!Mp3Decoder::open(std::move(*bytes))) {
            add("recording-not-mp3", field, "does not decode as MP3: the app cannot play it");
        }
    }

    CheckReport& report_;
    // Replaced at the start of each element.
    long index_ = -1;
    std::string key_;
    std::map<std::string, long> firstIndexOfId_;
};

// Used where no element can be examined further, so key and field stay empty. An index of -1
// stands for the file as a whole. It may be called several times for one report, and each call
// adds a problem.
void refuse(CheckReport& report, long index, std::string kind, std::string message) {
    report.verdict = Verdict::Refused;
    report.problems.push_back({index, {}, std::move(kind), {}, std::move(message)});
}

}  // namespace

CheckReport checkCatalogue(std::string_view text) {
    CheckReport report;
    dom::parser parser;
    // simdjson reads a little past the end of its input, so the text is copied into a buffer with
    // the padding it needs.
    const padded_string padded(text);
    dom::element root;
    if (const error_code error = parser.parse(padded).get(root)) {
        refuse(report, -1, "not-json", std::string("not JSON (") + error_message(error) + "): the app shows no words");
        return report;
    }
    if (!hasCatalogueShape(root)) {
        // Say where the shape breaks, since one bad element costs every word.
        dom::array array;
        // get returns an error code, so this branch is the one where the root is not an array.
        if (root.get_array().get(array)) {
            refuse(report, -1, "root-not-array",
                   "the root is " + std::string(jsonKindName(root.type())) + ", not an array: the app shows no words");
        } else {
            long index = 0;
            // The loop does not stop at the first bad element, so one run lists all that need
            // mending.
            for (dom::element element : array) {
                if (!element.is_object())
                    refuse(report, index, "element-not-object",
                           "element is " + std::string(jsonKindName(element.type())) +
                               ", not an object: the app shows no words at all");
                ++index;
            }
        }
        // Set here as well, so the verdict holds even if the loop found no element to blame.
        report.verdict = Verdict::Refused;
        return report;
    }
    const std::optional<std::vector<Word>> words = wordsFromCatalogue(root);
    if (!words) {
        refuse(report, -1, "refused", "the app refuses this catalogue");
        return report;
    }
    report.words = words->size();
    Checker checker(report);
    long index = 0;
    // The unchecked accesses here and in the loop rely on hasCatalogueShape having accepted the
    // root. The loop also needs words to hold one entry per element in the same order, since both
    // are read with one index.
    const dom::array array = root.get_array().value_unsafe();
    for (dom::element element : array) {
        checker.element(index, element.get_object().value_unsafe(), (*words)[static_cast<std::size_t>(index)]);
        ++index;
    }
    // A single problem of whatever kind is enough to change the verdict.
    if (!report.problems.empty()) report.verdict = Verdict::Problems;
    return report;
}

namespace {

std::string_view verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Clean:
            return "clean";
        case Verdict::Refused:
            return "refused";
        case Verdict::Problems:
            return "problems";
    }
    return "";
}

// `part` as a percentage of `whole`, one decimal ("86.4"); 0 of nothing.
std::string percentText(std::size_t part, std::size_t whole) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f",
                  whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return text;
}

// Problems of each kind, by kind name.
std::map<std::string, std::size_t> countsByKind(const CheckReport& report) {
    std::map<std::string, std::size_t> counts;
    for (const Problem& p : report.problems) ++counts[p.kind];
    return counts;
}

}  // namespace

std::string formatCheckText(const std::string& file, const CheckReport& report) {
    std::string out;
    for (const Problem& p : report.problems) {
        out += p.index < 0 ? std::string("file") : "element " + std::to_string(p.index);
        if (!p.key.empty()) out += " [" + p.key + "]";
        if (!p.field.empty()) out += " " + p.field;
        out += ": " + p.kind + ": " + p.message + "\n";
    }
    if (report.verdict != Verdict::Refused) {
        out += file + ": meanings:";
        for (std::size_t i = 0; i < kMeaningKeys.size(); ++i)
            out += std::string(i ? ", " : " ") + std::string(kMeaningKeys[i]) + " " +
                   std::to_string(report.meaningsPresent[i]) + " (" +
                   percentText(report.meaningsPresent[i], report.words) + "%)";
        out += "\n";
    }
    if (!report.problems.empty()) {
        out += file + ": problems by kind:";
        bool first = true;
        for (const auto& [kind, count] : countsByKind(report)) {
            out += std::string(first ? " " : ", ") + kind + " " + std::to_string(count);
            first = false;
        }
        out += "\n";
    }
    std::vector<std::string> blocklisted;
    for (const Problem& p : report.problems)
        if (p.kind == "blocklisted" && std::find(blocklisted.begin(), blocklisted.end(), p.key) == blocklisted.end())
            blocklisted.push_back(p.key);
    if (!blocklisted.empty()) {
        out += file + ": blocklisted content in " + std::to_string(blocklisted.size()) + " words:";
        for (std::size_t i = 0; i < blocklisted.size(); ++i) out += (i ? ", " : " ") + blocklisted[i];
        out += "\n";
    }
    switch (report.verdict) {
        case Verdict::Clean:
            out += file + ": " + std::to_string(report.words) + " words; the app shows every word\n";
            break;
        case Verdict::Refused:
            out += file + ": refused; the app would show no words\n";
            break;
        case Verdict::Problems:
            out += file + ": " + std::to_string(report.words) + " words, " + std::to_string(report.problems.size()) +
                   " problems; the app shows them with something missing or odd\n";
            break;
    }
    return out;
}

std::string formatCheckJson(const std::string& file, const CheckReport& report) {
    std::string out = "{\"file\":" + jsonQuoted(file) + ",\"verdict\":" + jsonQuoted(verdictName(report.verdict)) +
                      ",\"words\":" + std::to_string(report.words) + ",\"meanings\":{";
    for (std::size_t i = 0; i < kMeaningKeys.size(); ++i) {
        if (i) out += ',';
        out += jsonQuoted(kMeaningKeys[i]) + ":{\"words\":" + std::to_string(report.meaningsPresent[i]) +
               ",\"percent\":" + percentText(report.meaningsPresent[i], report.words) + "}";
    }
    // "blocklisted" is always there, so CI can fail on it without knowing the other kinds.
    const std::map<std::string, std::size_t> counts = countsByKind(report);
    const auto blocklisted = counts.find("blocklisted");
    out +=
        "},\"blocklisted\":" + std::to_string(blocklisted == counts.end() ? 0 : blocklisted->second) + ",\"counts\":{";
    bool first = true;
    for (const auto& [kind, count] : counts) {
        if (!first) out += ',';
        out += jsonQuoted(kind) + ":" + std::to_string(count);
        first = false;
    }
    out += "},\"problems\":[";
    for (std::size_t i = 0; i < report.problems.size(); ++i) {
        const Problem& p = report.problems[i];
        if (i) out += ',';
        out += "{\"index\":" + std::to_string(p.index) + ",\"key\":" + jsonQuoted(p.key) +
               ",\"problem\":" + jsonQuoted(p.kind) + ",\"field\":" + jsonQuoted(p.field) +
               ",\"message\":" + jsonQuoted(p.message) + "}";
    }
    out += "]}\n";
    return out;
}

}  // namespace tessary::catalogue
