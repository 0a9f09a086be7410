#include "tools/catalogue/Build.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <simdjson.h>

#include "tools/catalogue/Cmudict.h"
#include "tools/catalogue/FileText.h"
#include "tools/catalogue/JsonText.h"
#include "tools/catalogue/Progress.h"
#include "tools/catalogue/Speech.h"
#include "tools/catalogue/Stage.h"

namespace tessary::catalogue {

namespace {

// A variable that is set but empty counts as unset, so an empty value cannot turn into a path that
// starts at the root.
std::string envOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::string text(simdjson::dom::object object, std::string_view key) {
    std::string_view value;
    if (object[key].get_string().get(value)) return {};
    return std::string(value);
}

// Calls `each(object, lineNumber)` for every non-blank line of `text`; false with `error` at the
// first line that is not a JSON object, or when `each` says so.
template <typename Each>
bool forEachObjectLine(const std::string& text, const std::string& what, std::string& error, Each&& each) {
    simdjson::dom::parser parser;
    std::size_t lineNumber = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        simdjson::dom::object object;
        const simdjson::padded_string padded(line);
        if (parser.parse(padded).get_object().get(object)) {
            error = what + " line " + std::to_string(lineNumber) + " is not a JSON object";
            return false;
        }
        if (!each(object, lineNumber)) return false;
    }
    return true;
}

}  // namespace

std::string defaultPython() {
    if (const char* python = std::getenv("TESSARY_PYTHON"); python && *python) return python;
    const std::string venv = envOr("TESSARY_VENV", envOr("HOME", ".") + "/.cache/tessary-venv") + "/bin/python3";
    std::error_code ignored;
    return std::filesystem::exists(venv, ignored) ? venv : "python3";
}

std::string defaultCacheFolder() {
    return envOr("XDG_CACHE_HOME", envOr("HOME", ".") + "/.cache") + "/tessary-catalogue";
}

std::optional<std::vector<ContentEntry>> readContent(const std::string& text, std::string& error) {
    std::vector<ContentEntry> entries;
    std::set<std::string, std::less<>> seen;
    const bool read = forEachObjectLine(text, "content", error, [&](simdjson::dom::object object, std::size_t n) {
        ContentEntry entry{.word = tessary::catalogue::text(object, "word"),
                           .type = tessary::catalogue::text(object, "type"),
                           .en = tessary::catalogue::text(object, "english_mean"),
                           .eg = tessary::catalogue::text(object, "eg"),
                           .vi = tessary::catalogue::text(object, "vietnamese_mean"),
                           .jp = tessary::catalogue::text(object, "japanese_mean"),
                           .kr = tessary::catalogue::text(object, "korean_mean"),
                           .cn = tessary::catalogue::text(object, "chinese_mean")};
        if (entry.word.empty()) {
            error = "content line " + std::to_string(n) + " has no \"word\"";
            return false;
        }
        if (!seen.insert(entry.word).second) {
            error = "content line " + std::to_string(n) + ": \"" + entry.word + "\" comes twice";
            return false;
        }
        entries.push_back(std::move(entry));
        return true;
    });
    if (!read) return std::nullopt;
    if (entries.empty()) {
        error = "the content has no words";
        return std::nullopt;
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.word < b.word; });
    return entries;
}

bool runContentStage(const BuildOptions& options, const std::string& output, std::string& error) {
    std::vector<std::string> args = {"--output", output, "--words", std::to_string(options.words)};
    if (!options.wordnet.empty()) args.insert(args.end(), {"--wordnet", options.wordnet});
    args.insert(args.end(), {"--cache", options.cache.empty() ? defaultCacheFolder() : options.cache});
    return runPythonStage(options.python.empty() ? defaultPython() : options.python, "content", args, error);
}

std::optional<std::map<std::string, Recordings, std::less<>>> readRecordings(const std::string& text,
                                                                             std::string& error) {
    std::map<std::string, Recordings, std::less<>> byWord;
    const bool read = forEachObjectLine(text, "recordings", error, [&](simdjson::dom::object object, std::size_t n) {
        const std::string word = tessary::catalogue::text(object, "word");
        if (word.empty()) {
            error = "recordings line " + std::to_string(n) + " is not an object with a \"word\"";
            return false;
        }
        byWord[word] = {tessary::catalogue::text(object, "uk_voice_b64"),
                        tessary::catalogue::text(object, "us_voice_b64")};
        return true;
    });
    if (!read) return std::nullopt;
    return byWord;
}

bool runVoicesStage(const BuildOptions& options, const std::vector<std::string>& words, const std::string& output,
                    std::string& error) {
    std::string list;
    for (const std::string& word : words) list += word + "\n";
    const std::string wordsFile = output + ".words";
    if (!writeFileAtomically(wordsFile, list, error)) return false;
    std::vector<std::string> args = {"--words", wordsFile, "--output", output};
    if (!options.cache.empty()) args.insert(args.end(), {"--cache", options.cache + "/voices"});
    return runPythonStage(options.python.empty() ? defaultPython() : options.python, "voices", args, error);
}

std::string catalogueLine(const BuiltWord& word) {
    const std::pair<std::string_view, const std::string*> fields[] = {
        {"id", &word.id},
        {"word", &word.word},
        {"eg", &word.eg},
        {"type", &word.type},
        {"vietnamese_mean", &word.vi},
        {"english_mean", &word.en},
        {"korean_mean", &word.kr},
        {"japanese_mean", &word.jp},
        {"chinese_mean", &word.cn},
        {"uk_pronun", &word.puk},
        {"us_pronun", &word.pus},
        {"uk_voice_b64", &word.suk},
        {"us_voice_b64", &word.sus},
    };
    std::string line = "{";
    for (const auto& [key, value] : fields) {
        if (value->empty()) continue;
        if (line.size() > 1) line += ", ";
        line += jsonQuoted(key) + ": " + jsonQuoted(*value);
    }
    line += "}";
    return line;
}

std::optional<BuildSummary> buildCatalogue(const BuildOptions& options, std::string& error) {
    const auto start = std::chrono::steady_clock::now();
    Progress progress(options.progress);

    const std::string cache = options.cache.empty() ? defaultCacheFolder() : options.cache;
    if (options.content.empty() || (options.recordings && options.recordingsFile.empty())) {
        std::error_code failed;
        std::filesystem::create_directories(cache, failed);
        if (failed) {
            error = cache + ": " + failed.message();
            return std::nullopt;
        }
    }
    std::string contentPath = options.content;
    if (contentPath.empty()) {
        contentPath = cache + "/content-" + std::to_string(options.words) + ".jsonl";
        progress.stage("content");
        if (!runContentStage(options, contentPath, error)) return std::nullopt;
    }
    const auto contentText = readFileText(contentPath, error);
    if (!contentText) return std::nullopt;
    auto entries = readContent(*contentText, error);
    if (!entries) {
        error = contentPath + ": " + error;
        return std::nullopt;
    }

    const std::string cmudictPath = options.cmudict.empty() ? defaultCmudictPath() : options.cmudict;
    const std::optional<Cmudict> cmudict = Cmudict::load(cmudictPath, error);
    if (!cmudict) {
        error = "CMU Pronouncing Dictionary: " + error + " (tools/fetch-catalogue-sources installs it)";
        return std::nullopt;
    }
    SpeechRequest request;
    request.cmudict = &*cmudict;
    for (const ContentEntry& entry : *entries) request.words.push_back(entry.word);
    progress.stage("phonetics");
    const auto speech = speakAll(
        request, [&](std::size_t done, std::size_t total) { progress.update(done, total); }, error);
    if (!speech) return std::nullopt;

    std::map<std::string, Recordings, std::less<>> recordings;
    if (options.recordings) {
        std::string recordingsPath = options.recordingsFile;
        if (recordingsPath.empty()) {
            recordingsPath = cache + "/recordings-" + std::to_string(request.words.size()) + ".jsonl";
            progress.stage("recordings");
            if (!runVoicesStage(options, request.words, recordingsPath, error)) return std::nullopt;
        }
        const auto recordingsText = readFileText(recordingsPath, error);
        if (!recordingsText) return std::nullopt;
        auto read = readRecordings(*recordingsText, error);
        if (!read) {
            error = recordingsPath + ": " + error;
            return std::nullopt;
        }
        recordings = std::move(*read);
    }

    progress.stage("writing");
    BuildSummary summary;
    std::string out = "[\n";
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const ContentEntry& entry = (*entries)[i];
        const auto recorded = recordings.find(entry.word);
        const Recordings none;
        const Recordings& voices = recorded == recordings.end() ? none : recorded->second;
        BuiltWord word{.id = entry.word,
                       .word = entry.word,
                       .eg = entry.eg,
                       .type = entry.type,
                       .vi = entry.vi,
                       .en = entry.en,
                       .kr = entry.kr,
                       .jp = entry.jp,
                       .cn = entry.cn,
                       .puk = (*speech)[0].phonetics[i],
                       .pus = (*speech)[1].phonetics[i],
                       .suk = voices.uk,
                       .sus = voices.us};
        summary.withExample += !word.eg.empty();
        summary.withVietnamese += !word.vi.empty();
        summary.withJapanese += !word.jp.empty();
        summary.withKorean += !word.kr.empty();
        summary.withChinese += !word.cn.empty();
        summary.withUkPhonetic += !word.puk.empty();
        summary.withUsPhonetic += !word.pus.empty();
        summary.recordings += !word.suk.empty() + !word.sus.empty();
        out += catalogueLine(word);
        out += i + 1 < entries->size() ? ",\n" : "\n";
    }
    out += "]\n";
    if (!writeFileAtomically(options.output, out, error)) return std::nullopt;
    progress.done();
    summary.words = entries->size();
    summary.bytes = out.size();
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return summary;
}

}  // namespace tessary::catalogue
