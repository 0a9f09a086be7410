#include "tools/catalogue/Blocklist.h"

#include <algorithm>

#include "tools/catalogue/BlocklistText.h"
#include "tools/catalogue/CodePoints.h"

namespace tessary::catalogue {

namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string asciiLowercased(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

template <typename Each>
void forEachEntry(std::string_view text, Each each) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = trimmed(text.substr(0, end));
        if (!line.empty() && line.front() != '#') each(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

bool isOnlyKana(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint point = codePointAt(text, at);
        if (!isKana(point.value)) return false;
        at += point.size;
    }
    return !text.empty();
}

}  // namespace

Blocklist::Blocklist(std::string_view wordsText, std::string_view renderingsText) {
    forEachEntry(wordsText, [this](std::string_view line) { words_.insert(asciiLowercased(line)); });
    forEachEntry(renderingsText, [this](std::string_view line) { renderings_.emplace_back(line); });
}

const Blocklist& Blocklist::shipped() {
    static const Blocklist blocklist(blocklistWordsText(), blocklistRenderingsText());
    return blocklist;
}

std::string_view Blocklist::entryForWord(std::string_view word) const {
    const std::string lower = asciiLowercased(trimmed(word));
    if (const auto found = words_.find(lower); found != words_.end()) return *found;
    std::string_view rest = lower;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (const auto found = words_.find(rest.substr(0, end)); found != words_.end()) return *found;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return {};
}

std::string_view Blocklist::renderingIn(std::string_view meaning) const {
    for (const std::string& entry : renderings_) {
        const bool wholeKanaRun = isOnlyKana(entry);
        for (std::size_t at = meaning.find(entry); at != std::string_view::npos; at = meaning.find(entry, at + 1)) {
            if (!wholeKanaRun) return entry;
            const bool kanaBefore = isKana(codePointBefore(meaning, at).value);
            const bool kanaAfter = isKana(codePointAt(meaning, at + entry.size()).value);
            if (!kanaBefore && !kanaAfter) return entry;
        }
    }
    return {};
}

}  // namespace tessary::catalogue
