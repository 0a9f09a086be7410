/*
 * Checks that the CMU dictionary module is turned into a lookup from word to ARPAbet sounds. The
 * same module text goes through parse directly and, written to disk, through load, and both must
 * give five words. A failed load yields an empty result and puts the reason in the caller's
 * string.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/catalogue/SourceFixtures.h"
#include "tools/catalogue/Cmudict.h"

namespace tessary::catalogue {
namespace {

// The npm module's shape: a header, one entry a line, other pronunciations keyed "word(2)".
constexpr const char* kModule = R"js(/** @type {{ [word: string]: string }} */
export const dictionary = {
  "'bout": "B AW1 T",
  "read": "R EH1 D",
  "read(2)": "R IY1 D",
  "o\"brien": "OW0 B R AY1 AH0 N",
  "zero(2)": "Z IY1 R OW0",
  "zero": "Z IH1 R OW0",
  "empty": "",
  "tomato": "T AH0 M EY1 T OW2"
}
)js";

TEST(Cmudict, ReadsTheModuleAndKeepsTheFirstPronunciation) {
    const Cmudict dictionary = Cmudict::parse(kModule);
    struct Case {
        std::string word;
        std::optional<std::string> arpabet;
    };
    // Lookup ignores case, so "READ" finds "read". "zero(2)" stands before "zero" in the module,
    // yet the plain entry must win, and "export" from the header must not count as a word.
    const Case cases[] = {
        {"read", "R EH1 D"},       {"READ", "R EH1 D"},
        {"'bout", "B AW1 T"},      {"o\"brien", "OW0 B R AY1 AH0 N"},
        {"zero", "Z IH1 R OW0"},   {"tomato", "T AH0 M EY1 T OW2"},
        {"read(2)", std::nullopt}, {"empty", std::nullopt},
        {"export", std::nullopt},  {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const auto found = dictionary.arpabet(c.word);
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.arpabet);
    }
    // Eight entries less the two "(2)" keys and the one with no sounds leave five.
    EXPECT_EQ(dictionary.size(), 5u);
}

TEST(Cmudict, LoadSaysWhyItHasNoDictionary) {
    const testing::TempFolder folder;
    std::string error;
    EXPECT_FALSE(Cmudict::load(folder.file("missing.js"), error));
    EXPECT_NE(error.find("missing.js"), std::string::npos) << error;
    testing::writeFile(folder.file("other.js"), "export const words = [\"a\", \"b\"]\n");
    // Emptied so that the next check reads only what the second load wrote.
    error.clear();
    EXPECT_FALSE(Cmudict::load(folder.file("other.js"), error));
    EXPECT_NE(error.find("no CMU Pronouncing Dictionary entry"), std::string::npos) << error;
    testing::writeFile(folder.file("index.js"), kModule);
    const auto loaded = Cmudict::load(folder.file("index.js"), error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->size(), 5u);
}

TEST(Cmudict, DefaultPathFollowsTheSourcesFolder) {
    EXPECT_TRUE(defaultCmudictPath().ends_with("/node_modules/cmu-pronouncing-dictionary/index.js"));
}

}  // namespace
}  // namespace tessary::catalogue
