/*
 * Pins down how raw pronunciations become dictionary-style phonetic text, from espeak's phonemes
 * in two accents and from CMU's ARPAbet. The later tests take on the rules beneath: which
 * consonants may begin a syllable, which prefixes hold on to their last consonant, and how
 * finished text is split into words, vowels and stress. A change to an onset or prefix rule can
 * therefore show up as a moved stress mark in the conversion tables as well.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/catalogue/PhoneticText.h"
#include "tools/catalogue/Phonetics.h"
#include "tools/catalogue/Syllables.h"

namespace tessary::catalogue {
namespace {

struct EspeakCase {
    std::string word;
    std::string espeak;  // as espeak_TextToPhonemes gives it
    std::string phonetic;
};

void expectEspeakCases(Accent accent, const std::vector<EspeakCase>& cases) {
    for (const EspeakCase& c : cases) {
        SCOPED_TRACE(c.word + " " + c.espeak);
        EXPECT_EQ(espeakPhonetic(c.word, c.espeak, accent), c.phonetic);
    }
}

TEST(Phonetics, BritishFromEspeakInDictionaryStyle) {
    // espeak puts the stress mark right before the vowel. In "expensive" the consonants before it
    // are k, s, p; "ksp" can't begin a syllable but "sp" can, so the mark lands after the k. In
    // "exchange" s may not join tʃ, so only tʃ moves across. "above" has just a secondary stress,
    // which becomes the primary, and "upbringing" has none, so its first syllable takes it.
    expectEspeakCases(
        Accent::British,
        {
            // The stress mark moves before the syllable, taking the consonants English lets begin one.
            {"abundance", "ɐ_b_ˈʌ_n_d_ə_n_s", "/əˈbʌndəns/"},
            {"abundance", "ɐbˈʌndəns", "/əˈbʌndəns/"},  // without separators
            {"aberrant", "ɐbˈɛɹənt", "/əˈberənt/"},
            {"expensive", "ɪ_k_s_p_ˈɛ_n_s_ɪ_v", "/ɪkˈspensɪv/"},
            {"exchange", "ɪ_k_s_tʃ_ˈeɪ_n_dʒ", "/ɪksˈtʃeɪndʒ/"},
            {"atlantic", "æ_t_l_ˈæ_n_t_ɪ_k", "/ætˈlæntɪk/"},
            {"unable", "ʌ_n_ˈeɪ_b_əl",
             "/ʌnˈeɪbəl/"},  // a prefix keeps its consonant
                             // One primary stress, none on one syllable, secondary only before the primary.
            {"ball", "b_ˈɔː_l", "/bɔːl/"},
            {"capitulation", "k_ɐ_p_ˈɪ_tʃ_ʊ_l_ˈeɪ_ʃ_ə_n", "/kəˌpɪtʃʊˈleɪʃən/"},
            {"above", "ə_b_ˌʌ_v", "/əˈbʌv/"},
            {"upbringing", "ʌ_p_b_ɹ_ɪ_ŋ_ɪ_ŋ", "/ˈʌpbrɪŋɪŋ/"},
            {"absolute", "ˈæ_b_s_ə_l_ˌuː_t", "/ˈæbsəluːt/"},
            {"indeed", "ˌɪ_n_d_ˈiː_d", "/ɪnˈdiːd/"},
            {"conversation", "k_ɒ_n_v_ə_s_ˈeɪ_ʃ_ə_n", "/ˌkɒnvəˈseɪʃən/"},
            // Broad symbols and the weak vowels dictionaries write.
            {"happy", "h_ˈæ_p_ɪ", "/ˈhæpi/"},
            {"period", "p_ˈiə_ɹ_ɪ__ə_d", "/ˈpɪəriəd/"},
            {"idea", "aɪ_d_ˈiə", "/aɪˈdɪə/"},
            {"create", "k_ɹ_iː__ˈeɪ_t", "/kriˈeɪt/"},
            {"influence", "ˈɪ_n_f_l_uː_ə_n_s", "/ˈɪnfluəns/"},
            {"activity", "æ_k_t_ˈɪ_v_ɪ_t_ɪ", "/ækˈtɪvəti/"},
            {"possible", "p_ˈɒ_s_ɪ_b_əl", "/ˈpɒsəbəl/"},
            {"particular", "p_ɐ_t_ˈɪ_k_j_ʊ_l_ɐ", "/pəˈtɪkjələ/"},
            {"encourage", "ɪ_ŋ_k_ˈʌ_ɹ_ɪ_dʒ", "/ɪnˈkʌrɪdʒ/"},
            {"fire", "f_ˈaɪə", "/ˈfaɪə/"},
            {"croissant", "k_w_ˈɑː_s_ɑ̃", "/ˈkwɑːsɒ̃/"},
            {"", "", ""},
        });
}

TEST(Phonetics, AmericanFromEspeakKeepsRColouring) {
    // The "period" and "idea" inputs match the British table, but here iə becomes ɪ before r and
    // iːə elsewhere. The ɜː of "absurd" gains r-colouring without a written ɹ, while in "hurry"
    // the ɹ after it is absorbed. In "aberration" ɚ before ɹ splits the other way, into ə and r.
    // The flap and the glottal stop both return to t.
    expectEspeakCases(Accent::American, {
                                            {"hurry", "h_ˈɜː_ɹ_i", "/ˈhɝːi/"},
                                            {"absurd", "ɐ_b_s_ˈɜː_d", "/əbˈsɝːd/"},
                                            {"butter", "b_ˈʌ_ɾ_ɚ", "/ˈbʌtɚ/"},
                                            {"aberration", "ˌæ_b_ɚ_ɹ_ˈeɪ_ʃ_ə_n", "/ˌæbəˈreɪʃən/"},
                                            {"acquiring", "ɐ_k_w_ˈaɪɚ_ɹ_ɪ_ŋ", "/əˈkwaɪərɪŋ/"},
                                            {"aardvark", "ˈɑːɹ_d_v_ɑːɹ_k", "/ˈɑːrdvɑːrk/"},
                                            {"adore", "ɐ_d_ˈoːɹ", "/əˈdɔːr/"},
                                            {"abhorrent", "ɐ_b_h_ˈɔ_ɹ_ə_n_t", "/əbˈhɔːrənt/"},
                                            {"coffee", "k_ˈɔ_f_i", "/ˈkɑːfi/"},
                                            {"period", "p_ˈiə_ɹ_ɪ__ə_d", "/ˈpɪriəd/"},
                                            {"idea", "aɪ_d_ˈiə", "/aɪˈdiːə/"},
                                            {"urology", "j_ʊɹ_ɹ_ˈɑː_l_ə_dʒ_i", "/jʊˈrɑːlədʒi/"},
                                            {"button", "b_ˈʌ_ʔ_n̩", "/ˈbʌtən/"},
                                            {"wanted", "w_ˈɑː_n_t_ᵻ_d", "/ˈwɑːntɪd/"},
                                        });
}

TEST(Phonetics, AmericanFromCmuDictionary) {
    struct Case {
        std::string word, arpabet, phonetic;
    };
    // The digit after a vowel is its stress: 1 primary, 2 secondary, 0 none. "thirteen" has two
    // primaries, so the last stays and the first drops to secondary. "photograph" loses its
    // secondary because it follows the primary, and "investor" because it sits directly before it;
    // "aberration" keeps its own, with a syllable between. AH0 varies with the word: ə in
    // "abundance", ɪ in "village", ʌ in "unable". AO becomes ɑː in "ball" but ɔː before R in
    // "more".
    const Case cases[] = {
        {"abundance", "AH0 B AH1 N D AH0 N S", "/əˈbʌndəns/"},
        {"expensive", "IH0 K S P EH1 N S IH0 V", "/ɪkˈspensɪv/"},
        {"ball", "B AO1 L", "/bɑːl/"},
        {"more", "M AO1 R", "/mɔːr/"},
        {"hurry", "HH ER1 IY0", "/ˈhɝːi/"},
        {"butter", "B AH1 T ER0", "/ˈbʌtɚ/"},
        {"aberration", "AE2 B ER0 EY1 SH AH0 N", "/ˌæbəˈreɪʃən/"},
        {"information", "IH2 N F ER0 M EY1 SH AH0 N", "/ˌɪnfɚˈmeɪʃən/"},
        {"ability", "AH0 B IH1 L AH0 T IY2", "/əˈbɪləti/"},
        {"investor", "IH2 N V EH1 S T ER0", "/ɪnˈvestɚ/"},
        {"thirteen", "TH ER1 T IY1 N", "/ˌθɝːˈtiːn/"},
        {"photograph", "F OW1 T AH0 G R AE2 F", "/ˈfoʊtəɡræf/"},
        {"value", "V AE1 L Y UW0", "/ˈvæljuː/"},
        {"situation", "S IH2 CH UW0 EY1 SH AH0 N", "/ˌsɪtʃuˈeɪʃən/"},
        {"actual", "AE1 K CH AH0 W AH0 L", "/ˈæktʃuəl/"},
        {"village", "V IH1 L AH0 JH", "/ˈvɪlɪdʒ/"},
        {"forest", "F AO1 R AH0 S T", "/ˈfɔːrɪst/"},
        {"refer", "R AH0 F ER1", "/rɪˈfɝː/"},
        {"extreme", "EH0 K S T R IY1 M", "/ɪkˈstriːm/"},
        {"advice", "AE0 D V AY1 S", "/ədˈvaɪs/"},
        {"unable", "AH0 N EY1 B AH0 L", "/ʌnˈeɪbəl/"},
        {"here", "HH IY1 R", "/hɪr/"},
        {"carry", "K AE1 R IY0", "/ˈkeri/"},
        {"fire", "F AY1 ER0", "/ˈfaɪɚ/"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " " + c.arpabet);
        EXPECT_EQ(arpabetPhonetic(c.word, c.arpabet), c.phonetic);
    }
}

TEST(Syllables, LegalOnsets) {
    struct Case {
        std::vector<std::string_view> consonants;
        bool legal;
    };
    // An empty onset is legal, since a syllable may begin with its vowel. Order counts: "st"
    // passes and "ts" does not. A legal pair inside a longer cluster isn't enough, as "ksp" fails
    // although "sp" passes. An affricate such as tʃ is one consonant, so s with tʃ is tested as a
    // pair.
    const Case cases[] = {
        {{}, true},
        {{"t"}, true},
        {{"ʒ"}, true},
        {{"ŋ"}, false},
        {{"s", "t"}, true},
        {{"p", "l"}, true},
        {{"t", "r"}, true},
        {{"θ", "r"}, true},
        {{"k", "w"}, true},
        {{"k", "j"}, true},
        {{"s", "m"}, true},
        {{"t", "l"}, false},
        {{"d", "l"}, false},
        {{"b", "s"}, false},
        {{"k", "s"}, false},
        {{"t", "s"}, false},
        {{"l", "r"}, false},
        {{"s", "tʃ"}, false},
        {{"ŋ", "k"}, false},
        {{"s", "p", "r"}, true},
        {{"s", "t", "r"}, true},
        {{"s", "k", "w"}, true},
        {{"s", "p", "l"}, true},
        {{"s", "t", "l"}, false},
        {{"k", "s", "p"}, false},
        {{"s", "p", "r", "j"}, false},
    };
    for (const Case& c : cases) {
        std::string text;
        // The spaces keep the single sound tʃ distinct from t followed by ʃ in a failure message.
        for (const std::string_view consonant : c.consonants) text += std::string(consonant) + " ";
        SCOPED_TRACE(text);
        EXPECT_EQ(isLegalOnset(c.consonants), c.legal);
    }
}

TEST(Syllables, PrefixesThatKeepTheirConsonant) {
    struct Case {
        std::string word;
        std::vector<std::string_view> sounds;
        std::size_t prefix;
    };
    // The result is the number of leading sounds that make up the prefix, or 0 when there is none.
    // Spelling and sound must both agree: "unite" is spelled with "un" but starts with j, and
    // "disease" has z where the prefix has s. In "unable" the answer 2 covers ʌ and n, so the
    // stress mark can't go before the n. "un" alone gives 0 because nothing follows the prefix.
    const Case cases[] = {
        {"unable", {"ʌ", "n", "eɪ", "b", "ə", "l"}, 2},
        {"unable", {"ə", "n", "eɪ", "b", "ə", "l"}, 2},  // CMU's weak "un-"
        {"dishonest", {"d", "ɪ", "s", "ɒ", "n", "ɪ", "s", "t"}, 3},
        {"misuse", {"m", "ɪ", "s", "j", "uː", "s"}, 3},
        {"unite", {"j", "uː", "n", "aɪ", "t"}, 0},  // not sounded as the prefix
        {"disease", {"d", "ɪ", "z", "iː", "z"}, 0},
        {"under", {"ʌ", "n", "d", "ə"}, 0},  // a consonant letter follows
        {"upon", {"ə", "p", "ɒ", "n"}, 0},
        {"un", {"ʌ", "n"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(prefixSounds(c.word, c.sounds), c.prefix);
    }
}

TEST(PhoneticText, SyllablesAndPrimaryStress) {
    struct Case {
        std::string phonetic;
        std::size_t vowels;
        // Counted from zero, so the second syllable of /əˈbʌndəns/ is 1. It is empty when the word
        // has no primary stress or more than one.
        std::optional<std::size_t> stressed;  // syllable of the primary stress
    };
    // A syllabic consonant counts as a vowel, so /ˈliːɡl/ has two. Vowel pairs are matched as
    // units: /ˈpɪəriəd/ splits into ɪə, i and ə, which makes three.
    const Case cases[] = {
        {"/bɔːl/", 1, 0},
        {"/bˈɔːl/", 1, 0},
        {"/əˈbʌndəns/", 3, 1},
        {"/ɐbˈʌndəns/", 3, 1},  // espeak's place counts the same syllable
        {"/ˌɪnfəˈmeɪʃən/", 4, 2},
        {"/ˈfaɪə/", 2, 0},     // "aɪə" is two vowels
        {"/ˈaɪdɪə/", 2, 0},    // "ɪə" one
        {"/ˈpɪəriəd/", 3, 0},  // "iə" two
        {"/ˈliːɡl/", 2, 0},    // Oxford's syllabic l
        {"/ˈfʌŋkʃn/", 2, 0},
        {"/ˈbʌʔn̩/", 2, 0},  // espeak's syllabic n
        {"/ˌɪnsɪɡˈnɪfɪkənt/", 5, 2},
        {"/ˈæbˈsɜːd/", 2, std::nullopt},  // two primaries
        {"/əbsɜːd/", 2, std::nullopt},    // none
        {"/ˈkæm.ə.rə/", 3, 0},            // Cambridge's syllable dots
        {"/ˈteɪ.bᵊl/", 2, 0},             // and its superscript schwa
        {"/ˈtʃeɪndʒ/", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phonetic);
        const std::vector<PhoneticWord> words = phoneticWords(c.phonetic);
        // Stops this test before words[0] is read from an empty list.
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(vowelCount(words[0]), c.vowels);
        EXPECT_EQ(primaryStressSyllable(words[0]), c.stressed);
    }
    // A space inside the slashes separates words, and each of these two carries its own primary
    // stress.
    EXPECT_EQ(phoneticWords("/ˈaɪs ˈkriːm/").size(), 2u);
    // Only the length mark goes; the stress mark and the slashes stay.
    EXPECT_EQ(withoutLengthMarks("/ˈɑːftə/"), "/ˈɑftə/");
}

}  // namespace
}  // namespace tessary::catalogue
