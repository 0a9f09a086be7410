/*
 * Compares two lists of words and reports what differs. diffCatalogues pairs records in two
 * passes, then walks the old list to sort words into removed, changed and unchanged, and the new
 * list to collect the added ones. formatDiff turns that result into lines marked -, + and ~, with
 * a line of totals at the end.
 */
#include "tools/catalogue/Diff.h"

#include <map>

namespace tessary::catalogue {

namespace {

// The first word for each value of a field, among those not yet paired.
std::map<std::string, std::size_t> firstByField(const std::vector<Word>& words, const std::vector<bool>& paired,
                                                Word::Field field) {
    // emplace leaves an existing key alone, so of several words with the same value the earliest
    // is indexed. Words without the field get no entry.
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < words.size(); ++i)
        if (!paired[i] && words[i].text(field)) index.emplace(*words[i].text(field), i);
    return index;
}

std::string label(const Word& word) {
    std::string text(word.id().value_or("(no id)"));
    text += " ";
    text += word.name().value_or("(no word)");
    return text;
}

std::string shown(const OptionalText& text, bool recording) {
    if (!text) return "absent";
    if (recording) return std::to_string(text->size()) + " characters of base64";
    return "\"" + *text + "\"";
}

}  // namespace

CatalogueDiff diffCatalogues(const std::vector<Word>& before, const std::vector<Word>& after) {
    std::vector<bool> beforePaired(before.size()), afterPaired(after.size());
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (const Word::Field field : {Word::Field::id, Word::Field::name}) {
        // Built afresh for each pass, so the name pass offers only words the id pass left over. It
        // is not updated within a pass, hence the afterPaired test below: if two old words have id
        // 7, the first takes the indexed new word and the second has to wait for the name pass.
        const auto afterIndex = firstByField(after, afterPaired, field);
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (beforePaired[i] || !before[i].text(field)) continue;
            const auto found = afterIndex.find(std::string(*before[i].text(field)));
            if (found == afterIndex.end() || afterPaired[found->second]) continue;
            beforePaired[i] = afterPaired[found->second] = true;
            pairs.emplace_back(i, found->second);
        }
    }
    CatalogueDiff diff;
    // Pairs were appended pass by pass, so they are not in list order; the map finds the partner
    // by old index. An old word that passes the beforePaired test has an entry here.
    std::map<std::size_t, std::size_t> byBefore(pairs.begin(), pairs.end());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!beforePaired[i]) {
            diff.removed.push_back(before[i]);
            continue;
        }
        const Word& old = before[i];
        const Word& now = after[byBefore[i]];
        WordChange change{old, now, {}};
        // An absent field and an empty one count as different, and formatDiff shows them as absent
        // and "".
        for (const WordField& field : kWordFields)
            if (old.text(field.field) != now.text(field.field))
                change.fields.push_back(
                    {field.catalogueKey, ownedText(old.text(field.field)), ownedText(now.text(field.field))});
        if (change.fields.empty()) {
            ++diff.unchanged;
        } else {
            diff.changed.push_back(std::move(change));
        }
    }
    for (std::size_t i = 0; i < after.size(); ++i)
        if (!afterPaired[i]) diff.added.push_back(after[i]);
    return diff;
}

std::string formatDiff(const CatalogueDiff& diff) {
    std::string out;
    for (const Word& word : diff.removed) out += "- " + label(word) + "\n";
    for (const Word& word : diff.added) out += "+ " + label(word) + "\n";
    for (const WordChange& change : diff.changed) {
        out += "~ " + label(change.before);
        if (label(change.after) != label(change.before)) out += " -> " + label(change.after);
        out += "\n";
        for (const FieldChange& field : change.fields) {
            const bool recording = field.key == "uk_voice_b64" || field.key == "us_voice_b64";
            out += "    " + std::string(field.key) + ": " + shown(field.before, recording) + " -> " +
                   shown(field.after, recording) + "\n";
        }
    }
    out += std::to_string(diff.added.size()) + " added, " + std::to_string(diff.removed.size()) + " removed, " +
           std::to_string(diff.changed.size()) + " changed, " + std::to_string(diff.unchanged) + " unchanged\n";
    return out;
}

}  // namespace tessary::catalogue
