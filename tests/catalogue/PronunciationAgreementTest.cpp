// How closely the catalogue's phonetic spellings agree with learners' dictionaries, on the
// hand-written table tests/fixtures/dictionary-pronunciations.tsv: the share of words whose
// primary stress falls on the same syllable, and the share written the same once length marks
// are dropped (and, for information, the share whose primary stress mark stands in the same
// place), UK and US, for what the build writes now and for espeak-ng's own IPA as the
// catalogue had it before (voices en-gb and en-us). The figures are printed; the build's must
// reach 95% and 90%.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/catalogue/SourceFixtures.h"
#include "tools/catalogue/Cmudict.h"
#include "tools/catalogue/PhoneticText.h"
#include "tools/catalogue/Speech.h"

namespace tessary::catalogue {
namespace {

const std::string kFixtures = TESSARY_FIXTURES_DIR;

struct Expected {
    std::string word, uk, us;
};

std::vector<Expected> dictionaryTable() {
    std::vector<Expected> rows;
    const std::string text = testing::readFile(kFixtures + "/dictionary-pronunciations.tsv");
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t first = line.find('\t'), second = line.find('\t', first + 1);
        EXPECT_NE(second, std::string::npos) << line;
        if (second == std::string::npos) continue;
        rows.push_back({line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)});
    }
    return rows;
}

// The npm package's file where tools/fetch-catalogue-sources put it, else the excerpt of it
// that covers the table's words (CI has no npm sources).
Cmudict cmuDictionary(std::string& which) {
    std::string error;
    if (auto installed = Cmudict::load(defaultCmudictPath(), error)) {
        which = defaultCmudictPath();
        return std::move(*installed);
    }
    which = "tests/fixtures/cmudict-excerpt.js";
    auto excerpt = Cmudict::load(kFixtures + "/cmudict-excerpt.js", error);
    EXPECT_TRUE(excerpt) << error;
    return excerpt ? std::move(*excerpt) : Cmudict::parse("");
}

bool sameStressedSyllable(const std::string& got, const std::string& expected) {
    const std::vector<PhoneticWord> a = phoneticWords(got), b = phoneticWords(expected);
    if (a.size() != 1 || b.size() != 1) return false;
    const std::optional<std::size_t> x = primaryStressSyllable(a[0]), y = primaryStressSyllable(b[0]);
    return x && y && *x == *y;
}

// The sounds before each primary stress mark: where the marks stand.
std::vector<std::size_t> primaryMarkPlaces(const std::string& phonetic) {
    std::vector<std::size_t> places;
    std::size_t sounds = 0;
    for (const PhoneticWord& word : phoneticWords(phonetic)) {
        for (const PhoneticSymbol& symbol : word) {
            if (symbol.kind == PhoneticSymbol::Kind::Primary) places.push_back(sounds);
            if (!symbol.isStress()) ++sounds;
        }
    }
    return places;
}

struct Agreement {
    double stress = 0, place = 0, exact = 0;  // percentages
    std::vector<std::string> differences;
};

Agreement agreement(const std::vector<Expected>& table, const std::vector<std::string>& got, bool us) {
    Agreement result;
    std::size_t stress = 0, place = 0, exact = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::string& expected = us ? table[i].us : table[i].uk;
        stress += sameStressedSyllable(got[i], expected);
        place += primaryMarkPlaces(got[i]) == primaryMarkPlaces(expected);
        if (withoutLengthMarks(got[i]) == withoutLengthMarks(expected))
            ++exact;
        else
            result.differences.push_back(table[i].word + " " + expected + " " + got[i]);
    }
    result.stress = 100.0 * static_cast<double>(stress) / static_cast<double>(table.size());
    result.place = 100.0 * static_cast<double>(place) / static_cast<double>(table.size());
    result.exact = 100.0 * static_cast<double>(exact) / static_cast<double>(table.size());
    return result;
}

std::vector<VoiceOutput> speak(const std::vector<Expected>& table, std::vector<std::string> voices,
                               const Cmudict* cmudict) {
    SpeechRequest request;
    for (const Expected& row : table) request.words.push_back(row.word);
    request.voices = std::move(voices);
    request.cmudict = cmudict;
    std::string error;
    auto outputs = speakAll(request, nullptr, error);
    EXPECT_TRUE(outputs) << error;
    return outputs ? std::move(*outputs) : std::vector<VoiceOutput>{};
}

TEST(PronunciationAgreement, BuildAgreesWithLearnersDictionaries) {
    const std::vector<Expected> table = dictionaryTable();
    ASSERT_GE(table.size(), 150u);
    std::string source;
    const Cmudict cmudict = cmuDictionary(source);

    // As the build speaks: RP and US voices, CMU first for US.
    const std::vector<VoiceOutput> now = speak(table, {"en-gb-x-rp", "en-us"}, &cmudict);
    // As the catalogue was: espeak's own IPA, voices en-gb and en-us; and US from espeak alone.
    const std::vector<VoiceOutput> before = speak(table, {"en-gb", "en-us"}, nullptr);
    ASSERT_EQ(now.size(), 2u);
    ASSERT_EQ(before.size(), 2u);

    const Agreement uk = agreement(table, now[0].phonetics, false);
    const Agreement us = agreement(table, now[1].phonetics, true);
    const Agreement ukBefore = agreement(table, before[0].espeak, false);
    const Agreement usBefore = agreement(table, before[1].espeak, true);
    const Agreement usEspeakOnly = agreement(table, before[1].phonetics, true);

    std::printf("Agreement with %zu dictionary transcriptions (CMU from %s):\n", table.size(), source.c_str());
    std::printf("  %-34s %14s %18s %22s\n", "", "same stress", "mark in place", "same but for length");
    const auto line = [](const char* what, const Agreement& a) {
        std::printf("  %-34s %13.1f%% %17.1f%% %21.1f%%\n", what, a.stress, a.place, a.exact);
    };
    line("UK before (espeak en-gb)", ukBefore);
    line("UK now (en-gb-x-rp, dictionary)", uk);
    line("US before (espeak en-us)", usBefore);
    line("US now (CMU, else en-us)", us);
    line("US from en-us alone, dictionary", usEspeakOnly);
    for (const std::string& difference : uk.differences) std::printf("  UK differs: %s\n", difference.c_str());
    for (const std::string& difference : us.differences) std::printf("  US differs: %s\n", difference.c_str());

    EXPECT_GE(uk.stress, 95.0);
    EXPECT_GE(uk.exact, 90.0);
    EXPECT_GE(us.stress, 95.0);
    EXPECT_GE(us.exact, 90.0);
}

// The excerpt stands in for the package in CI, so it must say what the package says.
TEST(PronunciationAgreement, CmuExcerptMatchesTheInstalledDictionary) {
    std::string error;
    const auto installed = Cmudict::load(defaultCmudictPath(), error);
    if (!installed) GTEST_SKIP() << "no CMU Pronouncing Dictionary installed: " << error;
    const auto excerpt = Cmudict::load(kFixtures + "/cmudict-excerpt.js", error);
    ASSERT_TRUE(excerpt) << error;
    for (const Expected& row : dictionaryTable()) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(excerpt->arpabet(row.word), installed->arpabet(row.word));
    }
}

}  // namespace
}  // namespace tessary::catalogue
