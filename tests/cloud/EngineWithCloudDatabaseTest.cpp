/*
 * Runs the player engine on a QtCloudDatabase that talks to a loopback HTTP server, and checks
 * what the engine's word list and the on-device copy hold after a fetch. Each test sets the
 * server's reply, launches a database on the fixture's data directory, starts an engine on it and
 * spins the Qt event loop until the signals arrive. The directory and the server outlast a launch,
 * so a second launch in the same test finds the copy that the first one left.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/cloud/CloudTestSupport.h"
#include "tests/cloud/LoopbackServer.h"
#include "core/NotificationCenter.h"
#include "core/PlayerEngine.h"
#include "tests/support/RecordingOutlets.h"
#include "core/UserDefaults.h"
#include "tests/support/VirtualClock.h"

namespace tessary::testing {
namespace {

using Result = QtCloudDatabase::SyncResult;

// The player engine on the real client: what the screen will see.
class EngineWithCloudDatabaseTest : public ::testing::Test {
protected:
    // Callers declare the database before the engine, so at the end of a scope the engine pointer
    // is released first.
    std::shared_ptr<PlayerEngine> startPlayer(QtCloudDatabase& database) {
        PlayerEngine::Environment environment{
            .display = display,
            .defaults = defaults,
            .notifications = notifications,
            .scheduler = clock,
            .database = database,
            .store = nullptr,
            .feedbackGenerator = std::make_unique<NoImpactFeedback>(),
            .makeAudioPlayer = [this] { return std::make_unique<RecordingAudio>(log); },
            .randomIndex = {},
            .firstRun = {},
        };
        auto engine = PlayerEngine::create(std::move(environment));
        engine->loadCatalogue();
        return engine;
    }
    std::unique_ptr<QtCloudDatabase> launch() {
        auto database =
            std::make_unique<QtCloudDatabase>(fastOptions(QUrl(QString::fromStdString(server.url())), dataDir.path()));
        database->setPersistenceEnabled(true);
        return database;
    }

    QTemporaryDir dataDir;
    LoopbackServer server;
    // Stays above display, which is constructed from it.
    CallLog log;
    RecordingCardDisplay display{log};
    InMemoryUserDefaults defaults;
    NotificationCenter notifications;
    VirtualClock clock;
};

TEST_F(EngineWithCloudDatabaseTest, RunningListStaysAsReadWhileTheCopyTakesTheNewCatalogue) {
    server.serve(200, kTwoWords, "\"v1\"");
    {
        auto database = launch();
        auto engine = startPlayer(*database);
        ASSERT_TRUE(QTest::qWaitFor([&] { return engine->catalogueArrived(); }, kWaitMs));
        EXPECT_EQ(engine->wordArray().size(), 2u);
    }
    // The copy now holds two words under v1. The server's tag no longer matches, so the next
    // launch gets a full 200 reply with three words.
    server.serve(200, kThreeWords, "\"v2\"");
    auto database = launch();
    QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
    auto engine = startPlayer(*database);
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->catalogueArrived() && !fetches.isEmpty(); }, kWaitMs));
    EXPECT_EQ(fetches.front().at(0).value<Result>(), Result::Updated);
    // Gives a late update time to reach the engine before its list is checked.
    QTest::qWait(50);
    EXPECT_EQ(engine->wordArray().size(), 2u);
    EXPECT_EQ(fileBytes(database->onDeviceCopy().bodyPath()).toStdString(), kThreeWords);
}

TEST_F(EngineWithCloudDatabaseTest, RefusedOrMisshapenCatalogueKeepsTheLoadingLook) {
    // Both 200 bodies are valid JSON but no usable list: one has an object at its root, the other
    // a null element.
    for (const auto& [status, body] : {std::pair{403, kTwoWords}, std::pair{200, std::string(R"({"a":{}})")},
                                       std::pair{200, std::string(R"([{"word":"a"},null])")}}) {
        SCOPED_TRACE(body);
        server.serve(status, body);
        auto database = launch();
        QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
        auto engine = startPlayer(*database);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fetches.isEmpty(); }, kWaitMs));
        QTest::qWait(50);
        EXPECT_FALSE(engine->catalogueArrived());
        EXPECT_TRUE(engine->wordArray().empty());
        EXPECT_FALSE(database->onDeviceCopy().exists());
    }
}

}  // namespace
}  // namespace tessary::testing
