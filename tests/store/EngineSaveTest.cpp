#include <gtest/gtest.h>

#include "FakeCloudDatabase.h"
#include "NotificationCenter.h"
#include "PlayerEngine.h"
#include "RecordingOutlets.h"
#include "StoreTestSupport.h"
#include "UserDefaults.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

// Passes everything to the real store and notes each save in the shared call log, so the
// order against the haptic and the alert can be checked.
class LoggingStore final : public WordStore {
public:
    LoggingStore(std::shared_ptr<WordStore> inner, CallLog& log) : inner_(std::move(inner)), log_(log) {}
    void add(const Word& word) override {
        log_.push_back("add(" + describe(word.name) + ")");
        inner_->add(word);
    }
    const WordList& all() override { return inner_->all(); }
    void remove(const Word& word) override { inner_->remove(word); }
    void removeAll() override { inner_->removeAll(); }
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
                .prepareAudioSession = {},
                .buildBanner = {},
                .bindTaps = {},
                .buildCardViews = {},
                .firstRun = {}};
    }
    std::shared_ptr<WordStore> openStore() { return openWordStore(file, clock); }

    TempDir dir;
    std::filesystem::path file = dir / "remember.sqlite3";
    CallLog log;
    RecordingCardDisplay display{log};
    InMemoryUserDefaults defaults;
    NotificationCenter notifications;
    VirtualClock clock;
    FakeCloudDatabase database{R"([{"id": "w1", "word": "abandon", "english_mean": "To leave"}])"};
};

TEST_F(EngineSaveTest, SaveGivesHapticAndAlertThenStoresTheWordOnce) {
    auto screen = openStore();  // the remember screen's list
    ASSERT_TRUE(screen);
    ReportLog reports;
    auto token = screen->observe(reports.handler());
    auto player = makePlayer(std::make_shared<LoggingStore>(openStore(), log));
    clock.advance(0);

    player->saveCurrentWord();
    EXPECT_EQ(log, (CallLog{"impact", "alert", "add(abandon)"}));
    player->saveCurrentWord();  // the second tap on the same card
    clock.advance(0);
    EXPECT_EQ(reports.updates(), 1u);
    ASSERT_EQ(screen->all().count(), 1u);
    EXPECT_EQ(screen->all().at(0), player->currentWord());
}

TEST_F(EngineSaveTest, WordRemovedFromTheListCanBeSavedAgain) {
    auto player = makePlayer(openStore());
    auto screen = openStore();
    player->saveCurrentWord();
    screen->remove(screen->all().at(0));
    EXPECT_EQ(screen->all().count(), 0u);
    player->saveCurrentWord();
    EXPECT_EQ(names(screen->all()), std::vector<std::string>{"abandon"});
}

TEST_F(EngineSaveTest, WordSavedInAnEarlierLaunchStaysAsItIs) {
    {
        auto earlier = openStore();
        Word older;  // the same id, saved when the catalogue said something else
        older.id = "w1";
        older.name = "abandon";
        older.en = "older meaning";
        earlier->add(older);
    }
    auto screen = openStore();
    ReportLog reports;
    auto token = screen->observe(reports.handler());
    auto player = makePlayer(openStore());
    clock.advance(0);
    player->saveCurrentWord();
    clock.advance(0);
    EXPECT_EQ(reports.updates(), 0u);
    ASSERT_EQ(screen->all().count(), 1u);
    EXPECT_EQ(screen->all().at(0).en, "older meaning");
}

TEST_F(EngineSaveTest, WithoutAStoreTheSaveStillGivesHapticAndAlert) {
    writeBytes(file, "not a database");
    auto store = openStore();
    ASSERT_EQ(store, nullptr);  // the player keeps an empty handle
    auto player = makePlayer(store);
    player->saveCurrentWord();
    EXPECT_EQ(log, (CallLog{"impact", "alert"}));
    EXPECT_EQ(fileBytes(file), "not a database");
}

TEST_F(EngineSaveTest, NothingOnScreenStoresNothing) {
    auto store = openStore();
    auto player = PlayerEngine::create(environment(std::make_shared<LoggingStore>(store, log)));
    player->load();  // the catalogue has not arrived: no card yet
    log.clear();
    player->saveCurrentWord();
    EXPECT_EQ(log, (CallLog{"impact", "alert"}));
    EXPECT_EQ(store->all().count(), 0u);
}

}  // namespace
