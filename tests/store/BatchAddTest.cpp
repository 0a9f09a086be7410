/*
 * Exercises adding a whole list of words at once, on a database file in a temporary directory. A
 * helper repeats the call until the outcome is no longer pending, so the tests compare final
 * results. One test follows a partly known list through its flags, its change report and a
 * reopened store; the other makes the disk fail and expects neither the list nor the file to
 * change.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/store/FailingVfs.h"
#include "tests/store/StoreTestSupport.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

// Asks again, as a caller does, while the store's worker writes the list.
BatchOutcome addAll(WordStore& store, const std::vector<Word>& list) {
    BatchOutcome outcome = store.addAll(list);
    // Gives up after 10000 waits of a millisecond or more, returning the pending outcome so a
    // stuck worker fails the test instead of hanging it.
    for (int i = 0; i < 10000 && outcome.outcome.kind == SaveOutcome::Kind::pending; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        outcome = store.addAll(list);
    }
    return outcome;
}

class BatchAddTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir / "remember.sqlite3";
    VirtualClock clock;
};

TEST_F(BatchAddTest, AddsTheNewWordsInOneReportAndSaysWhichWereThere) {
    {
        auto store = openWordStore(file, clock);
        ASSERT_TRUE(store);
        store->add(sampleWord("b"));
        ReportLog log;
        auto token = store->observe(log.handler());
        clock.advance(0);

        const std::vector<Word> list{sampleWord("a"), sampleWord("b"), sampleWord("c")};
        const BatchOutcome outcome = addAll(*store, list);
        EXPECT_EQ(outcome.outcome.kind, SaveOutcome::Kind::stored);
        EXPECT_EQ(outcome.added, (std::vector<bool>{true, false, true}));
        clock.advance(0);
        ASSERT_EQ(log.updates(), 1u);
        // "b" already holds position 0, so "a" and "c" land at 1 and 2.
        EXPECT_EQ(log.reports.back().insertions, (std::vector<std::size_t>{1, 2}));

        // Nothing new: no report.
        EXPECT_EQ(addAll(*store, list).added, (std::vector<bool>{false, false, false}));
        clock.advance(0);
        EXPECT_EQ(log.updates(), 1u);
    }
    auto store = openWordStore(file, clock);
    ASSERT_TRUE(store);
    EXPECT_EQ(names(store->all()), (std::vector<std::string>{"name b", "name a", "name c"}));
}

TEST_F(BatchAddTest, AFailedListChangesNothing) {
    // Declared before both stores, so it is destroyed after they have closed their files.
    FailingVfs disk;
    {
        auto store = openWordStore(file, clock);
        ASSERT_TRUE(store);
        store->add(sampleWord("a"));
        ReportLog log;
        auto token = store->observe(log.handler());
        clock.advance(0);
        // The write of "a" must be finished before the disk starts failing, or it could fail too.
        waitForDisk(file);

        disk.setFailing(true);
        const std::vector<Word> list{sampleWord("b"), sampleWord("c")};
        const BatchOutcome outcome = addAll(*store, list);
        EXPECT_FALSE(outcome.outcome.saved());
        EXPECT_FALSE(outcome.outcome.reason.empty());
        clock.advance(0);
        EXPECT_EQ(log.updates(), 0u);
        EXPECT_EQ(names(store->all()), std::vector<std::string>{"name a"});
        // Writes work again before the scope ends and the store closes.
        disk.setFailing(false);
    }
    EXPECT_EQ(integrityCheck(file), "ok");
    auto store = openWordStore(file, clock);
    ASSERT_TRUE(store);
    EXPECT_EQ(names(store->all()), std::vector<std::string>{"name a"});
}

}  // namespace
