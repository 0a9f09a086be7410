/*
 * Checks how a word store tells its observers about changes to the stored list, using real SQLite
 * files in a temporary directory. The usual path is to open a handle, register a handler, let the
 * initial report through, write, and advance the virtual clock so that the update is delivered.
 * The list itself answers at once, while a report waits for the clock, so the order of writes and
 * clock turns decides what each expectation means. The last test drives random writes against a
 * simple model and replays the updates on a copy of the rows.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <random>

#include "tests/store/StoreTestSupport.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

using Kind = StoreChange::Kind;
using Indexes = std::vector<std::size_t>;

// The stores and tokens are locals of the test bodies, so they are gone before the fixture's clock
// and directory are destroyed.
class ChangeFeedTest : public ::testing::Test {
protected:
    // Each call opens another handle on the same file. The check is an EXPECT because a fatal
    // ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<WordStore> open() {
        auto store = openWordStore(file, clock);
        EXPECT_TRUE(store);
        return store;
    }

    TempDir dir;
    // Built from `dir`, so it has to be declared after it.
    std::filesystem::path file = dir / "remember.sqlite3";
    VirtualClock clock;
};

TEST_F(ChangeFeedTest, ReportsComeOnALaterTurnAfterTheWrite) {
    auto store = open();
    store->add(sampleWord("before"));
    ReportLog log;
    // The token must be kept in a variable, since the observation ends when the token is
    // destroyed.
    auto token = store->observe(log.handler());
    EXPECT_TRUE(log.reports.empty());  // never inside observe()
    // Advancing by zero seconds is enough to deliver a waiting report; no time has to pass.
    clock.advance(0);
    ASSERT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(log.reports[0].kind, Kind::initial);

    store->add(sampleWord("after"));
    EXPECT_EQ(store->all().count(), 2u);  // the list answers at once
    EXPECT_EQ(log.reports.size(), 1u);    // the report waits for the loop
    clock.advance(0);
    ASSERT_EQ(log.reports.size(), 2u);
    EXPECT_EQ(log.reports[1].kind, Kind::update);
    // "before" holds index 0, so the new row is reported at index 1 of the new list.
    EXPECT_EQ(log.reports[1].insertions, Indexes{1});
    EXPECT_TRUE(log.reports[1].deletions.empty());
    EXPECT_TRUE(log.reports[1].modifications.empty());
}

TEST_F(ChangeFeedTest, WritesThatChangeNothingReportNothing) {
    auto store = open();
    ReportLog log;
    auto token = store->observe(log.handler());
    clock.advance(0);
    store->removeAll();                  // already empty
    store->remove(sampleWord("never"));  // not stored
    clock.advance(0);
    // This add gets a turn of its own. If it shared one with the repeated add below, both would be
    // merged into one update and the count of 1 would prove nothing about the duplicate.
    store->add(sampleWord("w"));
    clock.advance(0);
    store->add(sampleWord("w"));  // second tap on the same card
    clock.advance(0);
    EXPECT_EQ(log.updates(), 1u);
    EXPECT_EQ(store->all().count(), 1u);
}

TEST_F(ChangeFeedTest, RemoveAllReportsEveryRowAsDeleted) {
    auto store = open();
    for (int i = 0; i < 5; ++i) store->add(sampleWord(std::to_string(i)));
    ReportLog log;
    auto token = store->observe(log.handler());
    clock.advance(0);
    store->removeAll();
    clock.advance(0);
    ASSERT_EQ(log.reports.size(), 2u);
    // Deletions are indexes into the list as it was before the change, so five removed rows give 0
    // to 4 and not five times 0.
    EXPECT_EQ(log.reports[1].deletions, (Indexes{0, 1, 2, 3, 4}));
    EXPECT_TRUE(log.reports[1].insertions.empty());
    EXPECT_EQ(store->all().count(), 0u);
}

TEST_F(ChangeFeedTest, HandlesOnOneFileShareTheFeed) {
    // The player's handle and the remember screen's two opens, reaching the file by other paths.
    auto player = open();
    // The directory has to exist, because the system resolves "sub/.." by walking through it.
    std::filesystem::create_directory(dir / "sub");
    auto screenWrites = openWordStore(dir / "sub" / ".." / "remember.sqlite3", clock);
    std::filesystem::create_symlink(file, dir / "link.sqlite3");
    auto screenList = openWordStore(dir / "link.sqlite3", clock);
    ASSERT_TRUE(screenWrites && screenList);
    // This reference is taken once and read again after writes through other handles, so it must
    // keep showing the current list.
    const WordList& words = screenList->all();
    ReportLog log;
    auto token = screenList->observe(log.handler());
    clock.advance(0);

    player->add(sampleWord("a"));
    player->add(sampleWord("b"));
    // Checked before the clock moves: a write through one handle shows in another handle's list
    // without waiting for a report.
    EXPECT_EQ(names(words), (std::vector<std::string>{"name a", "name b"}));
    clock.advance(0);
    ASSERT_EQ(log.reports.size(), 2u);  // the two saves of one turn come as one update
    EXPECT_EQ(log.reports[1].insertions, (Indexes{0, 1}));

    screenWrites->remove(words.at(0));
    clock.advance(0);
    ASSERT_EQ(log.reports.size(), 3u);
    EXPECT_EQ(log.reports[2].deletions, Indexes{0});
    EXPECT_EQ(names(player->all()), std::vector<std::string>{"name b"});
}

TEST_F(ChangeFeedTest, RowsFromAnotherProcessJoinAtTheNextWrite) {
    auto store = open();
    store->add(sampleWord("mine"));
    ReportLog log;
    auto token = store->observe(log.handler());
    clock.advance(0);
    {
        // Another program's connection, as a second copy of the app would have.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        sqlite3_busy_timeout(other, 5000);  // the store's own brief write at opening may be under way
        // This insert goes past the store, so nothing tells the feed about it. The row is found
        // when the store itself next writes.
        EXPECT_EQ(sqlite3_exec(other, "INSERT INTO words(id, name) VALUES('theirs', 'name theirs')", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    }
    store->add(sampleWord("mine too"));
    clock.advance(0);
    EXPECT_EQ(names(store->all()), (std::vector<std::string>{"name mine", "name theirs", "name mine too"}));
    ASSERT_EQ(log.updates(), 1u);
    // One update covers both rows: "theirs" at index 1, picked up late, and "mine too" at index 2.
    // "mine" at 0 was there before and is not repeated.
    EXPECT_EQ(log.reports.back().insertions, (Indexes{1, 2}));
}

TEST_F(ChangeFeedTest, ReportsStopWhenTheTokenGoes) {
    auto store = open();
    ReportLog kept, dropped;
    auto keep = store->observe(kept.handler());
    // Held in an optional so that the token can be destroyed in the middle of the test while
    // `keep` lives on.
    std::optional<ObservationToken> drop = store->observe(dropped.handler());
    clock.advance(0);
    drop.reset();
    store->add(sampleWord("x"));
    clock.advance(0);
    EXPECT_EQ(kept.updates(), 1u);
    EXPECT_EQ(dropped.updates(), 0u);
}

TEST_F(ChangeFeedTest, HandlerMayEndItsObservationOrWrite) {
    auto store = open();
    // Declared before the observation starts because the handler captures it by reference and
    // cancels it from inside its own call.
    ObservationToken selfEnding;
    int selfEndingCalls = 0;
    selfEnding = store->observe([&](const StoreChange& change) {
        ++selfEndingCalls;
        if (change.kind == Kind::update) selfEnding.cancel();
    });
    ReportLog log;
    bool wrote = false;
    auto writer = store->observe([&](const StoreChange& change) {
        log.reports.push_back(change);
        // Writing on the initial report alone keeps the handler from answering its own update with
        // another write.
        if (change.kind == Kind::initial && !wrote) {
            wrote = true;
            store->add(sampleWord("from handler"));
        }
    });
    clock.advance(0);  // both initials; the handler's save waits for the next turn
    EXPECT_EQ(log.reports.size(), 1u);
    clock.advance(0);
    ASSERT_EQ(log.reports.size(), 2u);
    EXPECT_EQ(log.reports[1].insertions, Indexes{0});
    store->add(sampleWord("later"));
    clock.advance(0);
    EXPECT_EQ(selfEndingCalls, 2);  // initial, then the one update that ended it
    // The two updates are "from handler" and "later"; the second still arrives although the other
    // observer has ended itself.
    EXPECT_EQ(log.updates(), 2u);
}

TEST_F(ChangeFeedTest, ObserversMayOutliveTheirHandle) {
    auto screen = open();
    auto player = open();
    ReportLog log;
    auto token = screen->observe(log.handler());
    // The handle goes before even the initial report is delivered. The player's handle keeps the
    // file open, and the observation has to carry on with it.
    screen.reset();
    clock.advance(0);
    player->add(sampleWord("x"));
    clock.advance(0);
    EXPECT_EQ(log.updates(), 1u);
    player.reset();  // the file closes with its last handle; the token ends quietly later
    clock.advance(0);
}

TEST_F(ChangeFeedTest, FileReopensAfterItsLastHandleCloses) {
    auto store = open();
    store->add(sampleWord("kept"));
    store.reset();
    // Gives anything still scheduled when the store closed a turn to run before the file is opened
    // again.
    clock.advance(0);
    store = open();
    EXPECT_EQ(names(store->all()), std::vector<std::string>{"name kept"});
}

// Whatever happens between two turns, the update names exactly the rows that went and the
// rows that came, and a screen that applies its deletions and then its insertions to its rows
// ends with exactly the store's list.
TEST_F(ChangeFeedTest, UpdatesTurnThePreviousListIntoTheNewOne) {
    // Writing through one handle and observing through another makes the updates cross between
    // handles.
    auto writer = open();
    auto reader = open();
    const WordList& list = reader->all();
    std::vector<Word> rows;
    std::vector<StoreChange> updates;
    auto token = reader->observe([&](const StoreChange& change) {
        // A fatal assertion in here leaves the handler, not the test body; the test is still
        // marked as failed.
        ASSERT_NE(change.kind, Kind::error) << change.error;
        if (change.kind == Kind::initial) {
            rows = contents(list);
            return;
        }
        updates.push_back(change);
        // Deletions are applied from the highest index down, so that an erase does not shift the
        // rows still to be erased. With deletions 1 and 3, erasing 1 first would move row 3 to
        // index 2.
        for (auto it = change.deletions.rbegin(); it != change.deletions.rend(); ++it) {
            ASSERT_LT(*it, rows.size());
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*it));
        }
        // Insertions are indexes into the new list and are applied upwards, so each position
        // exists when it is reached. With one row left and insertions 1 and 2, the first makes
        // room for the second.
        for (std::size_t index : change.insertions) {
            ASSERT_LE(index, rows.size());
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(index), list.at(index));
        }
    });
    clock.advance(0);

    // The test's own account of the rows: the id, and a tag that is new for each stored row.
    struct Row {
        std::string id;
        // Tells a row that was removed and added again from one that stayed, which the id alone
        // cannot do.
        int tag;
    };
    std::vector<Row> model;
    int nextTag = 0;
    // The fixed seed makes a failing turn come up again on the next run with the same standard
    // library.
    std::mt19937 random(7);
    // Gives a number from 0 to n - 1, so n must be at least 1.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int turn = 0; turn < 80; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const auto before = model;
        const int writes = 1 + pick(4);
        for (int w = 0; w < writes; ++w) {
            // Values 0 to 5 add, 6 to 8 remove one row, and 9 clears the list one time in three. A
            // removal drawn while the model is empty does nothing.
            const int op = pick(10);
            if (op < 6) {
                const std::string id = std::to_string(pick(12));
                writer->add(sampleWord(id));  // a stored id is ignored
                if (std::none_of(model.begin(), model.end(), [&](const Row& r) { return r.id == id; }))
                    model.push_back({id, nextTag++});
            } else if (op < 9 && !model.empty()) {
                // Often the last row, so a freed rowid gets handed out again.
                const std::size_t index = pick(2) ? model.size() - 1 : pick(static_cast<int>(model.size()));
                writer->remove(list.at(index));
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
            } else if (op == 9 && pick(3) == 0) {
                writer->removeAll();
                model.clear();
            }
        }
        // Compares only the start and end of the turn: a row added and removed within it appears
        // in neither list, while a stored id removed and added again appears in both.
        StoreChange expected;
        auto has = [](const std::vector<Row>& rows, int tag) {
            return std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.tag == tag; });
        };
        for (std::size_t i = 0; i < before.size(); ++i)
            if (!has(model, before[i].tag)) expected.deletions.push_back(i);
        for (std::size_t i = 0; i < model.size(); ++i)
            if (!has(before, model[i].tag)) expected.insertions.push_back(i);

        updates.clear();
        clock.advance(0);
        // Writes that cancel out within one turn must produce no report at all, not an empty one.
        if (expected.deletions.empty() && expected.insertions.empty()) {
            EXPECT_TRUE(updates.empty());
        } else {
            ASSERT_EQ(updates.size(), 1u);
            EXPECT_EQ(updates[0].deletions, expected.deletions);
            EXPECT_EQ(updates[0].insertions, expected.insertions);
            EXPECT_TRUE(updates[0].modifications.empty());
        }
        ASSERT_EQ(rows, contents(list));
        ASSERT_EQ(rows.size(), model.size());
        for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(rows[i].id(), model[i].id);
    }
}

}  // namespace
