/*
 * Drives QtCloudDatabase against a loopback HTTP server and a temporary data directory, and checks
 * what a read is told, what the on-device copy holds afterwards and what the server was asked. A
 * typical test seeds a copy with one launch, changes what the server does, launches again and
 * waits on signal spies or a ReadLog while the Qt event loop runs. Spies are attached before the
 * call whose signals they must catch. An answer may come before the copy is stored, so checks of
 * the copy first wait for the fetch to finish. Other tests cover abandoned temporary files,
 * reserved disk space and stored validators.
 */
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

#include "tests/cloud/CloudTestSupport.h"
#include "tests/cloud/LoopbackServer.h"

namespace tessary::testing {
namespace {

using Result = QtCloudDatabase::SyncResult;

// Holds what has to survive from one launch to the next within a test: the data directory and the
// server. Databases are locals of the test body, so they are gone before either of these is torn
// down.
class QtCloudDatabaseTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test writes through an invalid
    // directory path.
    void SetUp() override { ASSERT_TRUE(dataDir.isValid()); }

    // The server comes back on the same port after a stop, so the URL, and with it the name of the
    // copy, stays the same for the whole test.
    QUrl serverUrl() const { return QUrl(QString::fromStdString(server.url())); }

    // One launch of the app: a database with persistence on, before any reference.
    std::unique_ptr<QtCloudDatabase> launch(CloudDatabaseOptions options) {
        auto database = std::make_unique<QtCloudDatabase>(std::move(options));
        // Has to come before any rootReference() call, after which the setting is refused. It is
        // an EXPECT because ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(database->setPersistenceEnabled(true));
        return database;
    }
    std::unique_ptr<QtCloudDatabase> launch() { return launch(fastOptions(serverUrl(), dataDir.path())); }

    // A first launch against a healthy server leaves a copy of kTwoWords with ETag "v1".
    void seedCopy() {
        // The quotes are part of an ETag's value in HTTP, so they are written out here and
        // compared again wherever the validator is checked.
        server.serve(200, kTwoWords, "\"v1\"");
        auto database = launch();
        auto reference = database->rootReference();
        // Attached before keepSynced() so that a fetch that ends early is still recorded.
        QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
        reference->keepSynced(true);
        auto read = startRead(*reference);
        // The words are handed out before the copy is stored.
        ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1 && fetches.size() == 1; }, kWaitMs));
        ASSERT_EQ(fileBytes(database->onDeviceCopy().bodyPath()).toStdString(), kTwoWords);
    }

    // Searches the spy's whole record on each poll, so results that came before the call count
    // too, and other results in between are ignored. With Updated then NotModified recorded, a
    // wait for either returns true; with count 2 it would go on until a second one arrived or
    // kWaitMs ran out.
    static bool waitForResult(QSignalSpy& spy, Result expected, int count = 1) {
        return QTest::qWaitFor(
            [&] {
                int seen = 0;
                // The comparison yields 0 or 1, so the sum is the number of matching signals.
                for (const auto& arguments : spy) seen += arguments.at(0).value<Result>() == expected;
                return seen >= count;
            },
            kWaitMs);
    }

    QTemporaryDir dataDir;
    LoopbackServer server;
};

// Two launches share one data directory: the first fills the copy, the second must send the stored
// ETag back and keep the copy when the server reports no change.
TEST_F(QtCloudDatabaseTest, FirstLaunchReadsTheServerAndNextLaunchReadsTheCopyWithAConditionalRequest) {
    server.serve(200, kTwoWords, "\"v1\"");
    {
        auto database = launch();
        auto reference = database->rootReference();
        reference->keepSynced(true);
        auto read = startRead(*reference);
        ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers > 0; }, kWaitMs));
        // Lets the event loop run a little longer, so that a second, unwanted answer would be
        // counted by the next check.
        QTest::qWait(50);
        EXPECT_EQ(read->answers, 1);
        EXPECT_FALSE(read->answeredInsideCall);
        EXPECT_FALSE(read->answeredOffMainThread);
        ASSERT_TRUE(read->words);
        ASSERT_EQ(read->words->size(), 2u);
        EXPECT_EQ(read->words->at(1).name(), "beta");
        EXPECT_EQ(fileBytes(database->onDeviceCopy().bodyPath()).toStdString(), kTwoWords);
        EXPECT_EQ(database->onDeviceCopy().readValidators().etag, "\"v1\"");
    }
    // Only one request served both keep-synced and the read.
    EXPECT_EQ(server.requests(), 1);

    auto database = launch();
    QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
    auto reference = database->rootReference();
    reference->keepSynced(true);
    auto read = startRead(*reference);
    // NotModified can only be reached if the ETag stored by the first launch was read back from
    // disk.
    ASSERT_TRUE(waitForResult(fetches, Result::NotModified));
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    EXPECT_EQ(read->words->size(), 2u);
    EXPECT_EQ(server.ifNoneMatch().back(), "\"v1\"");
    EXPECT_EQ(fileBytes(database->onDeviceCopy().bodyPath()).toStdString(), kTwoWords);
}

// A running app keeps the list it was first given: the new catalogue goes to disk during one
// launch and is seen by the next.
TEST_F(QtCloudDatabaseTest, NewerCatalogueReachesTheCopyButNotTheRunningList) {
    seedCopy();
    server.serve(200, kThreeWords, "\"v2\"");
    {
        auto options = fastOptions(serverUrl(), dataDir.path());
        // Replaces the one-hour interval of fastOptions, so that a second sync falls within the
        // test.
        options.syncInterval = std::chrono::milliseconds(100);
        auto database = launch(options);
        QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
        auto reference = database->rootReference();
        reference->keepSynced(true);
        auto read = startRead(*reference);
        // The order matters: the first fetch sends v1 and gets the new body, and the one after it
        // must already send v2 to be told that nothing changed.
        ASSERT_TRUE(waitForResult(fetches, Result::Updated));
        ASSERT_TRUE(waitForResult(fetches, Result::NotModified));  // the next interval: nothing new
        EXPECT_EQ(read->answers, 1);
        ASSERT_TRUE(read->words);
        EXPECT_EQ(read->words->size(), 2u);  // what the copy held at launch
        EXPECT_EQ(fileBytes(database->onDeviceCopy().bodyPath()).toStdString(), kThreeWords);
    }
    server.stop();  // the next launch is offline and still sees the new catalogue
    auto database = launch();
    // The test keeps no reference of its own here; the read is expected to be answered all the
    // same.
    auto read = startRead(*database->rootReference());
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    EXPECT_EQ(read->words->size(), 3u);
}

// The parameter is the HTTP status with which the server refuses.
class RefusedRead : public QtCloudDatabaseTest, public ::testing::WithParamInterface<int> {};

// Qt takes a plain function pointer as message handler, which cannot capture, so the test passes
// its vector through this pointer. While it is null, messages are dropped.
std::vector<QString>* capturedMessages = nullptr;
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (capturedMessages) capturedMessages->push_back(message);
}

// A refusal is final for a read without a copy, unlike a failure, which is retried. With a copy,
// the read is answered from it and the refusal leaves it alone. Silence in the log is checked for
// the first half only.
TEST_P(RefusedRead, IsNeverAnsweredLeavesTheCopyAndLogsNothing) {
    std::vector<QString> messages;
    capturedMessages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);

    server.serve(GetParam(), R"({"error":"Permission denied"})");
    {  // no copy: the read waits for ever
        auto database = launch();
        QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
        auto read = startRead(*database->rootReference());
        ASSERT_TRUE(waitForResult(fetches, Result::Refused));
        // Longer than the first three back-off delays together (20 + 40 + 80 = 140 ms), so a retry
        // would show up in the request count below.
        QTest::qWait(200);
        EXPECT_EQ(read->answers, 0);
        EXPECT_EQ(server.requests(), 1);  // not retried
        EXPECT_FALSE(database->onDeviceCopy().exists());
    }
    qInstallMessageHandler(previous);
    capturedMessages = nullptr;
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();

    // Puts the healthy handler back while it seeds, so the refusal has to be set again afterwards.
    seedCopy();
    server.serve(GetParam(), R"({"error":"Permission denied"})");
    auto database = launch();
    QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
    auto reference = database->rootReference();
    reference->keepSynced(true);
    auto read = startRead(*reference);
    ASSERT_TRUE(waitForResult(fetches, Result::Refused));
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    EXPECT_EQ(read->words->size(), 2u);
    EXPECT_EQ(fileBytes(database->onDeviceCopy().bodyPath()).toStdString(), kTwoWords);
}

INSTANTIATE_TEST_SUITE_P(Status, RefusedRead, ::testing::Values(401, 403));

// Faults a server can commit; each must leave a good copy as it was.
struct Fault {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    LoopbackServer::Handler handler;
    // What fetchFinished must report. In the table, Failed stands for a bad status or a broken
    // transfer, Rejected for a complete 200 whose content cannot serve as a catalogue.
    Result result;
    bool answersAWaitingRead;  // a well-formed document of the wrong shape is still the value
    // GoogleTest finds this through the argument's type and prints the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }
};

void serveStatus(int status, const std::string& body, httplib::Response& response) {
    response.status = status;
    response.set_content(body, "application/json");
}

// The status and transfer faults carry plausible content on purpose: the 500 comes with a full,
// valid catalogue, which must still not be taken. The last two entries are valid JSON, so a
// waiting read gets them as a value although the copy refuses them.
std::vector<Fault> faults() {
    return {
        {"InternalError", [](auto&, auto& r) { serveStatus(500, kThreeWords, r); }, Result::Failed, false},
        {"NotFound", [](auto&, auto& r) { serveStatus(404, "missing", r); }, Result::Failed, false},
        {"BodyCutShort",
         [](auto&, httplib::Response& r) {
             // Announces the full 78 bytes as the content length. The provider runs after the
             // handler has returned, which is fine because kThreeWords lives for the whole
             // program.
             r.set_content_provider(kThreeWords.size(), "application/json",
                                    [](size_t, size_t, httplib::DataSink& sink) {
                                        // Sends 39 of the 78 announced bytes, so the client can
                                        // tell that the body is incomplete.
                                        sink.write(kThreeWords.data(), kThreeWords.size() / 2);
                                        return false;  // drop the connection half-way
                                    });
         },
         Result::Failed, false},
        {"NotJson", [](auto&, auto& r) { serveStatus(200, "<html>Service unavailable</html>", r); }, Result::Rejected,
         false},
        {"ObjectAtRoot", [](auto&, auto& r) { serveStatus(200, R"({"a":{"word":"alpha"}})", r); }, Result::Rejected,
         true},
        {"NullElement", [](auto&, auto& r) { serveStatus(200, R"([{"word":"alpha"},null,{"word":"beta"}])", r); },
         Result::Rejected, true},
    };
}

class ServerFault : public QtCloudDatabaseTest, public ::testing::WithParamInterface<Fault> {};

// With a good copy on disk, no fault may change the answer, the body or the validators. The
// validators count as much as the body: a new ETag beside the old words would make later requests
// report no change for words the app does not have.
TEST_P(ServerFault, KeepsTheCopyIntactAndTheReadAnsweredFromIt) {
    seedCopy();
    // Read as raw bytes before the fault, so that even a rewrite with different formatting would
    // be noticed.
    const QByteArray validatorsBefore = fileBytes(launch()->onDeviceCopy().validatorsPath());
    server.setHandler(GetParam().handler);
    auto database = launch();
    QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
    auto reference = database->rootReference();
    reference->keepSynced(true);
    auto read = startRead(*reference);
    ASSERT_TRUE(waitForResult(fetches, GetParam().result));
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    EXPECT_EQ(read->words->size(), 2u);
    EXPECT_EQ(fileBytes(database->onDeviceCopy().bodyPath()).toStdString(), kTwoWords);
    EXPECT_EQ(fileBytes(database->onDeviceCopy().validatorsPath()), validatorsBefore);
    // No half-written file is left beside the copy.
    const QDir copies = QFileInfo(database->onDeviceCopy().bodyPath()).dir();
    // entryList sorts by name, so the expected names stand in alphabetical order. Hidden files are
    // included because a leftover whose name starts with a dot would otherwise go unseen.
    EXPECT_EQ(copies.entryList(QDir::Files | QDir::Hidden),
              QStringList({QFileInfo(database->onDeviceCopy().indexPath()).fileName(),
                           QFileInfo(database->onDeviceCopy().bodyPath()).fileName(),
                           QFileInfo(database->onDeviceCopy().validatorsPath()).fileName()}));
}

// Without a copy the outcome depends on the fault: a well-formed value ends the wait even if it
// holds no words, while the others keep the read pending through retries until the server
// recovers.
TEST_P(ServerFault, WithoutACopyLeavesTheReadWaitingOrAnswersTheWrongShape) {
    server.setHandler(GetParam().handler);
    auto database = launch();
    QSignalSpy retries(database.get(), &QtCloudDatabase::readRetryScheduled);
    auto read = startRead(*database->rootReference());
    if (GetParam().answersAWaitingRead) {
        // The value is what the server holds; the engine finds no words in it and keeps its
        // loading look. Such a value never becomes the on-device copy.
        ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
        // Together with the next check this tells a value without usable words apart from no value
        // at all.
        EXPECT_TRUE(read->hadValue);
        EXPECT_FALSE(read->words);
        EXPECT_FALSE(database->onDeviceCopy().exists());
        return;
    }
    // Three scheduled retries show that the read keeps trying and does not give up after the first
    // failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return retries.size() >= 3; }, kWaitMs));
    EXPECT_EQ(read->answers, 0);
    EXPECT_FALSE(database->onDeviceCopy().exists());

    QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
    // Sent without an ETag: the copy must be stored even when there is no validator to keep with
    // it.
    server.serve(200, kTwoWords);  // the server is mended while the read waits
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    EXPECT_EQ(read->words->size(), 2u);
    ASSERT_TRUE(waitForResult(fetches, Result::Updated));  // the copy is stored after the answer
    EXPECT_EQ(fileBytes(database->onDeviceCopy().bodyPath()).toStdString(), kTwoWords);
}

// The generator turns each fault's name into the test's suffix, such as BodyCutShort, in place of
// a bare index.
INSTANTIATE_TEST_SUITE_P(Faults, ServerFault, ::testing::ValuesIn(faults()),
                         [](const auto& info) { return std::string(info.param.name); });

// Keep-synced and a pending read are both active while nothing listens on the port; the read must
// survive the failures and then be answered exactly once.
TEST_F(QtCloudDatabaseTest, ReadWaitsWhileOfflineAndIsAnsweredWhenTheServerComesBack) {
    // The handler is set before the server stops, so it is already in place when start() brings
    // the same port back.
    server.serve(200, kTwoWords, "\"v1\"");
    server.stop();  // connection refused from now on
    auto database = launch();
    QSignalSpy retries(database.get(), &QtCloudDatabase::readRetryScheduled);
    auto reference = database->rootReference();
    reference->keepSynced(true);
    auto read = startRead(*reference);
    ASSERT_TRUE(QTest::qWaitFor([&] { return retries.size() >= 6; }, kWaitMs));
    EXPECT_EQ(read->answers, 0);
    // The back-off doubles and stops at its cap.
    std::vector<qint64> delays;
    // The signal's first argument is the delay before the next attempt, in milliseconds.
    for (const auto& arguments : retries) delays.push_back(arguments.at(0).toLongLong());
    // From firstRetry 20 and maxRetry 80: 20, 40, 80, and then 160 is cut to 80 each time.
    EXPECT_EQ(std::vector<qint64>(delays.begin(), delays.begin() + 5), (std::vector<qint64>{20, 40, 80, 80, 80}));

    server.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers > 0; }, kWaitMs));
    // Gives a second answer the chance to show up, and the copy the time to be stored, which
    // happens after the answer.
    QTest::qWait(100);
    EXPECT_EQ(read->answers, 1);
    EXPECT_EQ(read->words->size(), 2u);
    EXPECT_TRUE(database->onDeviceCopy().exists());
}

// The failed sync must not hold up or replace the answer from disk, which still arrives on a later
// turn of the event loop.
TEST_F(QtCloudDatabaseTest, OfflineWithACopyAnswersFromTheCopy) {
    seedCopy();
    server.stop();
    auto database = launch();
    auto reference = database->rootReference();
    reference->keepSynced(true);
    auto read = startRead(*reference);
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    EXPECT_FALSE(read->answeredInsideCall);
    EXPECT_EQ(read->words->size(), 2u);
}

// A body that arrives in pieces must be collected to its end before it is parsed, for both the
// answer and the copy.
TEST_F(QtCloudDatabaseTest, SlowBodyIsReadWhole) {
    server.setHandler([](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
            // Five pieces at 60 ms each make about 300 ms in all, well inside the 3 s transfer
            // timeout.
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            // The 78 bytes go out as four pieces of 16 and a last one of 14.
            const size_t n = std::min<size_t>(16, kThreeWords.size() - offset);
            sink.write(kThreeWords.data() + offset, n);
            // Ends the chunked response; without it the provider would be called again with
            // nothing left to send.
            if (offset + n == kThreeWords.size()) sink.done();
            return true;
        });
    });
    auto database = launch();
    QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
    auto read = startRead(*database->rootReference());
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, 3 * kWaitMs));
    EXPECT_EQ(read->words->size(), 3u);
    ASSERT_TRUE(waitForResult(fetches, Result::Updated));  // the copy is stored after the answer
    EXPECT_EQ(fileBytes(database->onDeviceCopy().bodyPath()).toStdString(), kThreeWords);
}

// A server that accepts the request and then goes quiet must count as a failure that is retried,
// not leave the read hanging on a dead transfer.
TEST_F(QtCloudDatabaseTest, StalledTransferTimesOutAndIsRetried) {
    auto options = fastOptions(serverUrl(), dataDir.path());
    options.transferTimeout = std::chrono::milliseconds(200);
    // Atomic because the test thread clears it while the server's thread reads it.
    std::atomic<bool> stall{true};
    server.setHandler([&stall](const httplib::Request&, httplib::Response& response) {
        if (!stall) return serveStatus(200, kTwoWords, response);
        response.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
            // One byte and then 600 ms of silence, three times the 200 ms timeout, so the client
            // has to give up first.
            sink.write("[", 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            return false;
        });
    });
    auto database = launch(options);
    QSignalSpy retries(database.get(), &QtCloudDatabase::readRetryScheduled);
    auto read = startRead(*database->rootReference());
    ASSERT_TRUE(QTest::qWaitFor([&] { return retries.size() >= 1; }, kWaitMs));
    EXPECT_EQ(read->answers, 0);
    // A later retry finds the healthy branch of the same handler, so the read is answered without
    // being started again.
    stall = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    EXPECT_EQ(read->words->size(), 2u);
}

// The copy is checked before use. A bad one is moved to a file with the suffix .damaged, bytes
// unchanged, and the read then behaves as if there had been no copy.
TEST_F(QtCloudDatabaseTest, DamagedCopyIsSetAsideAndTheReadGoesToTheServer) {
    // A copy cut short by a crash of some other program, emptied, or edited by hand.
    for (const QByteArray& damage : {QByteArray("[{\"word\":\"alp"), QByteArray(), QByteArray("{\"a\":{}}")}) {
        SCOPED_TRACE(damage.toStdString());
        // Each round starts without a copy, so that neither the catalogue nor the .damaged file of
        // the previous round can satisfy the checks.
        QDir(dataDir.filePath("catalogue-copies")).removeRecursively();
        seedCopy();
        // This launch only serves to learn the path and ends with the statement.
        const QString body = launch()->onDeviceCopy().bodyPath();
        {
            // The block closes the file, so the damage is on disk before the next launch reads it.
            QFile file(body);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damage);
        }
        server.serve(200, kThreeWords, "\"v2\"");
        auto database = launch();
        QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
        auto read = startRead(*database->rootReference());
        // Waits for the fetch as well as the answer, since the copy is written only after the
        // words are handed out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1 && fetches.size() == 1; }, kWaitMs));
        EXPECT_EQ(read->words->size(), 3u);
        EXPECT_EQ(fileBytes(body).toStdString(), kThreeWords);
        EXPECT_EQ(fileBytes(body + ".damaged"), damage);
        EXPECT_EQ(server.ifNoneMatch().back(), "");  // the old validators went with the damaged copy
    }
}

// A copy over the limits the app now keeps (left under larger ones) is set aside like a damaged
// one, whether its index or the copy itself is read, and the read goes to the server.
TEST_F(QtCloudDatabaseTest, ACopyOverTheLimitsIsSetAsideAndTheReadGoesToTheServer) {
    // The first limit caps the number of words, the second the amount of text. The seeded copy has
    // two words in 52 bytes, so it breaks a cap of 1 word or of 40 for text. The replacement, one
    // word in 16 bytes, fits all three cases.
    const struct {
        const char* name;
        CatalogueLimits limits;
        bool withIndex;
    } cases[] = {
        {"more words than allowed, from the index", {1, 1 << 20}, true},
        {"more words than allowed, from the copy", {1, 1 << 20}, false},
        {"more text than allowed, from the index", {100, 40}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dataDir.filePath("catalogue-copies")).removeRecursively();
        seedCopy();
        // Held by value, so the paths stay usable after the database that supplied them is gone.
        const CatalogueCopy copy = launch()->onDeviceCopy();
        const QByteArray before = fileBytes(copy.bodyPath());
        // Without its index, the limits can only be checked by reading the copy itself.
        if (!c.withIndex) QFile::remove(copy.indexPath());
        server.serve(200, R"([{"word":"one"}])", "\"v2\"");
        auto options = fastOptions(serverUrl(), dataDir.path());
        options.catalogueLimits = c.limits;
        auto database = launch(options);
        auto read = startRead(*database->rootReference());
        ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
        ASSERT_TRUE(read->words);
        EXPECT_EQ(read->words->size(), 1u);
        EXPECT_EQ(fileBytes(copy.bodyPath() + ".damaged"), before) << "set aside whole";
    }
}

// prefetch() starts reading the copy before anyone asks. The server holds three words and the copy
// two, so the word count shows which of them answered.
TEST_F(QtCloudDatabaseTest, ACopyReadStartedAheadAnswersTheFirstReadOnly) {
    seedCopy();
    server.serve(200, kThreeWords, "\"v2\"");
    {
        // Done before the read comes: answered on a later turn, never inside the call.
        auto database = launch();
        database->prefetch();
        // Long enough for the prefetch to finish, so the result is waiting when the read comes.
        QTest::qWait(200);
        auto reference = database->rootReference();
        auto first = startRead(*reference);
        // Even a finished result may not be delivered inside observeSingleEvent(); callers rely on
        // the callback coming later.
        EXPECT_EQ(first->answers, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return first->answers == 1; }, kWaitMs));
        EXPECT_FALSE(first->answeredInsideCall);
        EXPECT_EQ(first->words->size(), 2u);
        // A second read reads the copy again.
        auto second = startRead(*reference);
        ASSERT_TRUE(QTest::qWaitFor([&] { return second->answers == 1; }, kWaitMs));
        // Still two words: keepSynced() was not called, so the copy is not expected to have taken
        // on the server's newer catalogue.
        EXPECT_EQ(second->words->size(), 2u);
    }
    {
        // Not yet done when the read comes.
        auto database = launch();
        database->prefetch();
        auto read = startRead(*database->rootReference());
        ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
        EXPECT_EQ(read->words->size(), 2u);
    }
    {
        // A damaged copy found ahead is set aside, and the read goes to the server.
        const QString body = launch()->onDeviceCopy().bodyPath();
        QFile file(body);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[{\"word\":");
        // Closed by hand because the object stays in scope while the next database reads the path.
        file.close();
        auto database = launch();
        database->prefetch();
        QTest::qWait(200);
        auto read = startRead(*database->rootReference());
        ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
        // Three words can only have come from the server.
        EXPECT_EQ(read->words->size(), 3u);
    }
}

// When there is no copy, prefetch() sends the request instead, and the first read must share it
// rather than send its own.
TEST_F(QtCloudDatabaseTest, WithoutACopyARequestStartedAheadServesTheFirstRead) {
    server.serve(200, kThreeWords, "\"v1\"");
    auto database = launch();
    database->prefetch();
    // Ensures that the prefetch's request has reached the server before the read starts, so a
    // second request would be the read's own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests() == 1; }, kWaitMs));
    auto read = startRead(*database->rootReference());
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    EXPECT_EQ(read->words->size(), 3u);
    EXPECT_EQ(server.requests(), 1);  // the read joined the request under way, or read its copy
}

// Once a reference exists the setting is refused and stays off. Reads still work, straight from
// the server, but nothing is written to disk.
TEST_F(QtCloudDatabaseTest, PersistenceIsSetBeforeTheFirstReferenceOnly) {
    server.serve(200, kTwoWords, "\"v1\"");
    // Built directly, because launch() would turn persistence on first.
    QtCloudDatabase database(fastOptions(serverUrl(), dataDir.path()));
    auto reference = database.rootReference();
    EXPECT_FALSE(database.setPersistenceEnabled(true));
    EXPECT_FALSE(database.isPersistenceEnabled());
    reference->keepSynced(true);
    auto read = startRead(*reference);
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    EXPECT_EQ(read->words->size(), 2u);
    EXPECT_FALSE(database.onDeviceCopy().exists());  // nothing kept without persistence
    // Checks the whole data directory, so that stray folders or side files would fail the test
    // too.
    EXPECT_TRUE(QDir(dataDir.path()).isEmpty());
}

// The URL's slashes and dots must not reach the file system: the name is a fixed-length hash,
// whatever the URL holds.
TEST_F(QtCloudDatabaseTest, CopyIsNamedByAHashOfTheUrlInsideTheDataDirectory) {
    const QUrl hostile(QString::fromStdString(server.url()) + "/../../../../etc/passwd?x=/../../tmp/evil");
    QtCloudDatabase database(fastOptions(hostile, dataDir.path()));
    const QFileInfo body(database.onDeviceCopy().bodyPath());
    EXPECT_EQ(body.absolutePath(), QDir(dataDir.path()).absoluteFilePath("catalogue-copies"));
    // 64 lowercase hex digits, which is 256 bits, followed by .json and nothing else.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}\\.json$").match(body.fileName()).hasMatch());
    QtCloudDatabase other(fastOptions(serverUrl(), dataDir.path()));
    // Databases for different URLs can share a data directory without overwriting each other's
    // copy.
    EXPECT_NE(other.onDeviceCopy().bodyPath(), database.onDeviceCopy().bodyPath());
}

// A download's file left behind by a run that was killed is removed at the next launch; one
// that a running download still holds, or one only just made, is not.
TEST_F(QtCloudDatabaseTest, ALaunchRemovesDownloadsThatAKilledRunLeftBehind) {
    seedCopy();
    const QString body = launch()->onDeviceCopy().bodyPath();
    const QDir copies = QFileInfo(body).absoluteDir();
    auto makeOld = [](const QString& path) {
        // Sets both the access and the modification time an hour back, so the file no longer
        // counts as just made.
        const struct timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), anHourAgo, 0), 0);
    };
    auto makeFile = [&](const QString& name, bool old) {
        QFile file(copies.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[{\"word\":\"half");
        file.close();
        // Done after close(), since a later write would set the modification time to now again.
        if (old) makeOld(file.fileName());
    };
    const QString name = QFileInfo(body).fileName();
    makeFile(name + ".part-Abc123", /*old=*/true);   // left by a killed run
    makeFile(name + ".part-Def456", /*old=*/false);  // just made, not yet locked perhaps
    makeFile("notes.txt", true);                     // not ours
    makeFile(name + ".part-toolong1", true);         // not the pattern
    OwnTemporaryFile running(body);                  // a download under way, in another run
    ASSERT_TRUE(running.isOpen());
    // With an old time stamp, only the fact that it is held open by its owner can save this file.
    makeOld(running.path());
    const QString outside = QDir(dataDir.path()).filePath("outside");
    // Resolves to the data directory, one level above the copies, and serves as the target of the
    // link below.
    makeFile("../outside", true);
    // The link's name fits the pattern and its target is old, so following the link would make it
    // look like a leftover.
    ASSERT_TRUE(QFile::link(outside, copies.filePath(name + ".part-Lnk789")));

    {
        auto database = launch();
        auto reference = database->rootReference();
        auto read = startRead(*reference);
        ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    }
    // QDir::System also lists links whose target is missing, so the link would still be seen if
    // its target had been deleted.
    QStringList left = copies.entryList(QDir::Files | QDir::System);
    left.sort();
    QStringList expected{name,
                         name + ".part-Def456",
                         name + ".part-Lnk789",
                         name + ".part-toolong1",
                         QFileInfo(running.path()).fileName(),
                         "notes.txt"};
    // The side files' names are taken from the folder itself, so the comparison is about the
    // download files alone.
    for (const QString& side : copies.entryList({"*.validators", "*.index"}, QDir::Files)) expected << side;
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QFile::exists(outside)) << "a link is never followed";
    EXPECT_TRUE(running.write("more", 4)) << "the running download goes on";
}

// The scratch folder is shared with other programs: only names with the scratch file's prefix
// are ours.
TEST_F(QtCloudDatabaseTest, LeftoversInASharedFolderAreOnlyThoseWithTheScratchPrefix) {
    const QDir folder(dataDir.path());
    auto makeOld = [&](const QString& name) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const struct timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file.fileName()).constData(), anHourAgo, 0), 0);
    };
    makeOld("tessary-catalogue.part-Abc123");                    // ours
    // The prefix is matched at the start of the name only; the part after it may differ as long as
    // the name ends in .part- and six characters.
    makeOld("tessary-catalogue-2.part-Def456");                  // ours: the prefix, then anything
    makeOld("other.part-Abc123");                                // another program's
    makeOld("tessary-catalogue.part-Ab");                        // not the pattern
    makeOld("tessary-catalogue.part-Abc123.txt");                // nor this
    ASSERT_TRUE(folder.mkdir("tessary-catalogue.part-Dir123"));  // not a file

    // The return value is the number of files removed, here the first two.
    EXPECT_EQ(removeAbandonedTemporaryFiles(folder.path(), "tessary-catalogue"), 2);
    QStringList left = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    left.sort();
    EXPECT_EQ(left, (QStringList{"other.part-Abc123", "tessary-catalogue.part-Ab", "tessary-catalogue.part-Abc123.txt",
                                 "tessary-catalogue.part-Dir123"}));
    // A folder that does not exist counts as having nothing to remove.
    EXPECT_EQ(removeAbandonedTemporaryFiles(folder.filePath("missing"), "tessary-catalogue"), 0);
}

// Room set aside for an announced length changes nothing a reader sees, and what a shorter
// body leaves unused is given back when the file is finished.
TEST_F(QtCloudDatabaseTest, RoomReservedForADownloadIsGivenBackPastWhatWasWritten) {
    const QString path = QDir(dataDir.path()).filePath("body");
    auto allocated = [](const QString& file) {
        // The size is what a reader sees; st_blocks counts the space really taken, in units of 512
        // bytes.
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        return std::pair<qint64, qint64>{info.st_size, qint64(info.st_blocks) * 512};
    };
    // 8 MiB announced against a body of 14 bytes, so the difference cannot be mistaken for
    // rounding to whole blocks.
    constexpr qint64 kAnnounced = 8 << 20;
    const QByteArray body = R"([{"word":"a"}])";
    OwnTemporaryFile file(path);
    ASSERT_TRUE(file.isOpen());
    file.reserve(kAnnounced);
    ASSERT_TRUE(file.write(body.constData(), body.size()));
    file.reserve(4);  // less than is already there: nothing to do
    const auto [sizeWhileWriting, roomWhileWriting] = allocated(file.path());
    EXPECT_EQ(sizeWhileWriting, body.size());
    // If nothing was reserved, there is nothing to give back and the checks below would prove
    // nothing.
    if (roomWhileWriting < kAnnounced) GTEST_SKIP() << "this file system sets no room aside";
    ASSERT_TRUE(file.finish());
    const auto [size, room] = allocated(file.path());
    EXPECT_EQ(size, body.size());
    // A loose bound, because the file system rounds even 14 bytes up to at least one block of its
    // own size.
    EXPECT_LT(room, kAnnounced / 2);
    QFile written(file.path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), body);
}

// A local file stands in for the server and follows the same rules: the running launch keeps its
// two words, the copy takes the three, and an unchanged file is reported as NotModified.
TEST_F(QtCloudDatabaseTest, FileUrlIsMirroredAndAChangedFileReachesTheCopy) {
    const QString source = QDir(dataDir.path()).filePath("published.json");
    auto publish = [&](const std::string& text) {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.data(), static_cast<qint64>(text.size()));
    };
    publish(kTwoWords);
    // The data directory is a subfolder, which keeps the published file apart from the database's
    // own files.
    const auto options = fastOptions(QUrl::fromLocalFile(source), dataDir.path() + "/data");
    {
        auto database = launch(options);
        auto read = startRead(*database->rootReference());
        ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
        EXPECT_EQ(read->words->size(), 2u);
    }
    publish(kThreeWords);
    auto database = launch(options);
    QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
    auto reference = database->rootReference();
    reference->keepSynced(true);
    auto read = startRead(*reference);
    ASSERT_TRUE(waitForResult(fetches, Result::Updated));
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    EXPECT_EQ(read->words->size(), 2u);
    EXPECT_EQ(fileBytes(database->onDeviceCopy().bodyPath()).toStdString(), kThreeWords);

    auto unchanged = launch(options);
    QSignalSpy again(unchanged.get(), &QtCloudDatabase::fetchFinished);
    unchanged->rootReference()->keepSynced(true);
    EXPECT_TRUE(waitForResult(again, Result::NotModified));
}

// Answers come on a later turn of the event loop, so a database can be destroyed with reads still
// pending. Their callbacks must then never run.
TEST_F(QtCloudDatabaseTest, DatabaseGoneBeforeTheAnswerCallsNothing) {
    seedCopy();
    server.serve(200, kTwoWords);
    // Declared outside the blocks so that the reference and the logs outlive the databases.
    std::shared_ptr<DatabaseReference> reference;
    std::shared_ptr<ReadLog> fromCopy, fromServer;
    {
        auto database = launch();
        reference = database->rootReference();
        // The block ends without running the event loop, so this read is still open when its
        // database goes.
        fromCopy = startRead(*reference);
    }
    {
        // Persistence is left off here, so the copy cannot answer and the pending read is one that
        // goes to the server.
        QtCloudDatabase database(fastOptions(serverUrl(), dataDir.path()));
        fromServer = startRead(*database.rootReference());
    }
    auto late = startRead(*reference);  // a reference that outlives its database is inert
    reference->keepSynced(true);
    // Runs the event loop so that any answer still queued or on its way would be delivered and
    // counted.
    QTest::qWait(200);
    // The counters only go up, so a sum of zero means that each of them is zero.
    EXPECT_EQ(fromCopy->answers + fromServer->answers + late->answers, 0);
}

// Validators kept with the copy go back to the server as headers: one holding CR or LF (a
// file edited by hand, say) would add headers of its own, so it is never sent.
struct StoredValidatorsCase {
    // The first two values after the name go into the validators file, the last two are what the
    // server must receive. An empty string means that the header is absent, as get_header_value()
    // returns one in that case.
    const char* name;
    const char* etag;
    const char* lastModified;
    std::string sentEtag;
    std::string sentSince;
    friend void PrintTo(const StoredValidatorsCase& c, std::ostream* os) { *os << c.name; }
};

class StoredValidators : public QtCloudDatabaseTest, public ::testing::WithParamInterface<StoredValidatorsCase> {};

TEST_P(StoredValidators, GoBackOnlyAsPlainHeaders) {
    const auto& c = GetParam();
    seedCopy();
    {
        QFile file(launch()->onDeviceCopy().validatorsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written as JSON, which escapes CR and LF, so the values reach the database with their
        // line breaks intact.
        const QJsonObject object{{"etag", c.etag}, {"last_modified", c.lastModified}};
        file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
    // The handler runs on the server's thread while the test reads the vector, so both take this
    // lock.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> sent;  // If-None-Match, If-Modified-Since
    server.setHandler([&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        sent.emplace_back(request.get_header_value("If-None-Match"), request.get_header_value("If-Modified-Since"));
        // Always answers 304, so the copy plays no part in the outcome and only the request
        // headers are examined.
        response.status = 304;
    });
    auto database = launch();
    QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
    auto reference = database->rootReference();
    reference->keepSynced(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetches.count() > 0; }, kWaitMs));
    std::lock_guard lock(mutex);
    // Exactly one request, so the headers checked below belong to the sync that keepSynced()
    // started.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, c.sentEtag);
    EXPECT_EQ(sent[0].second, c.sentSince);
}

// Each validator is judged on its own: a line break in the ETag drops only If-None-Match and the
// date is still sent, and the other way round. In the last case both hold a bare LF, so neither
// header is sent.
INSTANTIATE_TEST_SUITE_P(Headers, StoredValidators,
                         ::testing::Values(StoredValidatorsCase{"Plain", "\"v1\"", "Sun, 06 Nov 1994 08:49:37 GMT",
                                                                "\"v1\"", "Sun, 06 Nov 1994 08:49:37 GMT"},
                                           StoredValidatorsCase{"EtagWithCrLf", "\"v1\"\r\nX-Injected: 1",
                                                                "Sun, 06 Nov 1994 08:49:37 GMT", "",
                                                                "Sun, 06 Nov 1994 08:49:37 GMT"},
                                           StoredValidatorsCase{"LastModifiedWithCrLf", "\"v1\"",
                                                                "Sun, 06 Nov 1994\r\nX-Injected: 1", "\"v1\"", ""},
                                           StoredValidatorsCase{"BareLineFeeds", "\"v1\"\nX: 1", "Sun\n", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessary::testing
