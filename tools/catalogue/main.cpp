// tessary-catalogue: builds, checks and compares catalogues in the app's format.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "tools/catalogue/Build.h"
#include "core/CatalogueParser.h"
#include "tools/catalogue/Check.h"
#include "tools/catalogue/Diff.h"
#include "tools/catalogue/FileText.h"
#include "tools/catalogue/Stats.h"

using namespace tessary;
using namespace tessary::catalogue;

namespace {

// Differs from the 0, 1 and 2 that check returns, so a script can tell a wrong command line from a
// verdict.
constexpr int kUsage = 64;

const char* const kUsageText =
    "usage: tessary-catalogue check FILE [--json]\n"
    "       tessary-catalogue stats FILE\n"
    "       tessary-catalogue diff OLD NEW\n"
    "       tessary-catalogue build --output FILE [--words N] [--recordings] [--no-progress]\n"
    "                               [--content FILE] [--wordnet DIR] [--cmudict FILE] [--python PATH]\n"
    "                               [--cache DIR] [--recordings-file FILE]\n"
    "\n"
    "check exits 0 when the app shows every word, 1 when it would refuse the file,\n"
    "2 when it would show words with problems.\n";

int usage() {
    std::fputs(kUsageText, stderr);
    return kUsage;
}

// Accepts --json before or after the file name. A second file name or an unknown option ends in
// the usage text.
int check(const std::vector<std::string>& args) {
    std::string file;
    bool json = false;
    for (const std::string& arg : args) {
        if (arg == "--json")
            json = true;
        else if (file.empty() && !arg.starts_with("--"))
            file = arg;
        else
            return usage();
    }
    if (file.empty()) return usage();
    std::string error;
    // A file that cannot be read becomes a Refused report rather than a bare message on stderr, so
    // a caller using --json gets JSON in this case too.
    const auto text = readFileText(file, error);
    CheckReport report;
    if (!text) {
        report.verdict = Verdict::Refused;
        report.problems.push_back({-1, {}, "unreadable", {}, error});
    } else {
        report = checkCatalogue(*text);
    }
    const std::string out = json ? formatCheckJson(file, report) : formatCheckText(file, report);
    std::fputs(out.c_str(), stdout);
    // The enum's numeric values are the exit codes that the usage text promises, so renumbering
    // Verdict would change the command's interface.
    return static_cast<int>(report.verdict);
}

// An unreadable file and a refused one both exit with 1; the message on stderr tells them apart.
int stats(const std::vector<std::string>& args) {
    if (args.size() != 1) return usage();
    std::string error;
    const auto text = readFileText(args[0], error);
    if (!text) {
        std::fprintf(stderr, "tessary-catalogue: %s\n", error.c_str());
        return 1;
    }
    const auto result = catalogueStats(*text);
    if (!result) {
        std::fprintf(stderr, "tessary-catalogue: %s: the app refuses this file (run check for details)\n",
                     args[0].c_str());
        return 1;
    }
    std::fputs(formatStats(args[0], *result).c_str(), stdout);
    return 0;
}

// Reads and converts one side of a diff. It prints the reason itself before returning nullopt, so
// the caller needs just an exit code.
std::optional<std::vector<Word>> readWords(const std::string& file) {
    std::string error;
    const auto text = readFileText(file, error);
    if (!text) {
        std::fprintf(stderr, "tessary-catalogue: %s\n", error.c_str());
        return std::nullopt;
    }
    simdjson::dom::parser parser;
    // simdjson reads some bytes beyond the end of its input, so the text is copied into a buffer
    // with that padding.
    const simdjson::padded_string padded(*text);
    simdjson::dom::element root;
    std::optional<std::vector<Word>> words;
    // root points into memory owned by parser, so the conversion has to run while parser is in
    // scope. Broken JSON and JSON of the wrong shape both leave words empty and share the message
    // below.
    if (parser.parse(padded).get(root) == simdjson::SUCCESS) words = wordsFromCatalogue(root);
    if (!words)
        std::fprintf(stderr, "tessary-catalogue: %s: the app refuses this file (run check for details)\n",
                     file.c_str());
    return words;
}

int diff(const std::vector<std::string>& args) {
    if (args.size() != 2) return usage();
    // Both files are read before either result is tested, so one run reports the problems of both.
    const auto before = readWords(args[0]);
    const auto after = readWords(args[1]);
    if (!before || !after) return 1;
    std::fputs(formatDiff(diffCatalogues(*before, *after)).c_str(), stdout);
    return 0;
}

// Options may come in any order, and a repeated one overwrites the earlier value.
int build(const std::vector<std::string>& args) {
    BuildOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not see it as
        // an option: for "--words 500" at 0 and 1, the next round starts at 2. Null when the
        // option is the last argument.
        const auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == "--recordings") {
            options.recordings = true;
        } else if (arg == "--no-progress") {
            options.progress = false;
        } else if (arg == "--output" || arg == "-o" || arg == "--words" || arg == "--wordnet" || arg == "--content" ||
                   arg == "--python" || arg == "--cache" || arg == "--cmudict" || arg == "--recordings-file") {
            const std::string* v = value();
            if (!v) return usage();
            if (arg == "--output" || arg == "-o")
                options.output = *v;
            else if (arg == "--wordnet")
                options.wordnet = *v;
            else if (arg == "--content")
                options.content = *v;
            else if (arg == "--python")
                options.python = *v;
            else if (arg == "--cache")
                options.cache = *v;
            else if (arg == "--cmudict")
                options.cmudict = *v;
            else if (arg == "--recordings-file")
                options.recordingsFile = *v;
            else {
                // strtoull stops at the first character it cannot use and leaves end there, so
                // "500x" is refused because end points at "x". Zero is refused as well, being also
                // what strtoull returns for text without digits.
                char* end = nullptr;
                const unsigned long long n = std::strtoull(v->c_str(), &end, 10);
                if (v->empty() || *end || n == 0) return usage();
                options.words = static_cast<std::size_t>(n);
            }
        } else {
            return usage();
        }
    }
    // Output is the one option without which build does not start. It is tested after the loop
    // because it may come last.
    if (options.output.empty()) return usage();
    std::string error;
    const auto summary = buildCatalogue(options, error);
    if (!summary) {
        std::fprintf(stderr, "tessary-catalogue: %s\n", error.c_str());
        return 1;
    }
    // Percentage of the words built, 0 for an empty catalogue instead of a division by zero: 250
    // of 1000 words gives 25.00%.
    const auto share = [&](std::size_t n) {
        return summary->words ? 100.0 * static_cast<double>(n) / static_cast<double>(summary->words) : 0.0;
    };
    // Megabytes are decimal here: 12500000 bytes print as 12.50 MB.
    std::printf("%s: %zu words, %.2f MB in %.2f s\n", options.output.c_str(), summary->words,
                static_cast<double>(summary->bytes) / 1e6, summary->seconds);
    // The word count is set against itself, so this row reads 100.00% unless the catalogue is
    // empty.
    std::printf("  english_mean     %6.2f%%  WordNet 3.0 (WordNet licence, Princeton University)\n",
                share(summary->words));
    std::printf("  eg               %6.2f%%  WordNet 3.0 examples of the card's sense\n", share(summary->withExample));
    std::printf("  uk_pronun        %6.2f%%  espeak-ng en-gb-x-rp, in a dictionary's notation\n",
                share(summary->withUkPhonetic));
    std::printf("  us_pronun        %6.2f%%  CMU Pronouncing Dictionary (BSD), else espeak-ng en-us\n",
                share(summary->withUsPhonetic));
    std::printf("  japanese_mean    %6.2f%%  JMdict (CC BY-SA 3.0, EDRDG), FreeDict eng-jpn (CC BY-SA 3.0)\n",
                share(summary->withJapanese));
    std::printf("  chinese_mean     %6.2f%%  ECDICT (MIT)\n", share(summary->withChinese));
    std::printf("  vietnamese_mean  %6.2f%%\n", share(summary->withVietnamese));
    std::printf("  korean_mean      %6.2f%%\n", share(summary->withKorean));
    // A plain count, unlike the percentages above.
    std::printf("  recordings       %zu  Piper voices (rhasspy/piper-voices), see SOURCES.md\n", summary->recordings);
    std::printf("  sources and licences: resources/catalogue/SOURCES.md\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view command = argv[1];
    // Holds what follows the command name. The argc test above keeps argv + 2 within range; with a
    // command and nothing else the list is empty.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "check") return check(args);
    if (command == "stats") return stats(args);
    if (command == "diff") return diff(args);
    if (command == "build") return build(args);
    // Help that was asked for goes to stdout and succeeds, whereas usage() prints the same text to
    // stderr and returns a failure code.
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsageText, stdout);
        return 0;
    }
    return usage();
}
