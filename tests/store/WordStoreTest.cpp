/*
 * Exercises a word store kept in a file inside a temporary folder, and the rule that picks the
 * data folder from the environment. The store tests open a store through the fixture, write
 * through it and read back through the list from `all()`; some then let it go and open the same
 * file again to see what lasted. `ASSERT_TRUE(store)` ends a test early when opening fails,
 * because the next line would dereference a null pointer. The last test checks shortened reads of
 * a word, both from the store and from a whole word in memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/store/StoreTestSupport.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

// GoogleTest builds a new fixture for each test, so no test sees another's file. Stores are locals
// of the test bodies and are released before these members are destroyed.
class WordStoreTest : public ::testing::Test {
protected:
    // Each call names the same file and clock, so a second call in one test is a reopen.
    std::shared_ptr<WordStore> open() { return openWordStore(file, clock); }

    // Must stay above `file`, whose initializer reads it: members are initialized in declaration
    // order.
    TempDir dir;
    std::filesystem::path file = dir / "data" / "remember.sqlite3";
    VirtualClock clock;
};

// The first word gives every field a value that could be mangled by quoting, encoding or length.
// The explicit length 10 keeps the text after the nul, where a plain literal would end at "nul".
TEST_F(WordStoreTest, RecordsKeepEveryFieldAcrossAReopen) {
    // Empty strings next to absent fields, non-ASCII, quotes and a long recording.
    Word full("w1", "abandon", "", "(v)", "từ bỏ", "to leave 'behind'; DROP TABLE words; --", "버리다", "見捨てる",
              "放弃", "/əˈbændən/", "", std::string(50000, 'A'), std::string("nul\0inside", 10));
    Word sparse;
    sparse.setId("w2");
    // Makes this field present but empty while the others stay absent, so the comparison fails if
    // the two are ever merged.
    sparse.setEn("");
    {
        // The inner scope drops this store before the file is opened again, so the later read
        // cannot lean on this handle.
        auto store = open();
        ASSERT_TRUE(store);
        store->add(full);
        store->add(sparse);
    }
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(contents(store->all()), (std::vector<Word>{full, sparse}));
}

// Four of the six adds are kept: the second "a" and the second word without an id are both
// ignored.
TEST_F(WordStoreTest, OneRecordPerIdAndAbsentIdIsAKeyOfItsOwn) {
    auto store = open();
    ASSERT_TRUE(store);
    store->add(sampleWord("a", "first a"));
    store->add(sampleWord("a", "second a"));  // same id: ignored, the first stays
    store->add(sampleWord(std::nullopt, "first without id"));
    store->add(sampleWord(std::nullopt, "second without id"));
    store->add(sampleWord("", "empty id"));    // the empty id is not the absent one
    store->add(sampleWord("A", "capital A"));  // ids compare exactly
    EXPECT_EQ(names(store->all()), (std::vector<std::string>{"first a", "first without id", "empty id", "capital A"}));

    // Removal goes by id alone: the name "anything" matches no stored word, yet the one without an
    // id goes.
    store->remove(sampleWord(std::nullopt, "anything"));
    EXPECT_EQ(names(store->all()), (std::vector<std::string>{"first a", "empty id", "capital A"}));
    store->add(sampleWord(std::nullopt, "without id again"));
    // Three words were left after the removal, so the new one sits at index 3.
    const Word last = store->all().at(3);
    EXPECT_EQ(last.name(), "without id again");
}

TEST_F(WordStoreTest, ListIsInInsertionOrderAndSurvivesRestarts) {
    {
        auto store = open();
        ASSERT_TRUE(store);
        // The order runs c, a, b, d, then c, b, d, a once "a" is removed and added again, and
        // finally c, b, a without "d".
        for (const char* key : {"c", "a", "b", "d"}) store->add(sampleWord(key));
        store->remove(sampleWord("a"));
        store->add(sampleWord("a"));  // stored again: now last
        store->remove(sampleWord("d"));
    }
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_EQ(names(store->all()), (std::vector<std::string>{"name c", "name b", "name a"}));
    store->removeAll();
    EXPECT_EQ(store->all().count(), 0u);
    // Lets go of this handle first, so the next line checks that the removal itself lasted.
    store = nullptr;
    EXPECT_EQ(open()->all().count(), 0u);
}

TEST_F(WordStoreTest, RemovingOnlyAffectsTheStoredCopy) {
    auto store = open();
    ASSERT_TRUE(store);
    const Word shown = sampleWord("k");
    store->add(shown);
    // A copy of the word, not a reference into the list, so it can still be compared after the
    // stored record is gone.
    const Word fromList = store->all().at(0);
    store->remove(fromList);
    EXPECT_EQ(store->all().count(), 0u);
    EXPECT_EQ(fromList, shown);  // both copies stay usable
    store->add(shown);
    EXPECT_EQ(contents(store->all()), std::vector<Word>{shown});
}

TEST_F(WordStoreTest, AnEmptyFileBecomesTheStore) {
    // The folder is made here because the file is written before any store is opened.
    std::filesystem::create_directories(file.parent_path());
    writeBytes(file, "");  // nothing in it to lose
    auto store = open();
    ASSERT_TRUE(store);
    store->add(sampleWord("x"));
    EXPECT_EQ(integrityCheck(file), "ok");
}

TEST_F(WordStoreTest, ListAnswersInAnyReadingOrder) {
    auto store = open();
    ASSERT_TRUE(store);
    for (int i = 0; i < 6; ++i) store->add(sampleWord(std::to_string(i)));
    // Held across the writes below on purpose: the same list object must show the store's current
    // content, not that of the moment it was obtained.
    const WordList& list = store->all();
    auto nameAt = [&](std::size_t i) {
        const Word word = list.at(i);
        return std::string(word.name().value_or("<none>"));
    };
    EXPECT_EQ(nameAt(0), "name 0");
    EXPECT_EQ(nameAt(1), "name 1");  // a reading half-way through the list...
    // The names become 0, 1, 3, 4, 5, 6, so index 2 moves from "name 2" to "name 3". A list that
    // resumed its earlier reading without noticing the writes would answer wrongly here. The reads
    // after it repeat an index, jump ahead and go back.
    store->remove(sampleWord("2"));  // ...then a write
    store->add(sampleWord("6"));
    EXPECT_EQ(nameAt(2), "name 3");
    EXPECT_EQ(nameAt(2), "name 3");
    EXPECT_EQ(nameAt(5), "name 6");
    EXPECT_EQ(nameAt(4), "name 5");
    EXPECT_EQ(nameAt(0), "name 0");
    EXPECT_EQ(nameAt(1), "name 1");
    store->removeAll();
    EXPECT_EQ(list.count(), 0u);
    EXPECT_EQ(list.at(0), Word());
}

TEST_F(WordStoreTest, IndexPastTheEndGivesAnEmptyWord) {
    auto store = open();
    ASSERT_TRUE(store);
    store->add(sampleWord("x"));
    EXPECT_EQ(store->all().at(1), Word());
    // This is the largest `std::size_t`, which would turn into -1 in a signed conversion or wrap
    // to 0 if one were added.
    EXPECT_EQ(store->all().at(static_cast<std::size_t>(-1)), Word());
}

TEST(DataDirectory, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset and falls back to HOME; with neither
    // variable the result is an empty path.
    const Case cases[] = {
        {"/data/xdg", "/home/u", "/data/xdg/tessary"},
        {nullptr, "/home/u", "/home/u/.local/share/tessary"},
        {"", "/home/u", "/home/u/.local/share/tessary"},
        {"relative/xdg", "/home/u", "/home/u/.local/share/tessary"},
        {nullptr, nullptr, ""},
    };
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied into strings because the pointers from `getenv` may not survive the `setenv` and
    // `unsetenv` calls below.
    const std::optional<std::string> keepXdg = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const std::optional<std::string> keepHome = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const auto& c : cases) {
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        // An EXPECT rather than an ASSERT, so a failing case still reaches the lines that restore
        // the environment.
        EXPECT_EQ(defaultDataDirectory(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "<unset>");
    }
    set("XDG_DATA_HOME", keepXdg ? keepXdg->c_str() : nullptr);
    set("HOME", keepHome ? keepHome->c_str() : nullptr);
    EXPECT_EQ(wordStoreFile("/d"), std::filesystem::path("/d/remember.sqlite3"));
}

}  // namespace

// What a list reads of a stored word: the id whole, the asked fields cut at a character's
// start within the bound, nothing else; the record itself stays whole in the store.
TEST_F(WordStoreTest, HeadsReadOnlyTheStartOfEachFieldAskedFor) {
    // In UTF-8 é takes two bytes, here the 10th and 11th. A bound of 10 would split it, so the cut
    // falls back to 9 bytes; a bound of 11 keeps it whole.
    const std::string longMeaning = std::string(9, 'a') + "é" + std::string(100, 'b');  // é across byte 10
    Word word("an id longer than the bound", "abandon", "an example", "(v)", "", longMeaning, std::nullopt, "見捨てる",
              "放弃", "/ə/", "/ə/", std::string(5000, 'A'), std::string(5000, 'B'));
    auto store = open();
    ASSERT_TRUE(store);
    store->add(word);
    ASSERT_EQ(store->all().count(), 1u);

    struct Case {
        const char* what;
        std::vector<Word::Field> fields;
        std::size_t maxBytes;
        Word expected;
    };
    // Every expected word carries the full id, though it is longer than any bound used, and leaves
    // fields not listed absent.
    auto expect = [](std::initializer_list<std::pair<Word::Field, std::string>> texts) {
        WordBuilder b;
        b.set(Word::Field::id, "an id longer than the bound");
        for (const auto& [field, text] : texts) b.set(field, text);
        return b.build();
    };
    // For the Japanese case, each character takes three bytes: a bound of 7 has room for two of
    // them, 6 bytes, and the third is dropped whole.
    const std::vector<Case> cases = {
        {"a cut inside a character moves back to its start",
         {Word::Field::en},
         10,
         expect({{Word::Field::en, std::string(9, 'a')}})},
        {"a cut just past a character keeps it",
         {Word::Field::en},
         11,
         expect({{Word::Field::en, std::string(9, 'a') + "é"}})},
        {"short fields whole, empty stays empty, absent stays absent",
         {Word::Field::name, Word::Field::type, Word::Field::vi, Word::Field::kr},
         10,
         expect({{Word::Field::name, "abandon"}, {Word::Field::type, "(v)"}, {Word::Field::vi, ""}})},
        {"three-byte characters cut whole", {Word::Field::jp}, 7, expect({{Word::Field::jp, "見捨"}})},
        {"a recording after the meanings, bounded too", {Word::Field::sus}, 4, expect({{Word::Field::sus, "BBBB"}})},
        {"nothing asked: the id alone", {}, 10, expect({})},
    };
    for (const Case& c : cases) EXPECT_EQ(store->all().headAt(0, c.fields, c.maxBytes), c.expected) << c.what;
    // The list's own default, over a whole word, agrees with the store's reads.
    for (const Case& c : cases) EXPECT_EQ(wordHead(word, c.fields, c.maxBytes), c.expected) << c.what;
    // Past the end even the id is absent, unlike the case that asks for no fields.
    EXPECT_EQ(store->all().headAt(1, std::vector<Word::Field>{Word::Field::en}, 10), Word()) << "past the end";
    EXPECT_EQ(contents(store->all()), std::vector<Word>{word}) << "the record stays whole";
}
