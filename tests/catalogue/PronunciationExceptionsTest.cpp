/*
 * Checks how the hand-made exception table is parsed and which source a word's spelling comes
 * from. A small inline table covers complete, half-filled and rejected rows, and the shipped table
 * is put through the phonetic style checks entry by entry. The last test feeds fixed espeak
 * strings and a two-word CMU dictionary to ukPhonetic and usPhonetic, so the order of precedence
 * shows without running a speech engine.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/catalogue/PhoneticRules.h"
#include "tools/catalogue/Pronunciation.h"
#include "tools/catalogue/PronunciationExceptions.h"

namespace tessary::catalogue {
namespace {

TEST(PronunciationExceptions, ReadsEntriesAndListsMalformedLines) {
    const PronunciationExceptions table(
        "# header\n"
        "\n"
        "Shiatsu\t/ʃiˈætsuː/\t/ʃiˈɑːtsuː/\n"  // 3
        "tomato\t-\t/təˈmeɪtoʊ/\r\n"          // 4
        "no tabs /a/ /b/\n"                   // 5
        "both\t-\t-\n"                        // 6
        "slashless\tabc\t/abc/\n"             // 7
        "shiatsu\t/a/\t/b/\n"                 // 8, twice
        "extra\t/a/\t/b/\t/c/\n");            // 9
    ASSERT_NE(table.find("SHIATSU"), nullptr);
    EXPECT_EQ(table.find("shiatsu")->uk, "/ʃiˈætsuː/");
    EXPECT_EQ(table.find("shiatsu")->us, "/ʃiˈɑːtsuː/");
    ASSERT_NE(table.find("tomato"), nullptr);
    EXPECT_EQ(table.find("tomato")->uk, "");
    EXPECT_EQ(table.find("tomato")->us, "/təˈmeɪtoʊ/");
    EXPECT_EQ(table.find("potato"), nullptr);
    EXPECT_EQ(table.entries().size(), 2u);
    EXPECT_EQ(table.malformedLines(), (std::vector<std::size_t>{5, 6, 7, 8, 9}));
}

// The shipped table is read whole, and what it says is itself in dictionary style.
TEST(PronunciationExceptions, ShippedTableIsWellFormedDictionaryStyle) {
    const PronunciationExceptions& shipped = PronunciationExceptions::shipped();
    EXPECT_TRUE(shipped.malformedLines().empty());
    for (const char* word : {"shiatsu", "vaquero"}) EXPECT_NE(shipped.find(word), nullptr) << word;
    for (const auto& [word, entry] : shipped.entries()) {
        for (const std::string& phonetic : {entry.uk, entry.us}) {
            if (phonetic.empty()) continue;
            SCOPED_TRACE(word + " " + phonetic);
            EXPECT_FALSE(hasStressBeforeVowel(phonetic, word));
            EXPECT_FALSE(hasStressOnOneSyllable(phonetic));
            EXPECT_FALSE(hasSeveralPrimaryStresses(phonetic));
            EXPECT_EQ(espeakSymbolsIn(phonetic), "");
        }
    }
}

TEST(Pronunciation, ExceptionsThenCmuThenEspeak) {
    const Cmudict cmudict =
        Cmudict::parse("  \"shiatsu\": \"SH IY0 AA1 T S UW0\",\n  \"abundance\": \"AH0 B AH1 N D AH0 N S\",\n");
    const PronunciationException* shiatsu = PronunciationExceptions::shipped().find("shiatsu");
    ASSERT_NE(shiatsu, nullptr);
    EXPECT_EQ(ukPhonetic("shiatsu", "ʃ_ˈaɪ_ə_t_s_ˌuː"), shiatsu->uk);
    EXPECT_EQ(usPhonetic("shiatsu", &cmudict, "ʃ_ˈaɪ_ə_t_s_ˌuː"), shiatsu->us);
    // CMU before espeak, whose US voice reads it otherwise; espeak without CMU.
    EXPECT_EQ(usPhonetic("abundance", &cmudict, "æ_b_ˈʌ_n_d_ə_n_s"), "/əˈbʌndəns/");
    EXPECT_EQ(usPhonetic("abundance", nullptr, "æ_b_ˈʌ_n_d_ə_n_s"), "/æˈbʌndəns/");
    // The small dictionary has no entry for this word, so the espeak string is used, with its tap
    // ɾ written as t.
    EXPECT_EQ(usPhonetic("butter", &cmudict, "b_ˈʌ_ɾ_ɚ"), "/ˈbʌtɚ/");
    EXPECT_EQ(ukPhonetic("abundance", "ɐ_b_ˈʌ_n_d_ə_n_s"), "/əˈbʌndəns/");
    EXPECT_EQ(ukPhonetic("xyzzy", ""), "");
}

}  // namespace
}  // namespace tessary::catalogue
