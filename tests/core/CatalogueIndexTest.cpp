/*
 * Takes words through a round trip: a catalogue text is parsed, the words are encoded under a key
 * into an index, and the index is decoded with that key and the same catalogue. The decoded words
 * must equal the parsed ones while pointing into the two buffers. Decoding must give nothing when
 * the key, the catalogue, the length or a single byte of the index differs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CatalogueIndex.h"
#include "core/CatalogueParser.h"

using namespace tessary;

namespace {

// The first recording stands in the text as it reads. The second is written with an escaped slash
// and reads R/E=, so its value is not found in the catalogue byte for byte.
const char* kCatalogue =
    R"json([{"id":"a","word":"alpha","eg":"","uk_voice_b64":"QUJD","us_voice_b64":"R\/E="},{"word":"beta","type":"(n)"}])json";

// The words an index gives point into the index and the catalogue rather than copying from
// them, and hold both for as long as any of them lives.
TEST(CatalogueIndex, WordsPointIntoTheIndexAndKeepBothSourcesAlive) {
    auto source = std::make_shared<const StringTextSource>(kCatalogue);
    const std::vector<Word> read = readCatalogue(source).words;
    ASSERT_EQ(read.size(), 2u);
    auto index = std::make_shared<const StringTextSource>(encodeCatalogueIndex(read, *source, "key"));
    auto words = decodeCatalogueIndex(index, "key", source);
    ASSERT_TRUE(words);
    ASSERT_EQ(words->size(), read.size());
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(words->at(i), read.at(i)) << i;

    const Word& alpha = words->at(0);
    EXPECT_TRUE(alpha.textLiesIn(Word::Field::name, index->text()));
    EXPECT_TRUE(alpha.textLiesIn(Word::Field::suk, source->text())) << "a recording stays in the catalogue";
    EXPECT_TRUE(alpha.textLiesIn(Word::Field::sus, index->text())) << "an unescaped recording is in the index";
    // An empty text must come back as empty, not as absent.
    EXPECT_EQ(alpha.eg(), "");

    // Weak pointers watch both buffers without keeping them alive themselves.
    const std::weak_ptr<const StringTextSource> heldIndex = index, heldSource = source;
    // Copied before the vector goes: after words.reset() the reference alpha dangles, and only
    // this copy may be used.
    const Word kept = words->at(0);
    words.reset();
    index.reset();
    source.reset();
    EXPECT_FALSE(heldIndex.expired());
    EXPECT_FALSE(heldSource.expired());
    EXPECT_EQ(kept.suk(), "QUJD");
    EXPECT_EQ(kept.sus(), "R/E=");
    EXPECT_EQ(kept.name(), "alpha");
}

TEST(CatalogueIndex, RefusesAnIndexForAnotherKeyOrSource) {
    auto source = std::make_shared<const StringTextSource>(kCatalogue);
    const std::vector<Word> read = readCatalogue(source).words;
    const std::string good = encodeCatalogueIndex(read, *source, "key");
    auto index = std::make_shared<const StringTextSource>(good);
    EXPECT_FALSE(decodeCatalogueIndex(index, "other key", source));
    // The added space leaves the JSON meaning the same but moves every byte by one, so places
    // recorded for the first text would be wrong in this one.
    EXPECT_FALSE(
        decodeCatalogueIndex(index, "key", std::make_shared<const StringTextSource>(" " + std::string(kCatalogue))));
    EXPECT_FALSE(decodeCatalogueIndex(nullptr, "key", source));
    EXPECT_FALSE(decodeCatalogueIndex(index, "key", nullptr));
    // Nothing at all, the first half, and all but the last byte.
    for (std::size_t cut : {std::size_t{0}, good.size() / 2, good.size() - 1})
        EXPECT_FALSE(decodeCatalogueIndex(std::make_shared<const StringTextSource>(good.substr(0, cut)), "key", source))
            << cut;
}

// A damaged index is refused whole: one byte changed anywhere in it (header, checksum, texts or
// the last few bytes past the checksum's blocks), and an index of the earlier version.
TEST(CatalogueIndex, RefusesAnyChangedByteAndAnEarlierVersion) {
    auto source = std::make_shared<const StringTextSource>(kCatalogue);
    const std::vector<Word> read = readCatalogue(source).words;
    const std::string good = encodeCatalogueIndex(read, *source, "key");
    // The untouched index must decode first, or the refusals below would prove nothing.
    ASSERT_TRUE(decodeCatalogueIndex(std::make_shared<const StringTextSource>(good), "key", source));
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string damaged = good;
        // Flips one bit, so the byte always changes: 't' (0x74) becomes 'T' (0x54).
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        EXPECT_FALSE(decodeCatalogueIndex(std::make_shared<const StringTextSource>(damaged), "key", source)) << at;
    }
    const std::string magic = "tessary catalogue index 3\n";
    // Makes sure the replacement below lands on the version line. Both lines have the same length,
    // so only the digit changes.
    ASSERT_EQ(good.substr(0, magic.size()), magic);
    std::string earlier = good;
    earlier.replace(0, magic.size(), "tessary catalogue index 2\n");
    EXPECT_FALSE(decodeCatalogueIndex(std::make_shared<const StringTextSource>(earlier), "key", source));
}

}  // namespace
