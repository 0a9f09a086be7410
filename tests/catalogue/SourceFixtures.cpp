/*
 * Provides the files the catalogue tests work on: temporary folders, plain reading and writing, a
 * real recording as base64, and a tiny set of dictionary sources. writeSources() holds the words
 * as tables and writes them in the formats of WordNet, a JSON frequency list, a JavaScript module,
 * a dictionary with a separate index, and EDICT. Two of these formats address entries by byte
 * offset, so their offsets are computed from the very text being written. Synsets and lemmas refer
 * to each other by key, so a key has to be changed in both tables.
 */
#include "tests/catalogue/SourceFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <iconv.h>

#include "tools/catalogue/Speech.h"

namespace tessary::catalogue::testing {

TempFolder::TempFolder() {
    // mkdtemp swaps the six X for a unique ending in this very string, so path_ is taken from it
    // only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "catalogue-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // A destructor must not throw, so a folder that cannot be removed is left behind silently.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // For a file that cannot be opened nothing is copied, and the result is an empty string, not
    // an error.
    text << in.rdbuf();
    return text.str();
}

std::string mp3Base64() {
    return encodeBase64(readFile(std::string(TESSARY_WELCOME_DIR) + "/hello-uk.mp3"));
}

namespace {

struct Synset {
    std::string key;  // for pointers
    std::vector<std::string> words;
    std::string gloss;
    std::string usageOf;  // key of a usage-domain synset, or empty
};

struct Lemma {
    std::string word;
    int tagged;
    std::vector<std::string> synsets;
};

char letter(int pos) {
    // pos runs from 0 to 3 in the order of the file names in writeWordNet: noun, verb, adjective,
    // adverb.
    return "nvar"[pos];
}

// Writes data.<pos> with byte offsets as WordNet does, then index.<pos>.
void writeWordNet(const std::string& folder, const std::vector<std::vector<Synset>>& synsets,
                  const std::vector<std::vector<Lemma>>& lemmas) {
    const char* names[] = {"noun", "verb", "adj", "adv"};
    std::map<std::string, std::pair<int, std::size_t>> offsets;  // key -> pos, offset
    // Two passes: offsets first (pointer lines have a fixed width), then the text.
    for (int pass = 0; pass < 2; ++pass) {
        for (int pos = 0; pos < 4; ++pos) {
            std::string data = "  1 This is a tiny WordNet for tests.  \n";
            for (const Synset& synset : synsets[pos]) {
                // The header line is 40 bytes, so the first synset of each file is written with
                // offset 00000040. The number must be the byte position where the synset's line
                // starts, as the index and the pointers refer to it.
                const std::size_t offset = data.size();
                offsets[synset.key] = {pos, offset};
                char head[64];
                std::snprintf(head, sizeof head, "%08zu 04 %c %02x", offset, letter(pos),
                              static_cast<unsigned>(synset.words.size()));
                std::string line = head;
                for (const std::string& word : synset.words) line += " " + word + " 0";
                if (synset.usageOf.empty()) {
                    line += " 000";
                } else {
                    // In the first pass a target not met yet is written as offset 0. That moves
                    // nothing, since eight digits and one letter take the same room whatever their
                    // value, so the second pass finds the same offsets. A key that names no synset
                    // stays at 0 in the second pass as well.
                    const auto target =
                        offsets.count(synset.usageOf) ? offsets[synset.usageOf] : std::pair<int, std::size_t>{0, 0};
                    char pointer[64];
                    std::snprintf(pointer, sizeof pointer, " 001 ;u %08zu %c 0000", target.second,
                                  letter(target.first));
                    line += pointer;
                }
                line += " | " + synset.gloss + "  \n";
                data += line;
            }
            if (pass == 1) writeFile(folder + "/data." + names[pos], data);
        }
    }
    for (int pos = 0; pos < 4; ++pos) {
        std::string index = "  1 This is a tiny WordNet for tests.  \n";
        for (const Lemma& lemma : lemmas[pos]) {
            char head[64];
            // The number of senses stands twice, followed by the tagged count: ass, with two
            // senses and a count of 2, becomes "ass n 2 1 @ 2 2" and then its two offsets.
            std::snprintf(head, sizeof head, " %c %zu 1 @ %zu %d", letter(pos), lemma.synsets.size(),
                          lemma.synsets.size(), lemma.tagged);
            index += lemma.word + head;
            for (const std::string& key : lemma.synsets) {
                char offset[16];
                // at() throws for a key with no synset, so a slip in the tables stops the test
                // instead of writing a wrong offset.
                std::snprintf(offset, sizeof offset, " %08zu", offsets.at(key).second);
                index += offset;
            }
            index += "  \n";
        }
        writeFile(folder + "/index." + names[pos], index);
    }
    writeFile(folder + "/verb.exc", "felt feel\nwent go\n");
    writeFile(folder + "/noun.exc", "");
    writeFile(folder + "/adj.exc", "");
    writeFile(folder + "/adv.exc", "");
}

std::string dictNumber(std::size_t value) {
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string digits;
    // Digits come out lowest first and go to the front. Zero still gives one digit: 0 is A, 38 is
    // m, and 64 is BA.
    do {
        digits.insert(digits.begin(), alphabet[value % 64]);
        value /= 64;
    } while (value);
    return digits;
}

std::string eucJp(const std::string& utf8) {
    iconv_t converter = iconv_open("EUC-JP", "UTF-8");
    // iconv takes pointers to writable text and moves them on, hence the copy. outLeft then tells
    // how much of the spare room to cut off at the end.
    std::string input = utf8, out(utf8.size() * 2 + 16, '\0');
    char* in = input.data();
    char* at = out.data();
    std::size_t inLeft = input.size(), outLeft = out.size();
    iconv(converter, &in, &inLeft, &at, &outLeft);
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

Sources writeSources(const std::string& folder) {
    Sources sources{folder + "/wordnet", folder + "/frequency.json", folder + "/cedict.js", folder + "/freedict",
                    folder + "/edict"};
    // The outer order is noun, verb, adjective, adverb, as in writeWordNet. Survey, learn and
    // obscenity appear in synsets but get no index line of their own.
    const std::vector<std::vector<Synset>> synsets = {
        {
            {"vulgarism", {"vulgarism", "obscenity"}, "a vulgar expression", ""},
            {"analysis",
             {"analysis"},
             "an investigation of the component parts of a whole; a careful study; \"the analysis of the survey took a "
             "week\"",
             ""},
            {"study-n", {"survey", "study"}, "a detailed critical inspection; \"a study of the market\"", ""},
            {"day", {"day"}, "time for Earth to make a complete rotation; \"two days later\"", ""},
            {"days", {"days"}, "the time during which someone's life continues; \"the monarch's last days\"", ""},
            {"darn", {"darn"}, "a swearword; \"darn it all\"", "vulgarism"},
            {"felt", {"felt"}, "a fabric made of compressed matted animal fibers", ""},
            {"don", {"don"}, "a Spanish gentleman", ""},
            {"studying", {"studying"}, "reading carefully with intent to remember", ""},
            {"ass-1", {"ass"}, "a hoofed mammal; \"an ass carried the load\"", ""},
            {"ass-2", {"ass"}, "a vulgar term", "vulgarism"},
        },
        {
            {"study-v", {"study", "learn"}, "be a student of a certain subject; \"She is studying law\"", ""},
            {"feel", {"feel"}, "undergo an emotional sensation; \"She felt resentful\"", ""},
        },
        {
            {"rapid", {"rapid"}, "characterized by speed; \"a rapid walk\"", ""},
        },
        {
            {"quickly", {"quickly"}, "with rapid movements; \"he works quickly\"", ""},
        },
    };
    const std::vector<std::vector<Lemma>> lemmas = {
        {{"analysis", 7, {"analysis"}},
         {"darn", 0, {"darn"}},
         {"day", 20, {"day"}},
         {"days", 1, {"days"}},
         {"felt", 1, {"felt"}},
         {"don", 1, {"don"}},
         {"studying", 0, {"studying"}},
         {"ass", 2, {"ass-1", "ass-2"}},
         {"study", 3, {"study-n"}},
         {"vulgarism", 0, {"vulgarism"}}},
        {{"feel", 30, {"feel"}}, {"study", 9, {"study-v"}}},
        {{"rapid", 2, {"rapid"}}},
        {{"quickly", 5, {"quickly"}}},
    };
    writeWordNet(sources.wordnet, synsets, lemmas);

    // The list is not sorted by count: quickly with 150 stands before rapid with 200, so the order
    // has to come from the numbers.
    writeFile(
        sources.frequency,
        R"([{"word":"do","count":1000},{"word":"don","count":850},{"word":"ass","count":650},{"word":"Paris","count":900},{"word":"study","count":800},{"word":"days","count":700},
{"word":"darn","count":600},{"word":"felt","count":500},{"word":"analysis","count":400},{"word":"xyzzy","count":300},
{"word":"quickly","count":150},{"word":"rapid","count":200},{"word":"studying","count":100}])");

    // The file is a JavaScript module, not bare JSON. Meanings stand in a list or, in the last two
    // entries, in a single string, so a reader has to take both.
    writeFile(sources.cedict, R"(export default {"all":[["分析","分析","fen1 xi1",["to analyze","analysis"],[],[]],)"
                              R"(["學習","学习","xue2 xi2",["to learn","to study"],[],[]],)"
                              R"(["研究","研究","yan2 jiu1",["research","a study","to study"],[],[]],)"
                              R"(["分析師","分析师","fen1 xi1 shi1","analyst",[],[]],)"
                              R"(["迅速","迅速","xun4 su4","rapid; speedy",[],[]]]};)");

    std::string dict, index;
    const auto entry = [&](const std::string& headword, const std::string& body) {
        // The index line must be made before the body is added, as dict.size() is then the body's
        // start. The first body has 38 bytes, so its line ends in A and m, and analysis starts at
        // m.
        index += headword + "\t" + dictNumber(dict.size()) + "\t" + dictNumber(body.size()) + "\n";
        dict += body;
    };
    entry("00-database-info", "tiny English-Japanese test dictionary\n");
    entry("analysis",
          "analysis //əˈnæləsɪs// <n>\n1. 分析 2.\ndecomposition into components\n2. 解析学\nin mathematics\n");
    // Study has two entries under one headword, a noun and a verb, so the index holds two lines
    // for it.
    entry("study", "study //ˈstʌdi// <n>\n1. 学習, 勉強\nmental effort\n");
    entry("study", "study //ˈstʌdi// <v>\n1. 勉強する, 学ぶ\nto acquire knowledge\n");
    writeFile(sources.freedict + ".index", index);
    writeFile(sources.freedict + ".dict", dict);

    writeFile(sources.edict, eucJp("　？？？ /EDICT test file/\n"
                                   "迅速 [じんそく] /(adj-na,n) rapid/prompt/(P)/EntL1/\n"
                                   "急速 [きゅうそく] /(adj-na,n) rapid/swift/EntL2/\n"
                                   "素早く [すばやく] /(adv) quickly/EntL3/\n"));
    return sources;
}

}  // namespace tessary::catalogue::testing
