/*
 * Feeds small JSON catalogues to checkCatalogue and compares the reports with what each input
 * should give. A table covers the kinds of problem one at a time; shorter tests cover how a
 * problem names its element, the meaning counts and the JSON form of the report. Many inputs come
 * from goodEntry, which yields an entry without problems, so whatever such a case reports is due
 * to the text it adds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <simdjson.h>

#include "tools/catalogue/Check.h"
#include "tests/catalogue/SourceFixtures.h"

namespace tessary::catalogue {
namespace {

// A word the app shows with nothing missing or odd; cases below spoil one thing at a time.
std::string goodEntry(const std::string& id, const std::string& extra = "") {
    // The id goes in as raw JSON text, so a quote in it must already be escaped. extra has to
    // start with a comma and may repeat a key from above: with ,"type":"verb" the entry has two
    // types, and the cases expect the later one to be judged.
    return R"j({"id":")j" + id +
           R"j(","word":"analyse","type":"(v)","english_mean":"to examine",)j"
           R"j("uk_pronun":"/ˈænəlaɪz/","us_pronun":"/ˈænəlaɪz/")j" +
           extra + "}";
}

struct CheckCase {
    const char* name;
    std::string json;
    Verdict verdict;
    std::set<std::string> kinds;  // every problem kind reported
    long index;                   // index of the first problem (-1 for the file)
    std::string field;            // field of the first problem
};

TEST(Check, ReportsEachProblemWithItsElementAndField) {
    const std::string mp3 = testing::mp3Base64();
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
        std::set<std::string> kinds;
        // The set drops repeats and order, so a case fails on a missing or an extra kind but not
        // on how many problems share one.
        for (const Problem& p : report.problems) kinds.insert(p.kind);
        EXPECT_EQ(kinds, c.kinds);
        // Clean cases have no first problem, so the index and field they give in the table are not
        // compared.
        if (!c.kinds.empty()) {
            // front() on an empty vector is undefined, so the whole test stops here instead.
            ASSERT_FALSE(report.problems.empty());
            EXPECT_EQ(report.problems.front().index, c.index);
            EXPECT_EQ(report.problems.front().field, c.field);
        }
        // A refused catalogue counts no words at all: with null as the second element, the good
        // entries around it are not counted either. The empty array is the one clean case with
        // zero words.
        EXPECT_EQ(report.words == 0, c.verdict == Verdict::Refused || c.json == "[]");
    }
}

TEST(Check, NamesTheElementByIdElseByWord) {
    // The second element has no id, so both its problems carry the word bee as key, while the
    // first is named by its id w7 although it has a word too.
    const CheckReport report = checkCatalogue(R"j([{"id":"w7","word":"a","type":"x"},{"word":"bee","type":"x"}])j");
    ASSERT_EQ(report.problems.size(), 3u);  // two unknown types, one missing id
    std::set<std::string> keys;
    for (const Problem& p : report.problems) keys.insert(p.key);
    EXPECT_EQ(keys, (std::set<std::string>{"w7", "bee"}));
}

TEST(Check, CountsMeaningsPerLanguage) {
    const CheckReport report = checkCatalogue(
        R"j([{"id":"1","word":"a","english_mean":"x","chinese_mean":"甲"},{"id":"2","word":"b","english_mean":"y","japanese_mean":""}])j");
    // The first slot counts English, present in both entries, and the last Chinese, present in
    // one. The empty Japanese text counts as no meaning.
    EXPECT_EQ(report.meaningsPresent, (std::array<std::size_t, 5>{2, 0, 0, 0, 1}));
}

TEST(Check, JsonReportIsJsonWithEveryProblem) {
    // The id stands in the JSON text as a\"1 and is a"1 once parsed. Both entries share it, so the
    // first gives an unknown type at index 0 and the second a repeated id at index 1.
    const std::string text = "[" + goodEntry("a\\\"1", R"j(,"type":"noun")j") + "," + goodEntry("a\\\"1") + "]";
    const CheckReport report = checkCatalogue(text);
    const std::string json = formatCheckJson("dir/c.json", report);
    // The elements read below live in the parser's memory, so the parser must outlast them.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(json).get(root), simdjson::SUCCESS) << json;
    EXPECT_EQ(std::string_view(root["verdict"].get_string().value()), "problems");
    EXPECT_EQ(int64_t(root["words"].get_int64().value()), 2);
    simdjson::dom::array problems = root["problems"].get_array().value();
    ASSERT_EQ(problems.size(), report.problems.size());
    // Reading the key back with its quote shows that the report escapes text it takes from the
    // catalogue.
    EXPECT_EQ(std::string_view(problems.at(0)["key"].get_string().value()), "a\"1");
    EXPECT_EQ(std::string_view(problems.at(0)["problem"].get_string().value()), "type-unknown");
    EXPECT_EQ(int64_t(problems.at(1)["index"].get_int64().value()), 1);
}

}  // namespace
}  // namespace tessary::catalogue
