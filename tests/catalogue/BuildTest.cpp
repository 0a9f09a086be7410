/*
 * Runs the catalogue builder end to end in a temporary folder and reads its output back through
 * the app's own parser. The fixture gives good content and a small pronouncing dictionary; a test
 * alters an option or an input, builds, then looks at the summary, the words or the error. Since
 * built() reads the file that options() names as output, it needs a successful build before it. A
 * failed build must return no summary, explain itself in the error string and leave an earlier
 * output file as it was.
 */
#include <gtest/gtest.h>

#include <map>

#include <simdjson.h>

#include "core/CatalogueParser.h"
#include "tests/catalogue/SourceFixtures.h"
#include "tools/catalogue/Build.h"
#include "tools/catalogue/Check.h"

namespace tessary::catalogue {
namespace {

using testing::TempFolder;

struct BuildFixture : ::testing::Test {
    TempFolder folder;
    // Initialised after the folder it is written into, so the order of these two members matters.
    std::string content = testing::writeContent(folder.path());

    BuildOptions options() const {
        BuildOptions o;
        o.output = folder.file("out.json");
        o.progress = false;
        o.content = content;
        // The macro is a string literal joined to the file name at compile time.
        o.cmudict = TESSARY_FIXTURES_DIR "/cmudict-excerpt.js";
        return o;
    }

    // Indexes the written words by name. Output that is not JSON throws from value(), while JSON
    // the app's parser rejects gives an empty map, which the callers' size check or at() then
    // turns into a failure.
    std::map<std::string, Word> built() const {
        const std::string text = testing::readFile(folder.file("out.json"));
        simdjson::dom::parser parser;
        // simdjson may read past the end of its input, so the text is copied into a buffer with
        // spare room.
        const simdjson::padded_string padded(text);
        const auto words = wordsFromCatalogue(parser.parse(padded).value());
        std::map<std::string, Word> byName;
        if (words)
            for (const Word& w : *words) byName[std::string(*w.name())] = w;
        return byName;
    }
};

TEST_F(BuildFixture, JoinsTheContentWithThePhoneticsInWordOrder) {
    std::string error;
    const auto summary = buildCatalogue(options(), error);
    ASSERT_TRUE(summary) << error;
    EXPECT_EQ(summary->words, 3u);
    EXPECT_EQ(summary->withChinese, 2u);
    EXPECT_EQ(summary->withVietnamese, 1u);
    const std::string text = testing::readFile(folder.file("out.json"));
    // Order is checked on the raw text because the map from built() sorts by name and would hide a
    // wrong one.
    EXPECT_LT(text.find("\"analysis\""), text.find("\"rapid\""));
    EXPECT_LT(text.find("\"rapid\""), text.find("\"study\""));

    const auto words = built();
    ASSERT_EQ(words.size(), 3u);
    const Word& study = words.at("study");
    EXPECT_EQ(study.id(), "study");
    EXPECT_EQ(study.type(), "(v)");
    EXPECT_EQ(study.en(), "consider in detail and subject to an analysis");
    EXPECT_EQ(study.eg(), "We studied the plans carefully");
    EXPECT_EQ(study.jp(), "研究する");
    EXPECT_EQ(study.cn(), "研究；学习");
    EXPECT_FALSE(study.vi());
    const Word& rapid = words.at("rapid");
    EXPECT_EQ(rapid.vi(), "nhanh");
    EXPECT_EQ(rapid.kr(), "빠른");
    // Absent, not empty, where the stage gave nothing.
    const Word& analysis = words.at("analysis");
    EXPECT_FALSE(analysis.eg());
    EXPECT_FALSE(analysis.jp());
    EXPECT_FALSE(analysis.suk());
    // The content names no phonetics for these checks to compare, so only the form is tested: a
    // slash at both ends and at least two bytes between them.
    for (const auto& [name, w] : words) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(w.puk() && w.pus());
        EXPECT_TRUE(w.puk()->front() == '/' && w.puk()->back() == '/' && w.puk()->size() > 3) << *w.puk();
        EXPECT_TRUE(w.pus()->front() == '/' && w.pus()->back() == '/' && w.pus()->size() > 3) << *w.pus();
    }
    const CheckReport report = checkCatalogue(text);
    // Lesser problems are allowed here; the output just has to be a catalogue the checker can
    // read.
    EXPECT_NE(report.verdict, Verdict::Refused) << formatCheckText("out.json", report);
    EXPECT_EQ(report.words, 3u);
}

// The second build overwrites the first with the same options, so anything that varies between
// runs, such as a time or an unstable order, would show up as a difference.
TEST_F(BuildFixture, SameContentGivesTheSameBytes) {
    std::string error;
    ASSERT_TRUE(buildCatalogue(options(), error)) << error;
    const std::string first = testing::readFile(folder.file("out.json"));
    ASSERT_TRUE(buildCatalogue(options(), error)) << error;
    EXPECT_EQ(testing::readFile(folder.file("out.json")), first);
}

TEST_F(BuildFixture, BadContentFailsClearlyAndKeepsTheOldOutput) {
    struct Case {
        const char* name;
        std::string content;  // empty: no file at all
        const char* mentions;
    };
    const Case cases[] = {
        {"missing file", "", "missing.jsonl"},
        {"not an object", "{\"word\": \"a\"}\n[1, 2]\n", "line 2 is not a JSON object"},
        {"cut off", "{\"word\": \"a\", \"type\": \"(n)\"", "line 1 is not a JSON object"},
        {"no word", "{\"type\": \"(n)\"}\n", "line 1 has no \"word\""},
        {"twice", "{\"word\": \"a\"}\n{\"word\": \"a\"}\n", "\"a\" comes twice"},
        {"empty", "\n\n", "no words"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back for each case, so that the last check compares against a known old output.
        testing::writeFile(folder.file("out.json"), "[]\n");
        BuildOptions o = options();
        // This path is never written. The first case keeps it, and the others replace it with a
        // file holding their content.
        o.content = folder.file("missing.jsonl");
        if (!c.content.empty()) {
            o.content = folder.file("bad.jsonl");
            testing::writeFile(o.content, c.content);
        }
        std::string error;
        EXPECT_FALSE(buildCatalogue(o, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(testing::readFile(folder.file("out.json")), "[]\n");
    }
    // A pronouncing dictionary that is not there.
    BuildOptions o = options();
    // The old output is still the one written in the last round of the loop, which the check below
    // relies on.
    o.cmudict = folder.file("no-cmudict.js");
    std::string missing;
    EXPECT_FALSE(buildCatalogue(o, missing));
    EXPECT_NE(missing.find("CMU Pronouncing Dictionary"), std::string::npos) << missing;
    EXPECT_EQ(testing::readFile(folder.file("out.json")), "[]\n");
    // An output folder that does not exist.
    o = options();
    // The builder is expected to fail rather than create the missing folders.
    o.output = folder.file("no/such/folder/out.json");
    std::string error;
    EXPECT_FALSE(buildCatalogue(o, error));
    EXPECT_NE(error.find("out.json"), std::string::npos) << error;
}

TEST_F(BuildFixture, AStageThatCannotRunFailsTheBuild) {
    testing::writeFile(folder.file("out.json"), "[]\n");
    BuildOptions o = options();
    // With no content file named, the builder has to run its Python stage, and the interpreter
    // given below does not exist. The error must name that path so the user can see what failed to
    // start.
    o.content.clear();
    o.cache = folder.file("cache");
    o.python = folder.file("no-such-python");
    std::string error;
    EXPECT_FALSE(buildCatalogue(o, error));
    EXPECT_NE(error.find("no-such-python"), std::string::npos) << error;
    EXPECT_EQ(testing::readFile(folder.file("out.json")), "[]\n");
}

// The same MP3 serves for each voice, so these checks are about which word and accent a recording
// lands on.
TEST_F(BuildFixture, RecordingsFromTheVoicesStageAreMp3sTheAppPlays) {
    const std::string mp3 = testing::mp3Base64();
    BuildOptions o = options();
    o.recordings = true;
    o.recordingsFile = folder.file("recordings.jsonl");
    // "analysis" has no line: it keeps no recording, as a word the voices could not say.
    testing::writeFile(o.recordingsFile, "{\"word\": \"study\", \"uk_voice_b64\": \"" + mp3 +
                                             "\", \"us_voice_b64\": \"" + mp3 +
                                             "\"}\n{\"word\": \"rapid\", \"uk_voice_b64\": \"" + mp3 + "\"}\n");
    std::string error;
    const auto summary = buildCatalogue(o, error);
    ASSERT_TRUE(summary) << error;
    // Recordings are counted per voice: two for "study" and one for "rapid" make three.
    EXPECT_EQ(summary->recordings, 3u);
    const auto words = built();
    EXPECT_EQ(words.at("study").suk(), mp3);
    EXPECT_EQ(words.at("study").sus(), mp3);
    EXPECT_EQ(words.at("rapid").suk(), mp3);
    EXPECT_FALSE(words.at("rapid").sus());
    EXPECT_FALSE(words.at("analysis").suk());
    const CheckReport report = checkCatalogue(testing::readFile(folder.file("out.json")));
    EXPECT_NE(report.verdict, Verdict::Refused) << formatCheckText("out.json", report);

    // A recordings file that is not the stage's keeps the old catalogue.
    const std::string before = testing::readFile(folder.file("out.json"));
    // The line names no word, so the recording cannot be joined to anything and the build fails,
    // naming the line.
    testing::writeFile(o.recordingsFile, "{\"uk_voice_b64\": \"x\"}\n");
    EXPECT_FALSE(buildCatalogue(o, error));
    EXPECT_NE(error.find("recordings line 1"), std::string::npos) << error;
    EXPECT_EQ(testing::readFile(folder.file("out.json")), before);
}

}  // namespace
}  // namespace tessary::catalogue
