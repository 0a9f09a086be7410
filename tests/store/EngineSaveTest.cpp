#include <gtest/gtest.h>

#include <QCoreApplication>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/store/FailingVfs.h"
#include "tests/support/FakeCloudDatabase.h"
#include "core/NotificationCenter.h"
#include "core/PlayerEngine.h"
#include "tests/support/RecordingOutlets.h"
#include "platform/store/AsideSave.h"
#include "platform/store/ReopeningWordStore.h"
#include "tests/store/StoreTestSupport.h"
#include "core/UserDefaults.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

// Passes everything to the real store and notes each save in the shared call log, so the
// order against the haptic and the alert can be checked.
class LoggingStore final : public WordStore {
public:
    LoggingStore(std::shared_ptr<WordStore> inner, CallLog& log) : inner_(std::move(inner)), log_(log) {}
    SaveOutcome add(const Word& word) override {
        log_.push_back("add(" + describe(word.name()) + ")");
        return inner_->add(word);
    }
    const WordList& all() override { return inner_->all(); }
    void remove(const Word& word) override { inner_->remove(word); }
    void removeAll() override { inner_->removeAll(); }
    Durability durability() override { return inner_->durability(); }
    ObservationToken observeSettled(std::function<void()> settled) override {
        return inner_->observeSettled(std::move(settled));
    }
    ObservationToken observe(std::function<void(const StoreChange&)> handler) override {
        return inner_->observe(std::move(handler));
    }

private:
    std::shared_ptr<WordStore> inner_;
    CallLog& log_;
};

class EngineSaveTest : public ::testing::Test {
protected:
    // A player on a one-word catalogue, showing that word.
    std::shared_ptr<PlayerEngine> makePlayer(std::shared_ptr<WordStore> store) {
        auto env = environment(std::move(store));
        env.randomIndex = [](std::size_t) { return std::size_t{0}; };
        auto player = PlayerEngine::create(std::move(env));
        player->load();
        database.deliver();
        player->swipe(Direction::right);
        log.clear();
        return player;
    }
    PlayerEngine::Environment environment(std::shared_ptr<WordStore> store) {
        return {.display = display,
                .defaults = defaults,
                .notifications = notifications,
                .scheduler = clock,
                .database = database,
                .store = std::move(store),
                .feedbackGenerator = std::make_unique<RecordingFeedback>(log),
                .makeAudioPlayer = {},
                .randomIndex = {},
                .firstRun = {}};
    }
    std::shared_ptr<WordStore> openStore() { return openWordStore(file, clock); }
    // Lets the store's own thread put what was committed on the disk, and the player hear of it
    // from the store: "Added" comes only then.
    void settle() {
        waitForDisk(file);
        QCoreApplication::sendPostedEvents();
    }

    TempDir dir;
    std::filesystem::path file = dir / "remember.sqlite3";
    CallLog log;
    RecordingCardDisplay display{log};
    InMemoryUserDefaults defaults;
    NotificationCenter notifications;
    VirtualClock clock;
    FakeCloudDatabase database{R"([{"id": "w1", "word": "abandon", "english_mean": "To leave"}])"};
};

TEST_F(EngineSaveTest, SaveGivesHapticStoresTheWordOnceThenSaysAdded) {
    auto screen = openStore();  // the remember screen's list
    ASSERT_TRUE(screen);
    ReportLog reports;
    auto token = screen->observe(reports.handler());
    // Only the player's handle is wrapped, so the log shows the player's saves while `screen`
    // watches the same file through its own handle.
    auto player = makePlayer(std::make_shared<LoggingStore>(openStore(), log));
    clock.advance(0);

    player->saveCurrentWord();
    settle();  // "Added" once on the disk
    EXPECT_EQ(log, (CallLog{"impact", "add(abandon)", "alert"}));
    player->saveCurrentWord();  // the second tap on the same card
    clock.advance(0);
    // Still one update after two taps: the second save found the word stored and changed nothing.
    EXPECT_EQ(reports.updates(), 1u);
    ASSERT_EQ(screen->all().count(), 1u);
    EXPECT_EQ(screen->all().at(0), player->currentWord());
}

TEST_F(EngineSaveTest, WordRemovedFromTheListCanBeSavedAgain) {
    auto player = makePlayer(openStore());
    auto screen = openStore();
    player->saveCurrentWord();
    settle();
    // Removed through the other handle, so the player is not told directly. Its next save has to
    // go by what the store holds, not by having saved this card before.
    screen->remove(screen->all().at(0));
    EXPECT_EQ(screen->all().count(), 0u);
    player->saveCurrentWord();
    settle();
    EXPECT_EQ(names(screen->all()), std::vector<std::string>{"abandon"});
}

TEST_F(EngineSaveTest, WordSavedInAnEarlierLaunchStaysAsItIs) {
    {
        // The inner scope closes this handle before the others open, as the end of an earlier
        // launch would.
        auto earlier = openStore();
        Word older;  // the same id, saved when the catalogue said something else
        older.setId("w1");
        older.setName("abandon");
        older.setEn("older meaning");
        earlier->add(older);
    }
    auto screen = openStore();
    ReportLog reports;
    auto token = screen->observe(reports.handler());
    auto player = makePlayer(openStore());
    clock.advance(0);
    player->saveCurrentWord();
    clock.advance(0);
    // A save with a stored id leaves the row alone, so there is no update and the older meaning
    // checked below survives the catalogue's newer one.
    EXPECT_EQ(reports.updates(), 0u);
    ASSERT_EQ(screen->all().count(), 1u);
    const Word kept = screen->all().at(0);
    EXPECT_EQ(kept.en(), "older meaning");
}

TEST_F(EngineSaveTest, WithoutAStoreTheSaveSaysItWasNotSaved) {
    writeBytes(file, "not a database");
    auto store = openStore();
    ASSERT_EQ(store, nullptr);  // the player keeps an empty handle
    auto player = makePlayer(store);
    player->saveCurrentWord();
    EXPECT_EQ(log, (CallLog{"impact", "notSaved(The word list is not available.)"}));
    // The failed open must leave the user's file byte for byte as it was.
    EXPECT_EQ(fileBytes(file), "not a database");
}

TEST_F(EngineSaveTest, NothingOnScreenStoresNothingAndClaimsNothing) {
    auto store = openStore();
    auto player = PlayerEngine::create(environment(std::make_shared<LoggingStore>(store, log)));
    player->load();  // the catalogue has not arrived: no card yet
    log.clear();
    player->saveCurrentWord();
    // No "add" entry means that the store was not even asked, and neither an alert nor a refusal
    // is shown. The haptic comes regardless of whether there is a card.
    EXPECT_EQ(log, (CallLog{"impact"}));
    EXPECT_EQ(store->all().count(), 0u);
}

TEST_F(EngineSaveTest, FullDiskIsSaidAndLoggedNeverReportedAsAdded) {
    // Must exist before the store is opened, because a connection keeps the file layer it was
    // opened with. Declared first, it is also destroyed last, after the player and its store.
    FailingVfs disk;
    std::vector<std::string> lines;
    auto env = environment(openStore());
    env.randomIndex = [](std::size_t) { return std::size_t{0}; };
    env.log = [&](const std::string& line) { lines.push_back(line); };
    auto player = PlayerEngine::create(std::move(env));
    player->load();
    database.deliver();
    player->swipe(Direction::right);
    log.clear();

    // Lets the writes from opening the store finish, so that the failure hits the saves and not
    // the setup.
    waitForDisk(file);
    disk.setFailing(true);
    for (int i = 0; i < 5; ++i) player->saveCurrentWord();
    // Gives a late "Added" time to appear, so that the count of 0 alerts below means something.
    clock.advance(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "notSaved(The disk is full.)"), 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "alert"), 0);
    // One line for each of the five attempts: repeated failures are not folded together.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "word \"abandon\" not saved: The disk is full.");

    disk.setFailing(false);
    log.clear();
    // The same player and the same open store must work again once there is room, without being
    // reopened.
    player->saveCurrentWord();
    settle();
    EXPECT_EQ(log, (CallLog{"impact", "alert"}));
    EXPECT_EQ(names(openStore()->all()), std::vector<std::string>{"abandon"});
}

TEST_F(EngineSaveTest, LockedStoreIsRetriedOnTheLoopAndAddedOnceStored) {
    auto player = makePlayer(openStore());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);  // the store's own brief write at opening may be under way
    // Takes the write lock at once without changing a row, so the store's writes are refused until
    // the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    player->saveCurrentWord();
    EXPECT_EQ(log, (CallLog{"impact"}));  // neither added nor refused yet
    EXPECT_EQ(player->waitingSaves(), 1u);
    // Several retry intervals pass with the lock still held, and the user is told nothing either
    // way.
    clock.advance(PlayerEngine::kSaveRetrySeconds * 3);
    EXPECT_EQ(log, (CallLog{"impact"}));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // One more interval lets the next retry run and find the lock free; settle() then covers the
    // wait for the disk.
    clock.advance(PlayerEngine::kSaveRetrySeconds);
    settle();
    EXPECT_EQ(log, (CallLog{"impact", "alert"}));
    EXPECT_EQ(player->waitingSaves(), 0u);
    EXPECT_EQ(names(openStore()->all()), std::vector<std::string>{"abandon"});
}

// A list another program holds locked as the app starts cannot even be opened: the first save
// waits for it as later ones wait for a locked write, and is added once the lock goes.
TEST_F(EngineSaveTest, ListLockedWhenTheAppStartsIsRetriedAsLaterSaves) {
    { ASSERT_TRUE(openStore()); }  // a list of an earlier run
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto store = std::make_shared<ReopeningWordStore>(file, clock);
    ASSERT_FALSE(store->isOpen());
    auto player = makePlayer(store);

    player->saveCurrentWord();
    clock.advance(PlayerEngine::kSaveRetrySeconds * 3);
    EXPECT_EQ(log, (CallLog{"impact"}));  // neither added nor refused yet
    EXPECT_EQ(player->waitingSaves(), 1u);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    clock.advance(PlayerEngine::kSaveRetrySeconds);
    settle();
    EXPECT_EQ(log, (CallLog{"impact", "alert"}));
    EXPECT_EQ(names(openStore()->all()), std::vector<std::string>{"abandon"});
}

TEST_F(EngineSaveTest, StoreLockedForTooLongIsReportedNotSaved) {
    auto player = makePlayer(openStore());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);  // the store's own brief write at opening may be under way
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    player->saveCurrentWord();
    // One interval more than the number of retries, so that the last attempt is over and the
    // player has given up.
    clock.advance(PlayerEngine::kSaveRetrySeconds * (PlayerEngine::kSaveRetries + 1));
    EXPECT_EQ(log, (CallLog{"impact", "notSaved(Another program is using the word list.)"}));
    EXPECT_EQ(player->waitingSaves(), 0u);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A save that was refused must not turn up in the file afterwards.
    EXPECT_EQ(openStore()->all().count(), 0u);
}

TEST_F(EngineSaveTest, StoreThatFailedToOpenServesTheNextSaveOnceItCan) {
    writeBytes(file, "not a database");
    // Unlike the empty handle above, this store exists while its file cannot be opened, so the
    // refusal can name the damage and a later save can try the file again.
    auto player = makePlayer(std::make_shared<ReopeningWordStore>(file, clock));
    player->saveCurrentWord();
    EXPECT_EQ(log, (CallLog{"impact", "notSaved(The word list file is damaged.)"}));
    EXPECT_EQ(fileBytes(file), "not a database");

    std::filesystem::rename(file, dir / "kept-aside");  // the user moves the damaged file away
    log.clear();
    // Nothing is at the path now, so this save has a new file to start from; the player and its
    // store object are the same as before.
    player->saveCurrentWord();
    settle();
    EXPECT_EQ(log, (CallLog{"impact", "alert"}));
    EXPECT_EQ(names(openStore()->all()), std::vector<std::string>{"abandon"});
}

}  // namespace

// A word with long recordings is written by the store's worker: the tap returns at once, the
// save is asked after until it is stored, and "Added" comes only then, once; the store holds
// every byte.
TEST_F(EngineSaveTest, ALargeWordIsWrittenAsideAndAddedOnceStored) {
    const std::string recording(AsideSave::kAsideBytes, 'Q');
    database.setValue(R"([{"id": "big", "word": "huge", "english_mean": "Large", "uk_voice_b64": ")" + recording +
                      R"(", "us_voice_b64": ")" + recording + R"("}])");
    auto screen = openStore();
    ReportLog reports;
    auto token = screen->observe(reports.handler());
    auto player = makePlayer(std::make_shared<LoggingStore>(openStore(), log));
    clock.advance(0);
    ASSERT_TRUE(player->currentWord());
    ASSERT_EQ(player->currentWord()->suk()->size(), recording.size());

    for (const bool again : {false, true}) {
        log.clear();
        player->saveCurrentWord();
        EXPECT_EQ(player->waitingSaves(), 1u) << "written aside, not in the tap";
        // The clock stands still meanwhile: the save goes on when the store says, not on a timer.
        for (int turn = 0; turn < 10000 && player->waitingSaves() > 0; ++turn) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker's turn
            settle();
        }
        ASSERT_EQ(player->waitingSaves(), 0u);
        EXPECT_EQ(std::count(log.begin(), log.end(), "alert"), 1) << (again ? "the second tap" : "the first tap");
        EXPECT_EQ(log.back(), "alert");
        clock.advance(0);
        EXPECT_EQ(reports.updates(), 1u) << "one report, for the first save only";
    }
    ASSERT_EQ(screen->all().count(), 1u);
    EXPECT_EQ(screen->all().at(0), *player->currentWord());
}
