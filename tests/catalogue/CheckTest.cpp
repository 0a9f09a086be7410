/*
 * Feeds small catalogues to the checker and compares the verdict, the problem kinds and fields,
 * and the two report formats with what each case expects. The first table spoils a good entry in
 * one way at a time. The later content tables go through problemsOf and expectContentCases, which
 * wrap a word and one field in a catalogue and demand that an unflagged case report nothing
 * whatever. The blocklist is also tested on its own, both as shipped and built from a short text,
 * and the closing tests read the JSON report back with simdjson.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <simdjson.h>

#include "tools/catalogue/Blocklist.h"
#include "tools/catalogue/Check.h"
#include "tests/catalogue/SourceFixtures.h"

namespace tessary::catalogue {
namespace {

// A word the app shows with nothing missing or odd; cases below spoil one thing at a time.
std::string goodEntry(const std::string& id, const std::string& extra = "") {
    // The extra members must begin with a comma and come last. They may repeat a key, as the case
    // with a second "type" does, and the later value must then be checked. The raw strings need
    // the j delimiter because the text "(v)" contains a parenthesis followed by a quote, which
    // would end a plain one.
    return R"j({"id":")j" + id +
           R"j(","word":"analyse","type":"(v)","english_mean":"to examine",)j"
           R"j("uk_pronun":"/ˈænəlaɪz/","us_pronun":"/ˈænəlaɪz/")j" +
           extra + "}";
}

// For a case with no kinds, index and field are not compared, so their values there are fillers.
struct CheckCase {
    const char* name;
    std::string json;
    Verdict verdict;
    std::set<std::string> kinds;  // every problem kind reported
    long index;                   // index of the first problem (-1 for the file)
    std::string field;            // field of the first problem
};

// The cases separate two grades. A catalogue that is not an array of objects is refused as a
// whole, even if just one element is null, while faults inside an element are listed as problems.
TEST(Check, ReportsEachProblemWithItsElementAndField) {
    const std::string mp3 = testing::mp3Base64();
    // One fault can give two kinds: an id of 42 is not text and therefore also leaves the element
    // without an id, and a null word works the same way. An empty word is text, so it is reported
    // as missing only.
    const CheckCase cases[] = {
        {"clean",
         "[" + goodEntry("a1") + "," + goodEntry("a2", R"j(,"uk_voice_b64":")j" + mp3 + "\"") + "]",
         Verdict::Clean,
         {},
         0,
         ""},
        {"empty array", "[]", Verdict::Clean, {}, 0, ""},
        {"not json", "[{\"id\":", Verdict::Refused, {"not-json"}, -1, ""},
        {"object root keyed by id", "{\"a1\":" + goodEntry("a1") + "}", Verdict::Refused, {"root-not-array"}, -1, ""},
        {"string root", "\"words\"", Verdict::Refused, {"root-not-array"}, -1, ""},
        {"null element",
         "[" + goodEntry("a1") + ",null," + goodEntry("a3") + "]",
         Verdict::Refused,
         {"element-not-object"},
         1,
         ""},
        {"number id", R"j([{"id":42,"word":"x"}])j", Verdict::Problems, {"not-text", "missing-id"}, 0, "id"},
        {"array meaning",
         "[" + goodEntry("a1", R"j(,"japanese_mean":["分析"])j") + "]",
         Verdict::Problems,
         {"not-text"},
         0,
         "japanese_mean"},
        {"no id", R"j([{"word":"x"}])j", Verdict::Problems, {"missing-id"}, 0, "id"},
        {"duplicate id",
         "[" + goodEntry("a1") + "," + goodEntry("a1") + "]",
         Verdict::Problems,
         {"duplicate-id"},
         1,
         "id"},
        {"no word", R"j([{"id":"a1","word":""}])j", Verdict::Problems, {"missing-word"}, 0, "word"},
        {"null word", R"j([{"id":"a1","word":null}])j", Verdict::Problems, {"not-text", "missing-word"}, 0, "word"},
        {"phonetic without slashes",
         "[" + goodEntry("a1", R"j(,"uk_pronun":"ˈænəlaɪz")j") + "]",
         Verdict::Problems,
         {"phonetic-form"},
         0,
         "uk_pronun"},
        {"phonetic with inner slash",
         "[" + goodEntry("a1", R"j(,"us_pronun":"/a/b/")j") + "]",
         Verdict::Problems,
         {"phonetic-form"},
         0,
         "us_pronun"},
        {"type shown unchanged",
         "[" + goodEntry("a1", R"j(,"type":"verb")j") + "]",
         Verdict::Problems,
         {"type-unknown"},
         0,
         "type"},
        {"plain type",
         "[" + goodEntry("a1", R"j(,"type":"adj")j") + "]",
         Verdict::Problems,
         {"type-unknown"},
         0,
         "type"},
        {"recording with a line break",
         "[" + goodEntry("a1", R"j(,"uk_voice_b64":"SUQz\nBAA=")j") + "]",
         Verdict::Problems,
         {"recording-not-base64"},
         0,
         "uk_voice_b64"},
        {"recording not mp3",
         "[" + goodEntry("a1", R"j(,"us_voice_b64":"aGVsbG8gd29ybGQ=")j") + "]",
         Verdict::Problems,
         {"recording-not-mp3"},
         0,
         "us_voice_b64"},
        {"empty meaning",
         "[" + goodEntry("a1", R"j(,"korean_mean":"  ")j") + "]",
         Verdict::Problems,
         {"empty-meaning"},
         0,
         "korean_mean"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckReport report = checkCatalogue(c.json);
        EXPECT_EQ(report.verdict, c.verdict);
        // A set, so repeats and order do not matter here; only the first problem's position is
        // checked below.
        std::set<std::string> kinds;
        for (const Problem& p : report.problems) kinds.insert(p.kind);
        EXPECT_EQ(kinds, c.kinds);
        if (!c.kinds.empty()) {
            ASSERT_FALSE(report.problems.empty());
            EXPECT_EQ(report.problems.front().index, c.index);
            EXPECT_EQ(report.problems.front().field, c.field);
        }
        // A refused catalogue counts no words, even where good elements stand on both sides of the
        // bad one.
        EXPECT_EQ(report.words == 0, c.verdict == Verdict::Refused || c.json == "[]");
    }
}

// Problem kinds with their fields.
using Found = std::set<std::pair<std::string, std::string>>;

// What check reports for one word with `fields` (JSON members after the id, e.g.
// R"("word":"cat","eg":"...")").
Found problemsOf(const std::string& fields) {
    // The fields must not be empty, since the comma after the id would then make the JSON invalid.
    const CheckReport report = checkCatalogue(R"j([{"id":"w1",)j" + fields + "}]");
    Found found;
    for (const Problem& p : report.problems) found.insert({p.kind, p.field});
    // Checks the verdict on each use: one well-formed word is never refused, and any problem at
    // all rules out a clean verdict.
    EXPECT_EQ(report.verdict, found.empty() ? Verdict::Clean : Verdict::Problems);
    return found;
}

// Nothing is escaped, so keys and values must hold no quotes or backslashes.
std::string member(const std::string& key, const std::string& value) {
    return "\"" + key + "\":\"" + value + "\"";
}

// The word is part of the case because several rules compare a field with the word it belongs to.
// The field must be one other than "word", which the helper already writes.
struct ContentCase {
    std::string word;
    std::string field;  // the field the case fills
    std::string value;
    bool flagged;  // whether `kind` is reported on `field`
};

// The two directions differ in strictness. A flagged case needs the given kind on its field and
// may carry other problems; an unflagged one must be free of every kind, so its text has to pass
// all the other rules too.
void expectContentCases(const std::string& kind, const std::vector<ContentCase>& cases) {
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(c.word + " " + c.field + " \"" + c.value + "\"");
        const auto found = problemsOf(member("word", c.word) + "," + member(c.field, c.value));
        EXPECT_EQ(found.contains({kind, c.field}), c.flagged);
        if (!c.flagged) {
            // The message is evaluated only when the expectation fails, and then the set has a
            // first element to read.
            EXPECT_TRUE(found.empty()) << "reported " << found.begin()->first;
        }
    }
}

TEST(Check, BlocklistedWordsAndRenderings) {
    // Whole words only, whatever the case; a word whose main sense is innocent is not listed.
    const std::pair<std::string, bool> words[] = {
        {"gook", true},   {"Coon", true},    {"you bastard", true}, {"raccoon", false},
        {"spice", false}, {"assess", false}, {"cock", false},
    };
    for (const auto& [word, flagged] : words) {
        SCOPED_TRACE(word);
        // Compared as a whole set, so a listed word must give this one problem and nothing else.
        const Found expected = flagged ? Found{{"blocklisted", "word"}} : Found{};
        EXPECT_EQ(problemsOf(member("word", word)), expected);
    }
    // Renderings anywhere in a meaning; one written in kana only as a whole run of kana.
    const std::vector<ContentCase> cases = {
        {"idiotic", "chinese_mean", "二屄；騃", true},      {"cockroach", "japanese_mean", "ゴキブリ、チョン", true},
        {"prick", "japanese_mean", "ちんこ、ちんぽ", true}, {"luncheon", "japanese_mean", "昼餐、ランチョン", false},
        {"pachinko", "japanese_mean", "パチンコ", false},   {"uvula", "japanese_mean", "口蓋垂、のどちんこ", false},
        {"lousy", "japanese_mean", "下手くそ", false},
    };
    // In the cockroach case a comma ends the kana run, so the listed word stands alone and is
    // reported. In the luncheon case the same kana are the tail of a longer run and are passed
    // over.
    expectContentCases("blocklisted", cases);
}

TEST(Check, ShippedBlocklistHoldsTheKnownSlurs) {
    for (const char* word : {"gook", "coon", "squaw", "spic", "nigger", "faggot", "kike", "fuck", "cunt"}) {
        SCOPED_TRACE(word);
        // The lookup returns the matching entry itself, not just a yes or no, so reports can say
        // what was matched.
        EXPECT_EQ(Blocklist::shipped().entryForWord(word), word);
    }
    // Only the matching part of the meaning comes back, without the text after the separator.
    EXPECT_EQ(Blocklist::shipped().renderingIn("淫穴；蜜穴"), "淫穴");
}

TEST(Check, BlocklistSkipsCommentsAndMatchesWholeWordsOrKanaRuns) {
    // The first text holds words and the second renderings, one to a line. The input mixes line
    // endings, a blank line, spaces round an entry, a capital letter and comments with and without
    // a space after the mark, so the lookups below also show that entries are trimmed and lowered.
    const Blocklist blocklist("# slurs\r\n\n  Gook \r\nhalf-breed\n#coon\n", "# kana\nチョン\n屄\n");
    struct Case {
        std::string text;
        std::string_view word;       // entryForWord(text)
        std::string_view rendering;  // renderingIn(text)
    };
    // An empty result means no match. A word entry matches inside a phrase but not as part of a
    // longer word. A kana rendering may be bounded by punctuation or by a kanji, but not by more
    // kana, and a run that fails does not end the search: a later run in the same text can still
    // match. A kanji rendering matches anywhere.
    const Case cases[] = {
        {"gook", "gook", ""},
        {"GOOK", "gook", ""},
        {"a gook", "gook", ""},
        {"half-breed", "half-breed", ""},
        {"gooks", "", ""},
        {"coon", "", ""},
        {"# slurs", "", ""},
        {"チョン", "", "チョン"},
        {"ゴキブリ・チョン", "", "チョン"},
        {"チョン公", "", "チョン"},
        {"クエスチョン", "", ""},
        {"チョンマゲ", "", ""},
        {"ランチョン、チョン", "", "チョン"},
        {"二屄", "", "屄"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(blocklist.entryForWord(c.text), c.word);
        EXPECT_EQ(blocklist.renderingIn(c.text), c.rendering);
    }
}

TEST(Check, CutMeanings) {
    // An ellipsis at the end, as one character or three dots and with or without a space after it,
    // marks a cut meaning in English, Vietnamese and Korean. Chinese and Japanese use it to show
    // where a word goes, as in the "percent" case, so it is accepted there. A meaning that is
    // nothing but an ellipsis is accepted too.
    const std::vector<ContentCase> cases = {
        {"accelerator", "english_mean", "a pedal that controls the…", true},
        {"filibuster", "english_mean", "legislation that he (or she)…", true},
        {"abacus", "english_mean", "a frame with beads...", true},
        {"abacus", "english_mean", "a frame with beads… ", true},
        {"abacus", "vietnamese_mean", "bàn tính…", true},
        {"abacus", "korean_mean", "주판…", true},
        {"abacus", "english_mean", "a frame with beads", false},
        {"percent", "chinese_mean", "百分之…", false},
        {"consist", "chinese_mean", "由…组成", false},
        {"ellipsis", "japanese_mean", "リーダー、…", false},
        {"ellipsis", "english_mean", "…", false},
    };
    expectContentCases("cut-meaning", cases);
}

TEST(Check, OneCharacterChineseForALongerWord) {
    // The meaning is split at separators and is flagged when every part is a single Chinese
    // character. Two such parts are still flagged, while one longer part clears the whole meaning,
    // and single Latin letters do not count. Length alone does not decide which words are
    // affected: "able" and "make" both have four letters but differ, and "league" passes.
    const std::vector<ContentCase> cases = {
        {"ability", "chinese_mean", "才", true},        {"abandon", "chinese_mean", "捐；舍", true},
        {"remain", "chinese_mean", "待, 剩", true},     {"above", "chinese_mean", "上", true},
        {"able", "chinese_mean", "能", true},           {"ability", "chinese_mean", "能力", false},
        {"ability", "chinese_mean", "才；能力", false}, {"cat", "chinese_mean", "猫", false},
        {"make", "chinese_mean", "做", false},          {"league", "chinese_mean", "联", false},
        {"eye", "chinese_mean", "眼", false},           {"yes", "chinese_mean", "是", false},
        {"ability", "chinese_mean", "A；B", false},
    };
    expectContentCases("one-character-chinese", cases);
}

TEST(Check, ExampleWithoutTheWordOrAForm) {
    // Regular forms count as the word, including a doubled consonant, y turned to i, ie turned to
    // y and a possessive, whatever the case. An irregular form such as "ran" is reported. Matching
    // is by whole words, so "scattered" does not contain "cat", and each word of a phrase must
    // appear, though in any order.
    const std::vector<ContentCase> cases = {
        {"study", "eg", "She studied law in Paris.", false},
        {"run", "eg", "He was running late.", false},
        {"analyse", "eg", "The team analysed the results.", false},
        {"make", "eg", "We are making progress.", false},
        {"die", "eg", "The plant is dying.", false},
        {"happy", "eg", "the happiest day", false},
        {"Run", "eg", "RUNS every day", false},
        {"arbitrator", "eg", "the arbitrator's authority", false},
        {"ice cream", "eg", "cream with crushed ice", false},
        {"run", "eg", "The river ran dry.", true},
        {"cat", "eg", "We scattered the seeds.", true},
        {"aborigine", "eg", "grants to aboriginal students", true},
        {"ice cream", "eg", "a bowl of ice", true},
    };
    expectContentCases("example-without-word", cases);
}

// Phonetic spellings written as espeak-ng writes them rather than as a learner's dictionary does.
TEST(Check, PhoneticStressMarkBeforeTheVowel) {
    // The mark belongs before the consonants that open the stressed syllable. In /əbˈʌndəns/ the b
    // stands before the mark and a vowel follows it, so the b has been cut from its syllable;
    // /əˈbʌndəns/ has it right. The accepted cases are places where a vowel may properly follow
    // the mark.
    expectContentCases("phonetic-stress-before-vowel",
                       {
                           {"abundance", "uk_pronun", "/əbˈʌndəns/", true},
                           {"expensive", "us_pronun", "/ekspˈensɪv/", true},
                           {"environment", "uk_pronun", "/envˈaɪrənmənt/", true},
                           {"enable", "uk_pronun", "/ɪnˈeɪbəl/", true},  // "en-" is no prefix that keeps its n
                           {"abundance", "uk_pronun", "/əˈbʌndəns/", false},
                           {"expensive", "uk_pronun", "/ɪkˈspensɪv/", false},
                           {"after", "uk_pronun", "/ˈɑːftə/", false},     // at the start of the word
                           {"create", "uk_pronun", "/kriˈeɪt/", false},   // after a vowel
                           {"unable", "uk_pronun", "/ʌnˈeɪbəl/", false},  // after a prefix that keeps its consonant
                           {"dishonest", "us_pronun", "/dɪsˈɑːnɪst/", false},
                       });
}

TEST(Check, PhoneticStressMarkOnOneSyllable) {
    // A stress mark tells nothing when there is a single syllable to carry it. The accepted cases
    // show that counting syllables takes more than counting separate vowels: the final l of
    // "legal" makes a second syllable, and the vowel sequences in "fire" and "idea" may carry a
    // mark as well.
    expectContentCases("phonetic-stress-one-syllable",
                       {
                           {"ball", "uk_pronun", "/bˈɔːl/", true},
                           {"ask", "us_pronun", "/ˈæsk/", true},
                           {"ball", "uk_pronun", "/bɔːl/", false},
                           {"legal", "uk_pronun", "/ˈliːɡl/", false},  // Oxford's syllabic l
                           {"fire", "uk_pronun", "/ˈfaɪə/", false},
                           {"idea", "uk_pronun", "/aɪˈdɪə/", false},
                       });
}

TEST(Check, PhoneticSeveralPrimaryStresses) {
    // Only the primary mark is counted. A secondary mark before a primary one, as in the last
    // case, is the usual way to write a long word.
    expectContentCases("phonetic-several-primary-stresses", {
                                                                {"auctioneer", "uk_pronun", "/ˈɔːkʃənˈɪə/", true},
                                                                {"sixteen", "us_pronun", "/ˈsɪkˈstiːn/", true},
                                                                {"auctioneer", "uk_pronun", "/ˌɔːkʃəˈnɪə/", false},
                                                            });
}

TEST(Check, PhoneticEspeakOnlySymbols) {
    // Some symbols depend on what stands next to them: a plain "a" is reported in /bak/ but
    // accepted as the start of the diphthongs in /taɪm/ and /naʊ/. The accepted cases also keep a
    // long rhotic vowel and a nasal vowel from being caught by mistake.
    expectContentCases("phonetic-espeak-symbol", {
                                                     {"after", "uk_pronun", "/ˈɑːftɐ/", true},
                                                     {"wanted", "us_pronun", "/ˈwɑːntᵻd/", true},
                                                     {"butter", "us_pronun", "/ˈbʌɾɚ/", true},
                                                     {"carry", "uk_pronun", "/ˈkæɹi/", true},
                                                     {"back", "uk_pronun", "/bak/", true},  // en-gb's northern TRAP
                                                     {"button", "us_pronun", "/ˈbʌʔn̩/", true},
                                                     {"adore", "us_pronun", "/əˈdoːr/", true},
                                                     {"butter", "us_pronun", "/ˈbʌtɚ/", false},
                                                     {"button", "us_pronun", "/ˈbʌtən/", false},
                                                     {"time", "uk_pronun", "/taɪm/", false},
                                                     {"now", "uk_pronun", "/naʊ/", false},
                                                     {"hurry", "us_pronun", "/ˈhɝːi/", false},
                                                     {"croissant", "uk_pronun", "/ˈkwæsɒ̃/", false},
                                                 });
    const CheckReport report = checkCatalogue(R"j([{"id":"w1","word":"abandon","uk_pronun":"/ɐbˈændən/"}])j");
    // Searched for by kind because this spelling also has a consonant before its stress mark and
    // may be reported for that too. The message must name the symbol so the editor knows what to
    // change.
    const auto found = std::find_if(report.problems.begin(), report.problems.end(),
                                    [](const Problem& p) { return p.kind == "phonetic-espeak-symbol"; });
    ASSERT_NE(found, report.problems.end());
    EXPECT_NE(found->message.find("ɐ"), std::string::npos) << found->message;
}

TEST(Check, NamesTheElementByIdElseByWord) {
    const CheckReport report = checkCatalogue(R"j([{"id":"w7","word":"a","type":"x"},{"word":"bee","type":"x"}])j");
    // The second element gives two of the three problems, and both carry its word as key because
    // it has no id. The set below therefore holds two keys.
    ASSERT_EQ(report.problems.size(), 3u);  // two unknown types, one missing id
    std::set<std::string> keys;
    for (const Problem& p : report.problems) keys.insert(p.key);
    EXPECT_EQ(keys, (std::set<std::string>{"w7", "bee"}));
}

TEST(Check, CountsMeaningsPerLanguageInBothReports) {
    const CheckReport report = checkCatalogue(
        R"j([{"id":"1","word":"a","english_mean":"x","chinese_mean":"甲"},{"id":"2","word":"b","english_mean":"y","japanese_mean":""}])j");
    // The English count comes first and the Chinese one last. The empty Japanese meaning does not
    // count as present.
    EXPECT_EQ(report.meaningsPresent, (std::array<std::size_t, 5>{2, 0, 0, 0, 1}));
    const std::string text = formatCheckText("c.json", report);
    EXPECT_NE(text.find("english_mean 2 (100.0%)"), std::string::npos) << text;
    EXPECT_NE(text.find("chinese_mean 1 (50.0%)"), std::string::npos) << text;
    const std::string json = formatCheckJson("c.json", report);
    // The parsed elements point into the parser's memory, so the parser must live as long as they
    // are read.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(json).get(root), simdjson::SUCCESS) << json;
    EXPECT_EQ(int64_t(root["meanings"]["chinese_mean"]["words"].get_int64().value()), 1);
    EXPECT_DOUBLE_EQ(root["meanings"]["chinese_mean"]["percent"].get_double().value(), 50.0);
    // A language without a single meaning is still listed, at zero percent, rather than left out.
    EXPECT_DOUBLE_EQ(root["meanings"]["korean_mean"]["percent"].get_double().value(), 0.0);
}

// Counts problems, not words: the first word is listed both as a word and by its Japanese meaning,
// the second by its Chinese meaning, which makes three problems in two words. The text report
// names the words by id.
TEST(Check, ReportsCountBlocklistedProblemsForCi) {
    struct Case {
        std::string json;
        int64_t blocklisted;
        std::string textNames;  // what the text report's blocklisted line lists, or empty
    };
    const Case cases[] = {
        {"[" + goodEntry("a1") + "]", 0, ""},
        {R"j([{"id":"g","word":"gook","japanese_mean":"チョン"},)j"
         R"j({"id":"w","word":"floozy","chinese_mean":"荡妇"}])j",
         3, "blocklisted content in 2 words: g, w"},
    };
    for (const Case& c : cases) {
        const CheckReport report = checkCatalogue(c.json);
        const std::string json = formatCheckJson("c.json", report);
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        ASSERT_EQ(parser.parse(json).get(root), simdjson::SUCCESS) << json;
        EXPECT_EQ(int64_t(root["blocklisted"].get_int64().value()), c.blocklisted);
        simdjson::dom::element counted;
        if (c.blocklisted == 0) {
            // The top-level total is present even at zero, but the per-kind counts leave out kinds
            // that did not occur.
            EXPECT_NE(root["counts"]["blocklisted"].get(counted), simdjson::SUCCESS);
        } else {
            EXPECT_EQ(int64_t(root["counts"]["blocklisted"].get_int64().value()), c.blocklisted);
            EXPECT_EQ(report.verdict, Verdict::Problems);
        }
        const std::string text = formatCheckText("c.json", report);
        EXPECT_EQ(text.find("blocklisted content") != std::string::npos, !c.textNames.empty()) << text;
        if (!c.textNames.empty()) {
            EXPECT_NE(text.find(c.textNames), std::string::npos) << text;
        }
    }
}

TEST(Check, JsonReportIsJsonWithEveryProblem) {
    // The id is written with an escaped quote and reads as a"1 once parsed, so the report has to
    // escape it again to stay valid JSON. Both elements share it, which makes the second a
    // duplicate.
    const std::string text = "[" + goodEntry("a\\\"1", R"j(,"type":"noun")j") + "," + goodEntry("a\\\"1") + "]";
    const CheckReport report = checkCatalogue(text);
    const std::string json = formatCheckJson("dir/c.json", report);
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(json).get(root), simdjson::SUCCESS) << json;
    EXPECT_EQ(std::string_view(root["verdict"].get_string().value()), "problems");
    EXPECT_EQ(int64_t(root["words"].get_int64().value()), 2);
    simdjson::dom::array problems = root["problems"].get_array().value();
    // The report must leave no problem out. The problems also keep the checker's order, with the
    // unknown type of element 0 before the one found on element 1.
    ASSERT_EQ(problems.size(), report.problems.size());
    EXPECT_EQ(std::string_view(problems.at(0)["key"].get_string().value()), "a\"1");
    EXPECT_EQ(std::string_view(problems.at(0)["problem"].get_string().value()), "type-unknown");
    EXPECT_EQ(int64_t(problems.at(1)["index"].get_int64().value()), 1);
}

}  // namespace
}  // namespace tessary::catalogue
