/*
 * Checks how a JSON settings file becomes a configuration, how a catalogue argument becomes a URL,
 * and that the shipped catalogue loads from start to finish. The fixture puts a settings file in a
 * temporary directory, and the tests compare the loaded configuration and the list of problems
 * that comes with it. A bad setting costs only itself, while a file that cannot be read as
 * settings gives the defaults. The last test joins the parts: the default URL goes to a database
 * that reads the words and stores a copy, and a second database on the same directory starts from
 * that copy.
 */
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

#include "tests/cloud/CloudTestSupport.h"
#include "platform/config/ServiceConfiguration.h"

namespace tessary::testing {
namespace {

class ServiceConfigurationTest : public ::testing::Test {
protected:
    // Every call overwrites the same services.json, so load one text before writing the next. The
    // local QFile closes when it goes out of scope, which flushes the bytes before the caller
    // opens the path.
    QString write(const QByteArray& text) {
        const QString path = dir.filePath("services.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    // GoogleTest builds a new fixture for each test, so no settings file carries over from one
    // test to another; the directory goes when the fixture does.
    QTemporaryDir dir;
};

TEST_F(ServiceConfigurationTest, MissingFileGivesTheShippedCatalogueSilently) {
    const auto loaded = loadServiceConfiguration(dir.filePath("absent.json"));
    EXPECT_TRUE(loaded.problems.isEmpty());
    EXPECT_EQ(loaded.configuration.catalogueUrl, QUrl("qrc:/catalogue/catalogue.json"));
    EXPECT_EQ(loaded.configuration.syncInterval, std::chrono::seconds(3600));
    EXPECT_TRUE(loaded.configuration.adUnit.isEmpty());
    EXPECT_TRUE(loaded.configuration.analyticsEnabled);
}

TEST_F(ServiceConfigurationTest, EverySettingIsRead) {
    const auto loaded = loadServiceConfiguration(write(R"({"catalogue_url": "https://cdn.example.org/c.json",
        "sync_interval_seconds": 900, "ad_unit": "house-banner", "analytics_enabled": false,
        "catalogue_max_bytes": 5000000000, "catalogue_max_words": 30000, "catalogue_max_text_bytes": 1048576})"));
    EXPECT_TRUE(loaded.problems.isEmpty());
    // Needs 64 bits: cut to 32 bits, 5000000000 would come back as 705032704.
    EXPECT_EQ(loaded.configuration.catalogueMaxBytes, 5000000000);
    EXPECT_EQ(loaded.configuration.catalogueMaxWords, 30000);
    EXPECT_EQ(loaded.configuration.catalogueMaxTextBytes, 1048576);
    EXPECT_EQ(loaded.configuration.catalogueUrl, QUrl("https://cdn.example.org/c.json"));
    EXPECT_EQ(loaded.configuration.syncInterval, std::chrono::seconds(900));
    EXPECT_EQ(loaded.configuration.adUnit, "house-banner");
    EXPECT_FALSE(loaded.configuration.analyticsEnabled);
}

TEST_F(ServiceConfigurationTest, UnusableSettingKeepsItsDefaultAndNamesTheKeyNotTheValue) {
    struct Case {
        const char* json;
        const char* key;
    };
    // Each text holds exactly one bad setting, so exactly one problem is due. The cases cover
    // wrong types, an unsupported scheme, a missing host, fractions, values too small, and 1e30,
    // which no 64-bit integer can hold. A text limit of 100 is refused although it is positive, so
    // that limit has a floor above 100.
    const Case cases[] = {
        {R"({"catalogue_url": "ftp://files.example.org/c.json?token=s3cret"})", "catalogue_url"},
        {R"({"catalogue_url": "https:///no-host?token=s3cret"})", "catalogue_url"},
        {R"({"catalogue_url": 42})", "catalogue_url"},
        {R"({"sync_interval_seconds": "hourly"})", "sync_interval_seconds"},
        {R"({"sync_interval_seconds": -5})", "sync_interval_seconds"},
        {R"({"ad_unit": 7})", "ad_unit"},
        {R"({"analytics_enabled": "yes"})", "analytics_enabled"},
        {R"({"catalogue_max_bytes": "1G"})", "catalogue_max_bytes"},
        {R"({"catalogue_max_bytes": 0})", "catalogue_max_bytes"},
        {R"({"catalogue_max_bytes": 4096.5})", "catalogue_max_bytes"},
        {R"({"catalogue_max_bytes": -1})", "catalogue_max_bytes"},
        {R"({"catalogue_max_words": 0})", "catalogue_max_words"},
        {R"({"catalogue_max_words": 10.5})", "catalogue_max_words"},
        {R"({"catalogue_max_words": "many"})", "catalogue_max_words"},
        {R"({"catalogue_max_text_bytes": 100})", "catalogue_max_text_bytes"},
        {R"({"catalogue_max_text_bytes": 1e30})", "catalogue_max_text_bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto loaded = loadServiceConfiguration(write(c.json));
        // Stops the test here if the list is empty, because front() below needs an element.
        ASSERT_EQ(loaded.problems.size(), 1);
        EXPECT_TRUE(loaded.problems.front().contains(c.key));
        // A URL may carry a token in its query, so a problem message must not quote the value it
        // refuses.
        EXPECT_FALSE(loaded.problems.front().contains("s3cret"));
        const auto defaults = ServiceConfiguration::defaults();
        EXPECT_EQ(loaded.configuration.catalogueUrl, defaults.catalogueUrl);
        EXPECT_EQ(loaded.configuration.syncInterval, defaults.syncInterval);
        EXPECT_EQ(loaded.configuration.adUnit, defaults.adUnit);
        EXPECT_EQ(loaded.configuration.analyticsEnabled, defaults.analyticsEnabled);
        // The three limits are compared with written-out numbers, not with defaults(), so a
        // changed default fails here: 1 << 30 is 1073741824 bytes and 256 << 20 is 268435456.
        EXPECT_EQ(loaded.configuration.catalogueMaxBytes, qint64(1) << 30);
        EXPECT_EQ(loaded.configuration.catalogueMaxWords, 1000000);
        EXPECT_EQ(loaded.configuration.catalogueMaxTextBytes, qint64(256) << 20);
    }
    // The usable settings of the same file still apply.
    const auto mixed = loadServiceConfiguration(write(R"({"catalogue_url": 1, "ad_unit": "house"})"));
    EXPECT_EQ(mixed.configuration.adUnit, "house");
}

// A positive number outside the range is moved to the nearest bound: 1 second goes up to the
// minimum and 1e12 down to the maximum. That differs from -5 in the test above, which is reported
// and replaced by the default.
TEST_F(ServiceConfigurationTest, SyncIntervalIsBroughtIntoRange) {
    EXPECT_EQ(loadServiceConfiguration(write(R"({"sync_interval_seconds": 1})")).configuration.syncInterval,
              ServiceConfiguration::kMinimumSyncInterval);
    EXPECT_EQ(loadServiceConfiguration(write(R"({"sync_interval_seconds": 1e12})")).configuration.syncInterval,
              ServiceConfiguration::kMaximumSyncInterval);
}

TEST_F(ServiceConfigurationTest, MalformedFileGivesDefaultsAndIsLeftAlone) {
    // Three ways to fail: JSON cut short, valid JSON whose root is an array instead of an object,
    // and bytes that are not UTF-8.
    for (const QByteArray& text : {QByteArray("{\"catalogue_url\": "), QByteArray("[1,2]"), QByteArray("\xff\xfe")}) {
        const QString path = write(text);
        const auto loaded = loadServiceConfiguration(path);
        EXPECT_EQ(loaded.problems.size(), 1);
        EXPECT_EQ(loaded.configuration.catalogueUrl, ServiceConfiguration::shippedCatalogueUrl());
        // Loading must only read: a loader that wrote defaults over a bad file would fail here.
        EXPECT_EQ(fileBytes(path), text);
    }
}

TEST(CatalogueArgument, UrlsStayUrlsAndPathsBecomeFileUrls) {
    EXPECT_EQ(catalogueUrlFromArgument("https://cdn.example.org/c.json"), QUrl("https://cdn.example.org/c.json"));
    EXPECT_EQ(catalogueUrlFromArgument("/srv/c.json"), QUrl::fromLocalFile("/srv/c.json"));
    // A relative path is resolved against the current directory, so the resulting URL no longer
    // depends on it.
    EXPECT_EQ(catalogueUrlFromArgument("words.json"),
              QUrl::fromLocalFile(QDir::current().absoluteFilePath("words.json")));
    EXPECT_TRUE(isSupportedCatalogueUrl(catalogueUrlFromArgument("/srv/c.json")));
    EXPECT_FALSE(isSupportedCatalogueUrl(QUrl("ftp://example.org/c.json")));
}

// A fresh install: no configuration file, no network, an empty data directory. The shipped
// catalogue is the full one: every word has an id, a word, a part of speech the screens spell
// out, an English meaning and both phonetic spellings; it carries no recordings (the app speaks
// the words with its synthesiser).
TEST(ShippedCatalogue, FreshInstallReadsTheFullCatalogue) {
    // Shared by both databases below. It is declared before them and so destroyed after them,
    // which keeps the stored copy on disk for the second one.
    QTemporaryDir data;
    const auto configuration = loadServiceConfiguration(data.filePath("none.json")).configuration;
    QtCloudDatabase database(fastOptions(configuration.catalogueUrl, data.path()));
    ASSERT_TRUE(database.setPersistenceEnabled(true));
    auto reference = database.rootReference();
    // The spy has to be connected before keepSynced starts the refresh, or an early signal would
    // be missed.
    QSignalSpy stored(&database, &QtCloudDatabase::fetchFinished);
    reference->keepSynced(true);
    auto read = startRead(*reference);
    ASSERT_TRUE(QTest::qWaitFor([&] { return read->answers == 1; }, kWaitMs));
    ASSERT_TRUE(read->words);
    const std::vector<Word>& words = *read->words;
    EXPECT_GE(words.size(), 20000u);
    // The words come before the copy is on the disk; the refresh ends once it is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stored.isEmpty(); }, kWaitMs));
    // Updated, because the directory held no copy before this refresh.
    EXPECT_EQ(stored.front().at(0).value<QtCloudDatabase::SyncResult>(), QtCloudDatabase::SyncResult::Updated);

    // Wants text between two slashes, with no slash inside and no white space at its start:
    // "/kat/" matches, "//" and "/ kat/" do not.
    const QRegularExpression ipa("^/[^/\\s][^/]*/$");
    const std::set<std::string> types{"(n)", "(v)", "(adj)", "(adv)"};
    std::set<std::string> ids;
    std::size_t japanese = 0, chinese = 0;
    for (const Word& held : words) {
        const Word w = held.withOwnTexts();  // recordings, if any, are read from the copy
        // A text may be absent or empty, and both fail here. The message falls back to "?" because
        // the name itself may be the absent one.
        for (const TextView field : {w.id(), w.name(), w.type(), w.en(), w.puk(), w.pus()}) {
            ASSERT_TRUE(field && !field->empty()) << w.name().value_or("?");
        }
        // insert() reports false for an id already in the set, so a duplicate id fails at the
        // second word that has it.
        ASSERT_TRUE(ids.insert(std::string(*w.id())).second) << *w.id();
        ASSERT_TRUE(types.count(std::string(*w.type()))) << *w.name();
        ASSERT_TRUE(ipa.match(QString::fromStdString(std::string(*w.puk()))).hasMatch()) << *w.name();
        ASSERT_TRUE(ipa.match(QString::fromStdString(std::string(*w.pus()))).hasMatch()) << *w.name();
        EXPECT_FALSE(w.suk() || w.sus()) << *w.name();
        // Adds 1 when the meaning is present and not empty; the first test keeps an absent one
        // from being dereferenced.
        japanese += w.jp() && !w.jp()->empty();
        chinese += w.cn() && !w.cn()->empty();
    }
    // Most words have meanings in Japanese and Chinese too.
    EXPECT_GT(japanese, words.size() / 2);
    EXPECT_GT(chinese, words.size() / 2);

    // The next launch reads its copy; keep-synced finds the same bytes and writes nothing.
    QtCloudDatabase next(fastOptions(configuration.catalogueUrl, data.path()));
    ASSERT_TRUE(next.setPersistenceEnabled(true));
    // Checked before this database has fetched anything, so the copy can only come from the first
    // one.
    ASSERT_TRUE(next.onDeviceCopy().exists());
    // Taken before the refresh starts, so the comparison at the end shows whether the refresh
    // rewrote the file.
    const QDateTime written = QFileInfo(next.onDeviceCopy().bodyPath()).lastModified();
    QSignalSpy fetches(&next, &QtCloudDatabase::fetchFinished);
    next.rootReference()->keepSynced(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fetches.isEmpty(); }, kWaitMs));
    EXPECT_EQ(fetches.front().at(0).value<QtCloudDatabase::SyncResult>(), QtCloudDatabase::SyncResult::NotModified);
    EXPECT_EQ(QFileInfo(next.onDeviceCopy().bodyPath()).lastModified(), written);
}

}  // namespace
}  // namespace tessary::testing
