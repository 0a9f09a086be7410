/*
 * Checks that a catalogue gives the same words whichever way it is read: whole, streamed in
 * pieces, or skimmed to a short text without its plain recordings and then read beside the full
 * document. A table of ordinary and awkward documents goes through all three; a simdjson tree is
 * the reference for the whole reading, and the whole reading for the other two. Pieces are fed in
 * order before finish(), and the full document is still needed afterwards because plain recordings
 * point into it. The remaining tests cover the expected size, the limits, and what the skimmer
 * keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CatalogueParser.h"
#include "core/CatalogueSkimmer.h"

namespace tessary {
namespace {

// Feeds a document in pieces of the given size (0: whole).
SkimmedCatalogue skim(std::string_view json, std::size_t piece) {
    CatalogueSkimmer skimmer;
    // One more than the size makes the loop run once for a whole document. An empty document is
    // never fed and goes straight to finish().
    if (piece == 0) piece = json.size() + 1;
    // substr() stops at the end of the text, so the last piece may be shorter than the others.
    for (std::size_t at = 0; at < json.size(); at += piece) skimmer.feed(json.substr(at, piece));
    return skimmer.finish();
}

// The name only labels failures. The document is a std::string because many are joined at run time
// from raw text, repeated letters and single odd bytes.
struct Case {
    const char* name;
    std::string json;
};

// Documents the two readings must agree on: catalogues whose recordings are plain, escaped,
// outside ASCII, repeated, nested or not strings, and documents that are no catalogue.
std::vector<Case> cases() {
    // Far longer than the largest piece used below, 64 bytes, so this recording always spans many
    // pieces.
    const std::string recording(3000, 'Q');
    // The repeat counts decide which 64-byte block, counted from the start of the recording, holds
    // the byte that matters. With 100 letters, then \x01, then 10 more, the control character is
    // at 100 and the closing quote at 111, both in the second block (64 to 127). With 150 letters
    // the escape falls in the third. Lengths 63, 64, 65 and 128 put the closing quote just before,
    // on and just after a block edge. Keep the counts when editing a case, or it stops testing its
    // place.
    return {
        {"plain", R"([{"id":"1","word":"cat","uk_voice_b64":")" + recording +
                      R"(","us_voice_b64":"RA=="},)"
                      R"( {"word":"dog","us_voice_b64" : "QUJD" , "eg":"a \"dog\""}])"},
        {"empty recording", R"([{"word":"a","uk_voice_b64":""}])"},
        // Long enough that the bytes are looked at in blocks before the one that matters.
        {"long recording with an escape late",
         R"([{"uk_voice_b64":")" + std::string(40, 'Q') + R"(\/\")" + std::string(40, 'Q') + R"("}])"},
        {"long recording outside ASCII late",
         R"([{"uk_voice_b64":")" + std::string(37, 'Q') + "日本" + std::string(40, 'Q') + R"("}])"},
        {"long recording with a control character late",
         R"([{"uk_voice_b64":")" + std::string(33, 'Q') + "\x01" + std::string(40, 'Q') + R"("}])"},
        {"long recording with invalid UTF-8 late",
         R"([{"uk_voice_b64":")" + std::string(33, 'Q') + "\xc3(" + std::string(40, 'Q') + R"("}])"},
        // Recordings looked at 64 bytes at a time first: ends around whole blocks, and what
        // matters in a block of its own, in the block of the end, or past two blocks.
        {"long recordings ending around whole blocks",
         R"([{"uk_voice_b64":")" + std::string(63, 'Q') + R"(","us_voice_b64":")" + std::string(64, 'Q') +
             R"("},)"
             R"({"uk_voice_b64":")" +
             std::string(65, 'Q') + R"(","us_voice_b64":")" + std::string(128, 'Q') + R"("}])"},
        {"long recording with invalid UTF-8 in an early block",
         R"([{"uk_voice_b64":"QQQQQ)" + std::string("\xc3(") + std::string(200, 'Q') + R"("}])"},
        {"long recording with a control character in an early block",
         R"([{"uk_voice_b64":")" + std::string(10, 'Q') + "\x1f" + std::string(200, 'Q') + R"("}])"},
        {"long recording with a control character in the block of its end",
         R"([{"uk_voice_b64":")" + std::string(100, 'Q') + "\x01" + std::string(10, 'Q') + R"("}])"},
        {"long recording with an escape past two blocks",
         R"([{"uk_voice_b64":")" + std::string(150, 'Q') + R"(\/)" + std::string(40, 'Q') + R"("}])"},
        {"escaped recording", R"([{"word":"a","uk_voice_b64":"QU\/J\"D\\","us_voice_b64":"\u0041BC"}])"},
        {"recording with a quote escaped at its end", R"([{"word":"a","uk_voice_b64":"AB\\\"C\\"}])"},
        {"recording outside ASCII", R"([{"word":"a","uk_voice_b64":"Qé日本"}])"},
        {"recording with a control character", std::string(R"([{"word":"a","uk_voice_b64":"A)") + '\t' + R"(B"}])"},
        {"invalid UTF-8 in a recording", std::string(R"([{"word":"a","uk_voice_b64":"AB)") + "\xff\xfe" + R"("}])"},
        {"invalid UTF-8 in a repeated recording",
         std::string(R"([{"word":"a","uk_voice_b64":"AB)") + "\xc3" + R"(","uk_voice_b64":"QUJD"}])"},
        {"repeated key, last wins", R"([{"word":"a","uk_voice_b64":"QUJD","uk_voice_b64":"RA=="}])"},
        {"recording key written with escapes", R"([{"word":"a","uk_voice_\u0062\u0036\u0034":"QUJD"}])"},
        {"recording key written with escapes that are not ASCII", R"([{"word":"a","uk_voice_b6\u00e9":"QUJD"}])"},
        {"recording that is not a string", R"([{"word":"a","uk_voice_b64":null,"us_voice_b64":12}])"},
        {"recording key as a value", R"([{"word":"uk_voice_b64","eg":"uk_voice_b64"}])"},
        {"nested recording key", R"([{"word":"a","extra":{"uk_voice_b64":"QUJD"},"us_voice_b64":"QUJD"}])"},
        {"recording in an array of arrays", R"([[{"uk_voice_b64":"QUJD"}]])"},
        {"root object", R"({"x":{"uk_voice_b64":"QUJD"}})"},
        {"white space everywhere", "[ {\n\t\"uk_voice_b64\"\r\n :\n \"QUJD\" \n} ]"},
        {"cut short in a recording", R"([{"word":"a","uk_voice_b64":"QUJD)"},
        {"cut short after a recording", R"([{"word":"a","uk_voice_b64":"QUJD")"},
        {"trailing text", R"([{"uk_voice_b64":"QUJD"}] x)"},
        {"not JSON", "uk_voice_b64: QUJD"},
        {"empty array", " [ ] \n"},
        {"entries without a comma", R"([{"word":"a"} {"word":"b"}])"},
        {"a comma first", R"([,{"word":"a"}])"},
        {"a comma last", R"([{"word":"a"},])"},
        {"a number after the entries", R"([{"word":"a"},1])"},
        {"a text among the entries", R"([{"word":"a"},"uk_voice_b64",{"word":"b"}])"},
        {"brackets crossed", R"([{"word":"a"]})"},
        {"two roots", R"([{"word":"a"}][{"word":"b"}])"},
        {"a byte order mark", "\xef\xbb\xbf[{\"word\":\"a\"}]"},
        {"an entry that is not JSON", R"([{"word":"a"},{"word" "b"},{"word":"c"}])"},
        {"empty", ""},
    };
}

// The whole document read with the library's tree, as a reference.
std::optional<std::vector<Word>> referenceWords(const std::string& json) {
    // The parser owns the tree that root refers to, and both end with this function, so the words
    // returned must not point into them.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // simdjson reads a little past the end of its input, hence the padded copy. An error code
    // other than zero means the text is not valid JSON, and there are no reference words.
    if (parser.parse(simdjson::padded_string(json)).get(root)) return std::nullopt;
    return wordsFromCatalogue(root);
}

TEST(CatalogueStream, ReadsEveryDocumentAsTheWholeTreeDoesInAnyPieces) {
    for (const Case& c : cases()) {
        const auto source = std::make_shared<StringTextSource>(c.json);
        const auto expected = referenceWords(c.json);
        const CatalogueReading whole = readCatalogue(source);
        // The tree reading only says whether there are words, so outcomes are compared as
        // catalogue or not; the exact outcome and problem are compared between the other readings
        // below.
        EXPECT_EQ(whole.outcome == CatalogueReading::Outcome::catalogue, expected.has_value()) << c.name;
        if (expected) {
            // Stops on a different count, because the loop indexes both vectors.
            ASSERT_EQ(whole.words.size(), expected->size()) << c.name;
            for (std::size_t i = 0; i < expected->size(); ++i) {
                EXPECT_TRUE(whole.words[i] == (*expected)[i]) << c.name << ", word " << i;
                // A recording that stands in the text as it reads is left there.
                for (const Word::Field field : {Word::Field::suk, Word::Field::sus}) {
                    const TextView value = (*expected)[i].text(field);
                    if (value && c.json.find('"' + std::string(*value) + '"') != std::string::npos) {
                        EXPECT_TRUE(whole.words[i].textLiesIn(field, source->text())) << c.name << ", word " << i;
                    }
                }
            }
        }
        // Pieces of 1 and 2 bytes cut through keys, escapes and multi-byte characters, so state
        // has to carry over from one feed to the next; 7 cuts at shifting places, and 64 is the
        // size of a block.
        for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64}}) {
            CatalogueStream stream;
            for (std::size_t at = 0; at < c.json.size(); at += piece)
                stream.feed(std::string_view(c.json).substr(at, piece));
            const std::string label = std::string(c.name) + ", pieces of " + std::to_string(piece);
            // Both readings come from pieces of the same size: one parses while it streams, the
            // other skims first and parses at the end.
            for (const CatalogueReading& other :
                 {stream.finish(source), readSkimmedCatalogue(skim(c.json, piece), source)}) {
                EXPECT_EQ(other.outcome, whole.outcome) << label;
                EXPECT_EQ(other.problem, whole.problem) << label;
                ASSERT_EQ(other.words.size(), whole.words.size()) << label;
                for (std::size_t i = 0; i < whole.words.size(); ++i) {
                    EXPECT_TRUE(other.words[i] == whole.words[i]) << label;
                    // Equal words are not enough: a recording must also point into the document in
                    // exactly the cases where the whole reading does, and be held elsewhere in the
                    // others.
                    EXPECT_EQ(other.words[i].textLiesIn(Word::Field::suk, source->text()),
                              whole.words[i].textLiesIn(Word::Field::suk, source->text()))
                        << label;
                }
            }
        }
    }
}

TEST(CatalogueStream, AnExpectedSizeFarBeyondTheEntriesSoFarStillReads) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer aborts on an allocation this large instead of throwing";
#endif
    // Tiny first entries of a document announced as a terabyte: the words it promises do not
    // fit in memory, and the stream reads on without laying them out.
    const std::string json = R"([{"id":"1","word":"a"},{"id":"2","word":"b"}])";
    // The document is 45 bytes long, so the sizes announced are a terabyte, 45000 bytes and the
    // true one. The 1 is made a size_t before the shift because an int cannot be shifted by 40.
    // The size is only a hint, and all three must give the same two words.
    for (std::size_t expected : {std::size_t(1) << 40, json.size() * 1000, json.size()}) {
        CatalogueStream stream(expected);
        stream.feed(json);
        const CatalogueReading reading = stream.finish(std::make_shared<StringTextSource>(json));
        EXPECT_EQ(reading.outcome, CatalogueReading::Outcome::catalogue) << expected;
        ASSERT_EQ(reading.words.size(), 2u) << expected;
        EXPECT_EQ(reading.words[1].name(), "b") << expected;
    }
}

// A document over the limits is refused as soon as it passes them, in whatever pieces it
// comes: no words and a reason naming the limit. One at the limits is
// read whole, and its recordings count for nothing: they stay in the document.
TEST(CatalogueStream, ADocumentPastTheLimitsIsRefusedAsItStreams) {
    // Builds an array of equal entries with a comma before each but the first: two entries x give
    // [x,x].
    const auto entries = [](int count, const std::string& entry) {
        std::string json = "[";
        for (int i = 0; i < count; ++i) json += (i ? "," : "") + entry;
        return json + "]";
    };
    const std::string text(100, 't');
    const std::string recording(100000, 'A');
    // Ten words and 1000 bytes of text, in that order.
    const CatalogueLimits limits{10, 1000};
    // Each case but the last two refusals by length passes or keeps one limit on its own. Nine
    // entries of 120 bytes make 1090 bytes with commas and brackets, too much text although nine
    // words are allowed. Ten entries with large recordings hold a million bytes of recording but
    // only 311 bytes around them, so they are read.
    const struct {
        const char* name;
        std::string json;
        const char* refusal;  // empty: read
    } cases[] = {
        {"one word too many", entries(11, R"({"word":"w"})"), "more than 10 words"},
        {"as many words as allowed", entries(10, R"({"word":"w"})"), ""},
        {"too much text", entries(9, R"({"word":"w","eg":")" + text + R"("})") + std::string(2000, ' '),
         "more than 1000 bytes of text"},
        {"one entry longer than the text limit", R"([{"word":"w","eg":")" + std::string(5000, 'x') + R"("}])",
         "more than 1000 bytes of text"},
        {"large recordings", entries(10, R"({"word":"w","uk_voice_b64":")" + recording + R"("})"), ""},
        {"not a plain array, too long to judge", "[1," + std::string(3000, ' ') + "]", "more than 1000 bytes of text"},
    };
    for (const auto& c : cases) {
        // With 7 bytes the limit is passed in the middle of the stream; with the full size
        // everything arrives in a single feed. The refusal must be the same.
        for (const std::size_t piece : {std::size_t(7), std::size_t(4096), c.json.size()}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            CatalogueStream stream(0, limits);
            // Feeding goes on after a limit is passed, and the later pieces must neither clear nor
            // change the refusal.
            for (std::size_t at = 0; at < c.json.size(); at += piece)
                stream.feed(std::string_view(c.json).substr(at, piece));
            const CatalogueReading reading = stream.finish(std::make_shared<StringTextSource>(c.json));
            if (*c.refusal) {
                EXPECT_EQ(stream.refusal(), c.refusal);
                EXPECT_EQ(reading.outcome, CatalogueReading::Outcome::tooLarge);
                // The refusal also holds when finish() is handed the complete document: the reason
                // is passed on, and no words are given.
                EXPECT_EQ(reading.problem, c.refusal);
                EXPECT_TRUE(reading.words.empty());
            } else {
                EXPECT_EQ(reading.outcome, CatalogueReading::Outcome::catalogue) << reading.problem;
                // Both cases that are read hold exactly ten entries, the most allowed.
                EXPECT_EQ(reading.words.size(), 10u);
            }
        }
    }
}

// The whole-document reading of a skimmed catalogue keeps to the same limits.
TEST(CatalogueStream, ASkimmedCatalogueIsReadUnderTheSameLimits) {
    const std::string json = R"([{"word":"a"},{"word":"b"},{"word":"c"}])";
    const auto source = std::make_shared<StringTextSource>(json);
    // skim() takes no limits, so they apply when the skimmed text is read. The document has three
    // words in 40 bytes: two words are too few here, ten bytes are too few on the next line, and a
    // limit of three is met exactly and passes.
    EXPECT_EQ(readSkimmedCatalogue(skim(json, 0), source, {2, 1000}).problem, "more than 2 words");
    EXPECT_EQ(readSkimmedCatalogue(skim(json, 0), source, {3, 10}).problem, "more than 10 bytes of text");
    EXPECT_EQ(readSkimmedCatalogue(skim(json, 0), source, {3, 1000}).words.size(), 3u);
}

TEST(CatalogueSkimmer, KeepsTheTextsAndLeavesThePlainRecordingsOut) {
    const std::string recording(100000, 'A');
    const std::string json = R"([{"word":"cat","uk_voice_b64":")" + recording + R"(","eg":"x"}])";
    // The recording is spread over some 25 pieces, yet must come out below as a single entry.
    const SkimmedCatalogue skimmed = skim(json, 4096);
    // The quotes stay behind as an empty string, so the shortened text is still valid JSON and the
    // key keeps its place.
    EXPECT_EQ(skimmed.text->text(), R"([{"word":"cat","uk_voice_b64":"","eg":"x"}])");
    ASSERT_EQ(skimmed.recordings.size(), 1u);
    // The offset counts from the start of the full document, not of the shortened text, and leaves
    // out the quotes: 31 bytes stand before this recording, so it starts at 31.
    EXPECT_EQ(json.substr(skimmed.recordings[0].offset, skimmed.recordings[0].length), recording);
    EXPECT_TRUE(skimmed.recordings[0].plain);
    // Counts all the bytes fed, recordings included, which allows a full document of another size
    // to be told apart.
    EXPECT_EQ(skimmed.wholeSize, json.size());

    // The skimmed text no longer holds the recording, so its value can only come from this full
    // document.
    const auto source = std::make_shared<StringTextSource>(json);
    const CatalogueReading reading = readSkimmedCatalogue(skimmed, source);
    ASSERT_EQ(reading.words.size(), 1u);
    EXPECT_TRUE(reading.words[0].textLiesIn(Word::Field::suk, source->text()))
        << "the recording points into the whole document";
    EXPECT_EQ(reading.words[0].suk(), recording);
}

TEST(CatalogueSkimmer, RefusesAWholeDocumentOfAnotherSize) {
    const std::string json = R"([{"word":"cat","uk_voice_b64":"QUJD"}])";
    const SkimmedCatalogue skimmed = skim(json, 0);
    // Only the closing bracket is missing and the recording's place still exists, but offsets hold
    // only for the document they were taken from, so the reading is refused.
    const auto shorter = std::make_shared<StringTextSource>(json.substr(0, json.size() - 1));
    EXPECT_EQ(readSkimmedCatalogue(skimmed, shorter).outcome, CatalogueReading::Outcome::notJson);
    // Without a full document there is nothing for the recordings to point into; the result is an
    // outcome, not a crash.
    EXPECT_EQ(readSkimmedCatalogue(skimmed, nullptr).outcome, CatalogueReading::Outcome::notJson);
}

}  // namespace
}  // namespace tessary
