/*
 * Checks catalogueStats on a catalogue of three entries with known contents, then on texts it must
 * refuse. The expected sizes are computed from the same MP3 the input carries, so they still hold
 * if that recording changes.
 */
#include <gtest/gtest.h>

#include "tests/catalogue/SourceFixtures.h"
#include "tools/catalogue/Stats.h"

namespace tessary::catalogue {
namespace {

TEST(Stats, CountsFieldsRecordingsAndSize) {
    const std::string mp3 = testing::mp3Base64();
    // Three entries give three words, but the id of the last is a number and does not count as
    // present, and neither does the empty English meaning of the second.
    const std::string text = R"([{"id":"1","word":"a","english_mean":"x","uk_voice_b64":")" + mp3 +
                             R"("},{"id":"2","word":"b","english_mean":"","korean_mean":"가","us_voice_b64":")" + mp3 +
                             R"("},{"id":3,"word":"c"}])";
    const auto stats = catalogueStats(text);
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->words, 3u);
    EXPECT_EQ(stats->fileBytes, text.size());
    const std::pair<const char*, std::size_t> expected[] = {
        {"id", 2},           {"word", 3},         {"english_mean", 1}, {"korean_mean", 1}, {"japanese_mean", 0},
        {"uk_voice_b64", 1}, {"us_voice_b64", 1},
    };
    for (const auto& [key, count] : expected) {
        SCOPED_TRACE(key);
        const auto it =
            std::find_if(stats->fields.begin(), stats->fields.end(), [&](const FieldShare& f) { return f.key == key; });
        ASSERT_NE(it, stats->fields.end());
        EXPECT_EQ(it->present, count);
    }
    EXPECT_EQ(stats->fields.size(), 13u);
    EXPECT_EQ(stats->recordings, 2u);
    // recordingText counts base64 characters and recordingBytes the decoded sound, so the second
    // is compared with the size of the file itself.
    EXPECT_EQ(stats->recordingText, 2 * mp3.size());
    EXPECT_EQ(stats->recordingBytes, 2 * testing::readFile(std::string(TESSARY_WELCOME_DIR) + "/hello-uk.mp3").size());
    EXPECT_NE(formatStats("c.json", *stats).find("korean_mean"), std::string::npos);
}

TEST(Stats, RefusedCatalogueHasNoStats) {
    // One element that is not an object refuses the whole catalogue, even when an object comes
    // before it.
    for (const char* text : {"", "{}", "[1]", "[{},null]"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(catalogueStats(text));
    }
}

}  // namespace
}  // namespace tessary::catalogue
