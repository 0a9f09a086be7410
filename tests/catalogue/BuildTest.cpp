/*
 * Builds word catalogues from small source files written to a temporary folder and reads the
 * result back through the app's own parser. The fixture prepares the sources and the options; a
 * test runs buildCatalogue() and then built(), which reads whatever out.json holds at that moment.
 * Covered are the choice of words, the source of each field, repeatable output, failures that must
 * leave the old file alone, and recordings. The last test reads the WordNet sources directly.
 */
#include <gtest/gtest.h>

#include <map>

#include <simdjson.h>

#include "tools/catalogue/Build.h"
#include "core/CatalogueParser.h"
#include "tools/catalogue/Check.h"
#include "tests/catalogue/SourceFixtures.h"
#include "tools/catalogue/WordNet.h"

namespace tessary::catalogue {
namespace {

using testing::Sources;
using testing::TempFolder;

struct BuildFixture : ::testing::Test {
    // The folder must be declared before the sources, which are written into it during
    // construction.
    TempFolder folder;
    Sources sources = testing::writeSources(folder.path());

    // The default of 100 is far above the five suitable words in the sources, so the limit does
    // not affect a test unless it passes a smaller number.
    BuildOptions options(std::size_t words = 100) const {
        BuildOptions o;
        o.output = folder.file("out.json");
        o.words = words;
        o.progress = false;
        o.wordnet = sources.wordnet;
        o.frequency = sources.frequency;
        o.cedict = sources.cedict;
        o.freedict = sources.freedict;
        o.edict = sources.edict;
        return o;
    }

    // Indexes the parsed words by name. Invalid JSON throws from value(), while a catalogue the
    // parser rejects gives an empty map, which the callers' counts then catch. Words sharing a
    // name would collapse into one entry.
    std::map<std::string, Word> built() const {
        const std::string text = testing::readFile(folder.file("out.json"));
        simdjson::dom::parser parser;
        // simdjson reads beyond the end of its input, so the text is copied into a buffer with the
        // padding it needs.
        const simdjson::padded_string padded(text);
        const auto words = wordsFromCatalogue(parser.parse(padded).value());
        std::map<std::string, Word> byName;
        if (words)
            for (const Word& w : *words) byName[std::string(*w.name())] = w;
        return byName;
    }
};

TEST_F(BuildFixture, ChoosesFrequentWordNetLemmasThatSuitACard) {
    std::string error;
    const auto summary = buildCatalogue(options(), error);
    ASSERT_TRUE(summary) << error;
    const auto words = built();
    std::vector<std::string> names;
    for (const auto& [name, w] : words) names.push_back(name);
    // Left out: "do" (too short), "Paris" (a name), "don" (of "don't"), "days" (plural of "day"),
    // "ass" and "darn" (vulgar senses), "felt" (a form of "feel"), "xyzzy" (not in WordNet).
    EXPECT_EQ(names, (std::vector<std::string>{"analysis", "quickly", "rapid", "study", "studying"}));
    // The summary counts the words written, not the candidates looked at.
    EXPECT_EQ(summary->words, 5u);

    // Only the most frequent when fewer are asked for, still in alphabetical order.
    ASSERT_TRUE(buildCatalogue(options(2), error)) << error;
    // The map from built() sorts by name itself, so the order in the file can be seen only in its
    // raw text.
    const std::string text = testing::readFile(folder.file("out.json"));
    EXPECT_LT(text.find("\"analysis\""), text.find("\"study\""));
    EXPECT_EQ(built().size(), 2u);
    EXPECT_EQ(built().count("rapid"), 0u);
}

TEST_F(BuildFixture, FillsEachFieldFromItsSource) {
    std::string error;
    ASSERT_TRUE(buildCatalogue(options(), error)) << error;
    const auto words = built();
    // An empty optional means the field must be absent from the catalogue, not present with blank
    // text.
    struct Expected {
        std::string name, type, en;
        OptionalText eg, jp, cn;
    };
    const Expected expected[] = {
        // The verb has more tagged senses than the noun; the example comes from the verb.
        {"study", "(v)", "be a student of a certain subject", "She is studying law", "勉強する、学ぶ", "学习；研究"},
        // Definition cut at its first ';'; Japanese from FreeDict, its numbering dropped.
        {"analysis", "(n)", "an investigation of the component parts of a whole",
         "the analysis of the survey took a week", "分析", "分析"},
        // Not in FreeDict: Japanese from EDICT (EUC-JP): the popular entry, alone.
        {"rapid", "(adj)", "characterized by speed", "a rapid walk", "迅速", "迅速"},
        {"quickly", "(adv)", "with rapid movements", "he works quickly", "素早く", std::nullopt},
        // No example uses it; its meanings are those of the verb it is made from.
        {"studying", "(n)", "reading carefully with intent to remember", std::nullopt, "勉強する、学ぶ", "学习；研究"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        // Stops here if the word is missing, since at() below would throw.
        ASSERT_EQ(words.count(e.name), 1u);
        const Word& w = words.at(e.name);
        EXPECT_EQ(w.id(), e.name);
        EXPECT_EQ(w.type(), e.type);
        EXPECT_EQ(w.en(), e.en);
        EXPECT_EQ(w.eg(), e.eg);
        EXPECT_EQ(w.jp(), e.jp);
        EXPECT_EQ(w.cn(), e.cn);
        // These sources yield no Vietnamese or Korean, and recordings were not asked for in these
        // options.
        EXPECT_FALSE(w.vi());
        EXPECT_FALSE(w.kr());
        EXPECT_FALSE(w.suk());
        // espeak-ng's IPA, in the form the app shows.
        ASSERT_TRUE(w.puk() && w.pus());
        // The size counts bytes: more than three means the two slashes enclose at least two bytes
        // of IPA, so an empty "//" fails.
        EXPECT_TRUE(w.puk()->front() == '/' && w.puk()->back() == '/' && w.puk()->size() > 3) << *w.puk();
        EXPECT_TRUE(w.pus()->front() == '/' && w.pus()->back() == '/' && w.pus()->size() > 3) << *w.pus();
    }
    // "rapid" differs between the accents (UK "a", US "æ").
    EXPECT_NE(words.at("rapid").puk(), words.at("rapid").pus());
    // The builder's output must also pass the catalogue checker, which keeps the two agreed on
    // what a valid entry is.
    EXPECT_EQ(checkCatalogue(testing::readFile(folder.file("out.json"))).verdict, Verdict::Clean);
}

TEST_F(BuildFixture, SameSourcesGiveTheSameBytes) {
    std::string error;
    ASSERT_TRUE(buildCatalogue(options(), error)) << error;
    // Read into memory before the second build overwrites the same file. Anything that varies
    // between runs, such as a time stamp or the order of an unordered container, would show as a
    // difference.
    const std::string first = testing::readFile(folder.file("out.json"));
    ASSERT_TRUE(buildCatalogue(options(), error)) << error;
    EXPECT_EQ(testing::readFile(folder.file("out.json")), first);
}

TEST_F(BuildFixture, MissingSourceFailsClearlyAndKeepsTheOldOutput) {
    // Stands in for an earlier catalogue. It must survive each failing build, so the output may
    // not be replaced before the sources have been read.
    testing::writeFile(folder.file("out.json"), "[]\n");
    struct Case {
        const char* name;
        // A pointer to member lets one loop swap a different source path in each case.
        std::string BuildOptions::*source;
        const char* mentions;
    };
    const Case cases[] = {
        {"wordnet", &BuildOptions::wordnet, "WordNet"}, {"frequency", &BuildOptions::frequency, "frequency list"},
        {"cedict", &BuildOptions::cedict, "CC-CEDICT"}, {"freedict", &BuildOptions::freedict, "FreeDict"},
        {"edict", &BuildOptions::edict, "EDICT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options each round, so exactly one source is missing and the message can be tied
        // to it.
        BuildOptions o = options();
        // Reads as o.*(c.source): the member that this case points at is set to a path that does
        // not exist.
        o.*c.source = folder.file("missing");
        std::string error;
        EXPECT_FALSE(buildCatalogue(o, error));
        // The message must say both which kind of source failed and which path was tried.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_NE(error.find("missing"), std::string::npos) << error;
        EXPECT_EQ(testing::readFile(folder.file("out.json")), "[]\n");
    }
    // A source that is there but is not what it should be.
    BuildOptions o = options();
    // Cut off after the key, so the file opens but does not parse; the error must differ from that
    // of a missing file.
    testing::writeFile(folder.file("broken.json"), "{\"word\":");
    o.frequency = folder.file("broken.json");
    std::string error;
    EXPECT_FALSE(buildCatalogue(o, error));
    EXPECT_NE(error.find("not a frequency list"), std::string::npos) << error;
    // An output folder that does not exist.
    o = options();
    o.output = folder.file("no/such/folder/out.json");
    EXPECT_FALSE(buildCatalogue(o, error));
    EXPECT_NE(error.find("out.json"), std::string::npos) << error;
}

TEST_F(BuildFixture, RecordingsAreMp3sTheAppPlays) {
    // One word is enough here, as each word needs two recordings.
    BuildOptions o = options(1);
    o.recordings = true;
    std::string error;
    ASSERT_TRUE(buildCatalogue(o, error)) << error;
    const auto words = built();
    ASSERT_EQ(words.size(), 1u);
    const Word& w = words.begin()->second;
    ASSERT_TRUE(w.suk() && w.sus());
    // The two accents are synthesised separately; equal audio would mean that the voice was not
    // applied.
    EXPECT_NE(*w.suk(), *w.sus());
    const CheckReport report = checkCatalogue(testing::readFile(folder.file("out.json")));
    EXPECT_EQ(report.verdict, Verdict::Clean) << formatCheckText("out.json", report);
}

TEST(WordNetReader, ReadsSensesGlossesAndUsage) {
    TempFolder folder;
    const Sources sources = testing::writeSources(folder.path());
    std::string error;
    const auto wordnet = WordNet::load(sources.wordnet, error);
    ASSERT_TRUE(wordnet) << error;
    const auto* study = wordnet->lemma("study");
    ASSERT_TRUE(study);
    // The entry is indexed by part of speech: 0 is the noun and 1 the verb. Both must be present
    // before they are dereferenced below.
    ASSERT_TRUE((*study)[0] && (*study)[1]);
    EXPECT_EQ((*study)[1]->taggedSenses, 9);
    // WordNet keeps a data file per part of speech and its offsets count within that file, so an
    // offset is meaningful only together with its part of speech.
    const auto synset = wordnet->synset(PartOfSpeech::Noun, (*study)[0]->offsets.front());
    ASSERT_TRUE(synset);
    EXPECT_EQ(synset->definition, "a detailed critical inspection");
    EXPECT_EQ(synset->examples, std::vector<std::string>{"a study of the market"});
    const auto darn = wordnet->synset(PartOfSpeech::Noun, (*wordnet->lemma("darn"))[0]->offsets.front());
    ASSERT_TRUE(darn);
    // This usage label is separate from the definition and marks the sense as vulgar, the ground
    // on which "darn" is left out of the catalogue above.
    EXPECT_EQ(darn->usage, std::vector<std::string>{"vulgarism"});
    // The inflected form is recognised and its base form is not, which lets a builder drop "felt"
    // without losing "feel".
    EXPECT_TRUE(wordnet->isIrregularForm("felt"));
    EXPECT_FALSE(wordnet->isIrregularForm("feel"));
    EXPECT_FALSE(wordnet->lemma("xyzzy"));
    EXPECT_FALSE(WordNet::load(folder.file("nowhere"), error));
    EXPECT_NE(error.find("nowhere"), std::string::npos);
}

}  // namespace
}  // namespace tessary::catalogue
