/*
 * Tests what a refresh does to the catalogue copy kept on the device when the server's answer is
 * empty, cut short, oversized, slow or malformed, or when the files on disk have been tampered
 * with. Most tests follow one path: seedCopy puts a two-word copy in place for a URL, refresh runs
 * one fetch against a bad or changed answer, and offlineLaunch opens a new database to see which
 * words survive. The launches share nothing but the fixture's data folder, so what the last one
 * reads has come through the disk. LogCapture checks the reasons logged on the way.
 */
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

#include "tests/cloud/CloudTestSupport.h"
#include "tests/cloud/LoopbackServer.h"

namespace tessary::testing {
namespace {

using Result = QtCloudDatabase::SyncResult;

// A Qt message handler is a plain function with no context argument, so this pointer is how it
// finds the live LogCapture. There is one pointer, so captures must not be nested: the inner one's
// end would clear it for the outer.
std::vector<QString>* captured = nullptr;
void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (captured) captured->push_back(message);
}

// Collects what is logged while it lives.
class LogCapture {
public:
    // Messages are held back from the previous handler while the capture lives. The handler goes
    // in before the pointer is set, and its null check covers that gap.
    LogCapture() : previous_(qInstallMessageHandler(capture)) { captured = &lines; }
    ~LogCapture() {
        qInstallMessageHandler(previous_);
        captured = nullptr;
    }
    std::vector<QString> lines;

private:
    QtMessageHandler previous_;
};

// Answers every request with one raw HTTP/1.1 response and closes the connection: a body
// ended only by the close, with no length or with the headers given.
class CloseDelimitedServer {
public:
    explicit CloseDelimitedServer(QByteArray body, QByteArray headers = {})
        : body_(std::move(body)), headers_(std::move(headers)) {
        // No port is given, so the system picks a free one, and url() reads it back from the
        // server.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    // Any extra header lines must bring their own line ending, because the blank
                    // line that ends the headers is added straight after them.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n" +
                                  headers_ + "\r\n" + body_);
                    // Qt sends the bytes still waiting before it closes, so the client gets the
                    // full body and then an orderly close.
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/catalogue.json").arg(server_.serverPort())); }

private:
    QTcpServer server_;
    QByteArray body_;
    QByteArray headers_;
};

class CatalogueRefreshTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dataDir.isValid()); }

    QUrl serverUrl() const { return QUrl(QString::fromStdString(server.url())); }
    CloudDatabaseOptions options(const QUrl& url) const { return fastOptions(url, dataDir.path()); }

    // Stands for one start of the app. Several launches in a test use the same data folder, so a
    // later one finds the files an earlier one left.
    std::unique_ptr<QtCloudDatabase> launch(CloudDatabaseOptions o) {
        auto database = std::make_unique<QtCloudDatabase>(std::move(o));
        EXPECT_TRUE(database->setPersistenceEnabled(true));
        return database;
    }

    // A copy of kTwoWords for the URL, as a first launch against a healthy server leaves it.
    void seedCopy(const QUrl& url) {
        // The words come from a separate healthy server because the one behind the given URL may
        // never give an answer worth keeping. The finished files are then moved to the names that
        // belong to the given URL.
        LoopbackServer healthy;
        healthy.serve(200, kTwoWords, "\"v1\"");
        const CatalogueCopy copy(QDir(dataDir.path()).filePath("catalogue-copies"), url);
        auto database = launch(options(QUrl(QString::fromStdString(healthy.url()))));
        QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
        auto read = startRead(*database->rootReference());
        // Both the answer and the end of the fetch are awaited, since the files are copied next
        // and the answer alone does not say that the fetch is over.
        ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1 && fetches.size() == 1; }, kWaitMs));
        const CatalogueCopy seeded = database->onDeviceCopy();
        QDir().mkpath(QFileInfo(copy.bodyPath()).path());
        // QFile::copy refuses to overwrite, so whatever an earlier round of the test left must go
        // first.
        QFile::remove(copy.bodyPath());
        ASSERT_TRUE(QFile::copy(seeded.bodyPath(), copy.bodyPath()));
        QFile::remove(copy.validatorsPath());
        ASSERT_TRUE(QFile::copy(seeded.validatorsPath(), copy.validatorsPath()));
        QFile::remove(copy.indexPath());
        ASSERT_TRUE(QFile::copy(seeded.indexPath(), copy.indexPath()));  // refused: made for another file
    }

    // Keep-synced against the URL until the fetch has been dealt with.
    Result refresh(CloudDatabaseOptions o) {
        auto database = launch(std::move(o));
        QSignalSpy fetches(database.get(), &QtCloudDatabase::fetchFinished);
        database->rootReference()->keepSynced(true);
        // A timeout fails the test here and also yields Failed, so a caller that expects Failed
        // still cannot pass on silence.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !fetches.isEmpty(); }, 3 * kWaitMs));
        return fetches.isEmpty() ? Result::Failed : fetches.first().at(0).value<Result>();
    }

    // The next launch with the server gone: what the player would get.
    std::optional<std::vector<Word>> offlineLaunch(const QUrl& url) {
        auto o = options(url);
        auto database = launch(o);
        auto read = startRead(*database->rootReference());
        // No answer in time and an answer without words both come back as nullopt, so one
        // ASSERT_TRUE in the caller covers the two.
        if (!QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs)) return std::nullopt;
        return read->words;
    }

    // The copy's own files and anything left beside them under its name.
    QStringList filesBesideTheCopy(const QUrl& url) const {
        const CatalogueCopy copy(QDir(dataDir.path()).filePath("catalogue-copies"), url);
        const QString name = QFileInfo(copy.bodyPath()).completeBaseName();
        // Hidden and system entries are listed too, so a temporary file with a leading dot-free
        // name but a hidden attribute, or a dangling link, is counted as well.
        return QFileInfo(copy.bodyPath()).dir().entryList({name + "*"}, QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir dataDir;
    LoopbackServer server;
};

// Documents that parse but must never take the place of a catalogue with words.
TEST_F(CatalogueRefreshTest, AnEmptyOrNamelessCatalogueKeepsTheCopy) {
    // An empty list, an entry with no fields, and a pair where one entry lacks its word and the
    // other has an empty one: in none of them is there a single named word.
    const char* documents[] = {"[]", "[{}]", R"([{"id":"1"},{"word":""}])"};
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        seedCopy(serverUrl());
        server.serve(200, document, "\"v9\"");
        LogCapture log;
        EXPECT_EQ(refresh(options(serverUrl())), Result::Rejected);
        // The copy was seeded before the capture began, so this one line comes from the refresh
        // alone.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.lines[0].contains("no word with a name")) << log.lines[0].toStdString();
        EXPECT_TRUE(log.lines[0].contains("127.0.0.1")) << log.lines[0].toStdString();
        // With the server stopped, the words can only come from the copy. It is started again for
        // the next document.
        server.stop();
        const auto words = offlineLaunch(serverUrl());
        server.start();
        ASSERT_TRUE(words);
        EXPECT_EQ(words->size(), 2u);
        EXPECT_EQ(words->at(0).name(), "alpha");
    }
}

TEST_F(CatalogueRefreshTest, ABodyEndedOnlyByTheConnectionClosingKeepsTheCopy) {
    // Cut after two whole entries and closed cleanly: it parses, but nothing says it is whole.
    const QByteArray bodies[] = {R"([{"id":"x","word":"xi"},{"id":"y","word":"upsilon"}])", "[]"};
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body.toStdString());
        CloseDelimitedServer closing(body);
        seedCopy(closing.url());
        LogCapture log;
        EXPECT_EQ(refresh(options(closing.url())), Result::Rejected);
        ASSERT_EQ(log.lines.size(), 1u);
        // The closing server is still up during this launch, so a further fetch would only meet
        // the same unproven body, and the copy has to hold again.
        const auto words = offlineLaunch(closing.url());
        ASSERT_TRUE(words);
        EXPECT_EQ(words->size(), 2u);
        EXPECT_EQ(words->at(1).name(), "beta");
    }
}

TEST_F(CatalogueRefreshTest, ALengthThatIsNoNumberOfBytesDoesNotVouchForTheBody) {
    // Two whole entries of a longer document, then the close: only a length that is one whole
    // number of bytes could say the body is whole, and none of these is one.
    const QByteArray cut = R"([{"id":"x","word":"xi"},{"id":"y","word":"upsilon"}])";
    // The first three are negative, too big for a signed 64-bit number, and too big for any 64-bit
    // number. The body is 52 bytes long, so +52 and 0x34 both spell its true size, yet not as
    // plain decimal digits, and must be refused all the same.
    const QByteArray headers[] = {
        "Content-Length: -5\r\n",
        "Content-Length: 12345678901234567890\r\n",
        "Content-Length: 99999999999999999999999\r\n",
        "Content-Length: +52\r\n",
        "Content-Length: 0x34\r\n",
        "Content-Length: many\r\n",
    };
    for (const QByteArray& header : headers) {
        SCOPED_TRACE(header.trimmed().toStdString());
        CloseDelimitedServer closing(cut, header);
        seedCopy(closing.url());
        // Only an update is ruled out. Whether the network layer fails the reply or the database
        // rejects the body may differ from header to header.
        EXPECT_NE(refresh(options(closing.url())), Result::Updated);
        const auto words = offlineLaunch(closing.url());
        ASSERT_TRUE(words);
        EXPECT_EQ(words->size(), 2u);
        EXPECT_EQ(words->at(1).name(), "beta");
    }
    // A true length vouches for the same body.
    CloseDelimitedServer whole(cut, "Content-Length: " + QByteArray::number(cut.size()) + "\r\n");
    // The seeded copy holds alpha and beta, so finding upsilon afterwards proves that the new body
    // took its place.
    seedCopy(whole.url());
    EXPECT_EQ(refresh(options(whole.url())), Result::Updated);
    const auto words = offlineLaunch(whole.url());
    ASSERT_TRUE(words);
    ASSERT_EQ(words->size(), 2u);
    EXPECT_EQ(words->at(1).name(), "upsilon");
}

// With nothing to protect, the empty list is a real answer: the read gets a list of no words
// instead of no list. It still is not kept as a copy, so the next launch does not start from it.
TEST_F(CatalogueRefreshTest, WithoutACopyAnEmptyCatalogueStillAnswersTheRead) {
    server.serve(200, "[]");
    auto database = launch(options(serverUrl()));
    auto read = startRead(*database->rootReference());
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    ASSERT_TRUE(read->words);
    EXPECT_TRUE(read->words->empty());
    EXPECT_FALSE(database->onDeviceCopy().exists());
}

TEST_F(CatalogueRefreshTest, OversizedOrDrippingBodiesAreGivenUpAndLeaveNoFiles) {
    struct Case {
        const char* name;
        LoopbackServer::Handler handler;
        const char* reason;
    };
    // The padding goes inside the opening bracket, where JSON allows spaces, so the document stays
    // valid and only its size, over 4000 bytes against a cap of 2048, can be the reason for giving
    // up.
    const std::string big = "[" + std::string(4000, ' ') + kThreeWords.substr(1);
    const Case cases[] = {
        {"declared length over the cap", [big](auto&, httplib::Response& r) { r.set_content(big, "application/json"); },
         "larger than"},
        {"endless chunks",
         [](auto&, httplib::Response& r) {
             // A type the server does not compress, so the body grows as fast on the wire.
             r.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                 std::string block(1024, ' ');
                 std::uint32_t state = static_cast<std::uint32_t>(offset) + 1;
                 // The top five bits of each step give 0 to 31, so the letters vary. The offset is
                 // the seed, which makes each block differ from the one before.
                 for (char& c : block) c = static_cast<char>('a' + ((state = state * 1664525u + 1013904223u) >> 27));
                 // The offset is zero on the first call only, so the array opens once. It never
                 // closes, and the stream goes on until the client hangs up and the write fails.
                 if (offset == 0) sink.write("[", 1);
                 return sink.write(block.data(), block.size());
             });
         },
         "larger than"},
        {"one byte at a time",
         [](auto&, httplib::Response& r) {
             r.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
                 // One byte every 40 ms is 25 bytes a second. In the 300 ms window set below,
                 // about 7 bytes arrive where 200 a second would need 60.
                 std::this_thread::sleep_for(std::chrono::milliseconds(40));
                 if (offset >= kThreeWords.size()) return false;
                 return sink.write(kThreeWords.data() + offset, 1);
             });
         },
         "slower than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seedCopy(serverUrl());
        server.setHandler(c.handler);
        auto o = options(serverUrl());
        o.maxDownloadBytes = 2048;
        o.minimumBytesPerSecond = 200;
        o.rateWindow = std::chrono::milliseconds(300);
        LogCapture log;
        // A transfer broken off part way counts as Failed; Rejected is for a document that was
        // there to be read and was refused.
        EXPECT_EQ(refresh(o), Result::Failed);
        ASSERT_FALSE(log.lines.empty());
        EXPECT_TRUE(log.lines[0].contains(c.reason)) << log.lines[0].toStdString();
        // The three are the body, its validators and the index. A partial download left behind
        // would be a fourth.
        EXPECT_EQ(filesBesideTheCopy(serverUrl()).size(), 3) << filesBesideTheCopy(serverUrl()).join(' ').toStdString();
        // The misbehaving handler is replaced before the next launch, so that launch is answered
        // at once and has to use the copy.
        server.serve(404, "");
        const auto words = offlineLaunch(serverUrl());
        ASSERT_TRUE(words);
        EXPECT_EQ(words->size(), 2u);
    }
}

// A body holding more words or text than the limits allow is given up while it streams, with
// the reason logged, and leaves the copy as it was; a local file is held to the same limits.
TEST_F(CatalogueRefreshTest, ABodyOverTheWordOrTextLimitIsGivenUpAsItStreamsAndKeepsTheCopy) {
    // Endless arrays of one entry over and over, generated as they are sent.
    const auto endless = [](std::string entry) {
        // The entry is captured by value in both lambdas because the provider runs after this
        // function has returned.
        return [entry](auto&, httplib::Response& r) {
            r.set_chunked_content_provider("application/json", [entry](size_t offset, httplib::DataSink& sink) {
                if (offset == 0) return sink.write("[", 1);
                std::string block;
                while (block.size() < 16384) block += entry;
                // Blocks are made of whole entries, each ending in a comma, so the text is well
                // formed up to any point and only the limits can stop it.
                return sink.write(block.data(), block.size());
            });
        };
    };
    // At 4000 bytes an entry, 16 entries hold about 64,000 bytes and the 17th passes 65,536, long
    // before 100 words. The tiny entries reach 100 words with under a thousand bytes of text, so
    // each case meets its own limit first.
    const std::string longText(4000, 'x');
    std::string manyWords = "[";
    for (int i = 0; i < 200; ++i) manyWords += R"({"id":"e","word":"endless"},)";
    // The last entry has no comma and the array is closed: 201 words of valid JSON, refused for
    // their number alone.
    manyWords += R"({"id":"e","word":"end"}])";
    const QString localFile = QDir(dataDir.path()).filePath("many-words.json");
    {
        QFile file(localFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(manyWords.data(), qint64(manyWords.size()));
    }
    struct Case {
        const char* name;
        LoopbackServer::Handler handler;  // none: the local file
        const char* reason;
    };
    const Case cases[] = {
        {"endless tiny entries", endless(R"({"id":"e","word":"endless"},)"), "more than 100 words"},
        {"endless long texts", endless(R"({"id":"e","word":"endless","eg":")" + longText + R"("},)"),
         "more than 65536 bytes of text"},
        {"a local file of more words", nullptr, "more than 100 words"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QUrl url = c.handler ? serverUrl() : QUrl::fromLocalFile(localFile);
        // The copy is seeded under the local file's URL in the third case, since each source URL
        // has its own copy.
        seedCopy(url);
        if (c.handler) server.setHandler(c.handler);
        auto o = options(url);
        o.catalogueLimits = {100, 65536};
        LogCapture log;
        const Result result = refresh(o);
        // The endless streams are cut off in mid-transfer and count as failed, while the local
        // file is there in full and is rejected.
        EXPECT_EQ(result, c.handler ? Result::Failed : Result::Rejected);
        ASSERT_FALSE(log.lines.empty());
        EXPECT_TRUE(log.lines[0].contains(c.reason)) << log.lines[0].toStdString();
        EXPECT_TRUE(log.lines[0].contains("the copy on this device is kept")) << log.lines[0].toStdString();
        EXPECT_EQ(filesBesideTheCopy(url).size(), 3) << filesBesideTheCopy(url).join(' ').toStdString();
        // This matters for the server cases only. In the local case the oversized file is still in
        // place during the next launch, and the copy must win over it again.
        server.serve(404, "");
        const auto words = offlineLaunch(url);
        ASSERT_TRUE(words);
        EXPECT_EQ(words->size(), 2u);
    }
}

TEST_F(CatalogueRefreshTest, RefusalsAreLoggedWithoutTheUrlsCredentials) {
    // The URL carries a user name and password before the host and a token in the query. Log lines
    // may name the path, so that a reader can tell which source failed, but none of those three.
    QUrl url = serverUrl();
    url.setUserInfo("reader:s3cret-pass");
    url.setQuery("auth=t0ken-value");
    // The bodies fail at three depths: the text, the outermost value, and one entry. In the last,
    // the good first entry does not save the document.
    const std::pair<std::string, const char*> cases[] = {
        {"<html>busy</html>", "not JSON"},
        {R"({"a":{"word":"x"}})", "not an array"},
        {R"([{"word":"x"},null])", "not an object"},
    };
    for (const auto& [body, reason] : cases) {
        SCOPED_TRACE(body);
        server.serve(200, body);
        LogCapture log;
        refresh(options(url));
        ASSERT_EQ(log.lines.size(), 1u);
        const QString line = log.lines[0];
        EXPECT_TRUE(line.contains(reason)) << line.toStdString();
        EXPECT_TRUE(line.contains("/catalogue.json")) << line.toStdString();
        EXPECT_FALSE(line.contains("s3cret") || line.contains("reader") || line.contains("t0ken"))
            << line.toStdString();
    }
}

// Each of the three files is in turn replaced by a link to a file in another folder. The database
// must put a real file in the link's place and leave the link's target untouched.
TEST_F(CatalogueRefreshTest, NeverWritesThroughALinkInPlaceOfItsFiles) {
    seedCopy(serverUrl());
    const CatalogueCopy copy(QDir(dataDir.path()).filePath("catalogue-copies"), serverUrl());
    QTemporaryDir elsewhere;
    const QString victimBody = elsewhere.filePath("body"), victimValidators = elsewhere.filePath("validators");
    for (const QString& victim : {victimBody, victimValidators}) {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("precious");
    }
    ASSERT_TRUE(QFile::remove(copy.validatorsPath()));
    // QFile::link takes the target first and the name of the link second, and fails if the name
    // exists, hence the removal before it.
    ASSERT_TRUE(QFile::link(victimValidators, copy.validatorsPath()));
    server.serve(200, kThreeWords, "\"v2\"");
    EXPECT_EQ(refresh(options(serverUrl())), Result::Updated);
    EXPECT_EQ(fileBytes(victimValidators), "precious");
    EXPECT_FALSE(QFileInfo(copy.validatorsPath()).isSymLink());

    ASSERT_TRUE(QFile::remove(copy.bodyPath()));
    ASSERT_TRUE(QFile::link(victimBody, copy.bodyPath()));
    server.serve(200, kTwoWords, "\"v3\"");
    // The result is not checked here; what counts is that the body ends up as a real file with the
    // newly served text.
    refresh(options(serverUrl()));
    EXPECT_EQ(fileBytes(victimBody), "precious");
    EXPECT_FALSE(QFileInfo(copy.bodyPath()).isSymLink());
    EXPECT_EQ(fileBytes(copy.bodyPath()).toStdString(), kTwoWords);

    ASSERT_TRUE(QFile::remove(copy.indexPath()));
    ASSERT_TRUE(QFile::link(victimBody, copy.indexPath()));
    // The server has nothing to give now, so the launch must read the copy, and doing so makes it
    // write the index.
    server.serve(404, "");
    const auto words = offlineLaunch(serverUrl());  // reads the copy and writes a new index
    ASSERT_TRUE(words);
    EXPECT_EQ(words->size(), 2u);
    EXPECT_EQ(fileBytes(victimBody), "precious");
    EXPECT_FALSE(QFileInfo(copy.indexPath()).isSymLink());
}

TEST_F(CatalogueRefreshTest, ALocalSourceIsCopiedSoItsRecordingsSurviveTheFileChanging) {
    const QString source = QDir(dataDir.path()).filePath("published.json");
    // Truncating in place keeps the same file on disk, so anyone still reading from it would see
    // the change, unlike a new file renamed over the old.
    auto publish = [&](const QByteArray& text) {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    publish(R"([{"word":"a","uk_voice_b64":"QUJDRA=="}])");
    for (bool persistence : {true, false}) {
        SCOPED_TRACE(persistence);
        // Built directly because launch() always turns persistence on, and the rule must hold
        // without it too.
        QtCloudDatabase database(options(QUrl::fromLocalFile(source)));
        database.setPersistenceEnabled(persistence);
        auto read = startRead(*database.rootReference());
        ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
        ASSERT_TRUE(read->words);
        publish("[]");  // cut short in place by whoever publishes it
        // The recording is asked for only after the source has shrunk to two bytes, so it cannot
        // be coming from there.
        EXPECT_EQ(read->words->at(0).suk(), "QUJDRA==");
        // Put back so that the second round starts from the same file.
        publish(R"([{"word":"a","uk_voice_b64":"QUJDRA=="}])");
    }
}

}  // namespace
}  // namespace tessary::testing

namespace tessary::testing {
namespace {

TEST_F(CatalogueRefreshTest, LaterLaunchesReadTheIndexAndNeverTrustABadOne) {
    const std::string withRecordings =
        R"([{"id":"a","word":"alpha","uk_voice_b64":"QUJD","us_voice_b64":"RA=="},{"id":"b","word":"beta"}])";
    server.serve(200, withRecordings, "\"r1\"");
    const CatalogueCopy copy(QDir(dataDir.path()).filePath("catalogue-copies"), serverUrl());
    {
        // The inner block ends this database before the index file is read as the reference.
        auto database = launch(options(serverUrl()));
        auto read = startRead(*database->rootReference());
        ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    }
    ASSERT_TRUE(QFileInfo::exists(copy.indexPath()));
    // These bytes are the yardstick: after each kind of damage the rebuilt index must equal them
    // exactly, so building it has to give the same result every time.
    const QByteArray good = fileBytes(copy.indexPath());
    server.serve(404, "");

    auto expectWords = [&](const char* what) {
        SCOPED_TRACE(what);
        const auto words = offlineLaunch(serverUrl());
        ASSERT_TRUE(words);
        ASSERT_EQ(words->size(), 2u);
        EXPECT_EQ(words->at(0).name(), "alpha");
        EXPECT_EQ(words->at(0).suk(), "QUJD");
        EXPECT_EQ(words->at(0).sus(), "RA==");
        EXPECT_FALSE(words->at(1).suk());
        EXPECT_EQ(fileBytes(copy.indexPath()), good) << "the index is made again, the same";
    };
    expectWords("from the index");

    auto writeIndex = [&](const QByteArray& bytes) {
        QFile file(copy.indexPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    QByteArray flipped = good;
    // One bit changes near the end while the length and the beginning stay as they were, so a
    // check of size or opening bytes alone would miss it.
    flipped[flipped.size() - 3] = char(flipped[flipped.size() - 3] ^ 0x20);
    // Cut in half, one bit off, empty, and not an index at all.
    const QByteArray damages[] = {good.left(good.size() / 2), flipped, QByteArray(), QByteArray("garbage")};
    for (const QByteArray& damage : damages) {
        writeIndex(damage);
        expectWords("damaged index");
    }
    QFile::remove(copy.indexPath());
    expectWords("no index");

    // The copy replaced by the same text at another size: the old index no longer fits it.
    writeIndex(good);
    {
        QFile body(copy.bodyPath());
        ASSERT_TRUE(body.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The leading space keeps the JSON and its words the same but moves every recording one
        // byte along, so positions taken from the old index would be off by one.
        body.write(QByteArray::fromStdString(" " + withRecordings));
    }
    // The index is not compared with the earlier bytes this time, because it now has to fit a
    // different body.
    const auto words = offlineLaunch(serverUrl());
    ASSERT_TRUE(words);
    EXPECT_EQ(words->at(0).suk(), "QUJD");
}

}  // namespace
}  // namespace tessary::testing
