/*
 * Follows messages from a JSON feed file through the desktop services to log lines, notifications
 * and the badge on the launcher entry, and checks the review reminder, the handing over of the
 * session bus, the app's icon and the feed's configuration. The Bus cases need a session bus and
 * the NoBus cases need there to be none, so the two groups cannot pass in the same environment.
 * Nearly everything arrives through the event loop, so the cases wait with qWaitFor and do not
 * check at once. The console log and the session bus connection are shared by the whole process,
 * which is why leftovers are drained and registrations taken back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <optional>

#include "Controllers/Review/ReviewReminder.h"
#include "core/ReviewPreferences.h"
#include "platform/ui/Console.h"
#include "tests/support/VirtualClock.h"
#include "app/DesktopServices.h"
#include "platform/desktop/MessagesFeed.h"
#include "platform/desktop/SessionBus.h"
#include "platform/config/ServiceConfiguration.h"

namespace tessary {
namespace {

// A notification server as the desktop runs one, recording what it is asked to show.
class FakeNotifications final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // What one Notify call carried, without the id to replace and the timeout, which no case looks
    // at.
    struct Shown {
        QString app, icon, summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    std::vector<Shown> shown;

public slots:
    // Exported over D-Bus by its parameter types, so these have to match what callers of the
    // notification interface send. The id handed back is the count so far: the first notification
    // gets 1, and 0 is never given out.
    uint Notify(const QString& app, uint, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int) {
        shown.push_back({app, icon, summary, body, actions, hints});
        return uint(shown.size());
    }
    QStringList GetCapabilities() { return {"actions", "body", "sound"}; }
};

// Listens for the launcher entry's signal, as a dock does.
class BadgeListener final : public QObject {
    Q_OBJECT
public:
    std::vector<std::pair<QString, QVariantMap>> updates;
public slots:
    // Updates are kept in order of arrival, so back() is what a dock would show now.
    void update(const QString& uri, const QVariantMap& properties) { updates.emplace_back(uri, properties); }
};

QStringList linesStartingWith(const QStringList& lines, const QString& prefix) {
    QStringList out;
    for (const QString& line : lines)
        if (line.startsWith(prefix)) out << line;
    return out;
}

// Returns void because a failing ASSERT leaves the function with a bare return; the caller still
// runs on after that.
void writeFeed(const QString& path, const QByteArray& json) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
}

// The third entry has neither a title nor a body, so it is no message, and the cases expect two
// from this feed.
const QByteArray kTwoMessages = R"([
  {"title":"New words","body":"200 words added","data":{"kind":"catalogue","count":200}},
  {"title":"Streak","body":"5 days in a row","data":{"kind":"streak"}},
  {"data":{"no":"text"}}
])";

// The setting a DesktopServices is run in: an active window, a feed file and a configuration that
// points at it. Declare it before the services, so that they are destroyed while the window and
// the folder still exist.
struct DesktopRun {
    DesktopRun() {
        window.resize(200, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowActive(&window);
        writeFeed(dir.filePath("messages.json"), kTwoMessages);
        config.messagesUrl = QUrl::fromLocalFile(dir.filePath("messages.json"));
        // Throws away what earlier tests logged, so that the lines counted later come from this
        // run alone.
        Console::drain();
    }
    QTemporaryDir dir;
    QWidget window;
    ServiceConfiguration config = ServiceConfiguration::defaults();
};

TEST(Bus, NewMessagesInFrontAreNotifiedWithSoundAndBadgeAndAClickIsOnlyLogged) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected()) << "run under dbus-run-session";
    FakeNotifications server;
    // The object goes up before the name, so whoever finds the name on the bus also finds
    // something to call behind it. Both are in place before the services are built.
    ASSERT_TRUE(bus.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService("org.freedesktop.Notifications"));
    BadgeListener dock;
    // The empty service and path match any sender and any object, so only the interface and the
    // signal name select the updates.
    ASSERT_TRUE(bus.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", &dock,
                            SLOT(update(QString, QVariantMap))));

    DesktopRun run;
    DesktopServices desktop(&run.window, run.config, run.dir.path(), bus);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.shown.size() == 2; }, 5000));
    // Waits for the latest update and not the first: the count may pass through 1 on its way to 2.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !dock.updates.empty() && dock.updates.back().second["count"] == 2; }, 5000));

    const QStringList lines = Console::drain();
    // The data is printed with its keys sorted: the feed writes kind before count, the log line
    // count before kind.
    EXPECT_EQ(linesStartingWith(lines, "messaging:didReceiveMessage: "),
              (QStringList{R"(messaging:didReceiveMessage: {"count":200,"kind":"catalogue"})",
                           R"(messaging:didReceiveMessage: {"kind":"streak"})"}));
    EXPECT_EQ(linesStartingWith(lines, "userNotificationCenter:willPresentNotification: ").size(), 2);
    EXPECT_EQ(server.shown[0].summary, "New words");
    EXPECT_EQ(server.shown[0].body, "200 words added");
    EXPECT_EQ(server.shown[1].summary, "Streak");
    for (const auto& shown : server.shown) {
        EXPECT_EQ(shown.app, "Tessary");
        EXPECT_EQ(shown.icon, "org.tessary.Tessary");
        EXPECT_TRUE(shown.actions.contains("default"));
        EXPECT_FALSE(shown.hints.value("sound-name").toString().isEmpty()) << "a sound";
        EXPECT_EQ(shown.hints.value("desktop-entry").toString(), "org.tessary.Tessary");
    }
    EXPECT_EQ(dock.updates.back().first, "application://org.tessary.Tessary.desktop");
    EXPECT_EQ(dock.updates.back().second["count-visible"], true);
    EXPECT_EQ(desktop.badge().count(), 2);

    // A click on the first: logged with its user info, and nothing else happens.
    QDBusMessage click =
        QDBusMessage::createSignal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
    // The id 1 is the one Notify handed back for the first message, so the response has to carry
    // that message's data and not the streak's.
    click << uint(1) << QString("default");
    ASSERT_TRUE(bus.send(click));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !linesStartingWith(Console::drain(),
                                      "userNotificationCenter:didReceiveNotificationResponse: "
                                      R"({"count":200,"kind":"catalogue"})")
                        .isEmpty();
        },
        5000));
    EXPECT_EQ(run.window.isActiveWindow(), true);

    // The window becomes active again: the badge goes back to 0.
    QWidget other;
    // Another window has to take over first, since activating a window that is already active
    // changes nothing and would not reset the badge.
    other.show();
    QApplication::setActiveWindow(&other);
    (void)QTest::qWaitForWindowActive(&other);
    QApplication::setActiveWindow(&run.window);
    (void)QTest::qWaitForWindowActive(&run.window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock.updates.back().second["count"] == 0; }, 5000));
    EXPECT_EQ(dock.updates.back().second["count-visible"], false);
    EXPECT_EQ(desktop.badge().count(), 0);
    // sessionBus() hands out one connection for the whole process, so the name would stay claimed
    // after this test if it were not given up here.
    bus.unregisterService("org.freedesktop.Notifications");
    bus.unregisterObject("/org/freedesktop/Notifications");
}

TEST(Bus, AMessageWhileTheWindowIsBehindIsOnlyLogged) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    FakeNotifications server;
    ASSERT_TRUE(bus.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService("org.freedesktop.Notifications"));
    DesktopRun run;
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    // Asserted, where other cases ignore the result, because the case means nothing unless the
    // run's window really is behind.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Built only now, so that the very first read of the feed already finds the window behind.
    DesktopServices desktop(&run.window, run.config, run.dir.path(), bus);
    QStringList lines;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            lines += Console::drain();
            return linesStartingWith(lines, "messaging:didReceiveMessage: ").size() == 2;
        },
        5000));
    // Gives a notification sent by mistake time to arrive; checked at once, the empty list would
    // prove little.
    QTest::qWait(100);
    EXPECT_TRUE(server.shown.empty());
    EXPECT_TRUE(linesStartingWith(lines, "userNotificationCenter:").isEmpty());
    EXPECT_EQ(desktop.badge().count(), 0);
    bus.unregisterService("org.freedesktop.Notifications");
    bus.unregisterObject("/org/freedesktop/Notifications");
}

TEST(Bus, TheReviewReminderIsADesktopNotificationAtItsTime) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    FakeNotifications server;
    ASSERT_TRUE(bus.registerObject("/org/freedesktop/Notifications", &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService("org.freedesktop.Notifications"));
    DesktopNotifier notifier("Tessary", kDesktopId, bus);
    VirtualClock clock;
    InMemoryUserDefaults defaults;
    // Exactly 20,829 days of 86,400 seconds after the epoch, so startOfDay returns it unchanged.
    const ReviewTime monday = 1'799'625'600;  // a midnight, UTC
    // Time, the due count and the way to notify are all passed in. The present is monday plus the
    // seconds the virtual clock has advanced, so the case decides when the reminder falls due and
    // needs no real waiting for it.
    ReviewReminder reminder(ReviewReminder::Services{
        .defaults = defaults,
        .scheduler = clock,
        .now = [&] { return monday + static_cast<ReviewTime>(clock.now()); },
        .startOfDay = [](ReviewTime t) { return t - t % kSecondsPerDay; },
        .atTimeOfDay = [](ReviewTime dayStart, int minutes) { return dayStart + minutes * 60; },
        .dueToday = [] { return std::size_t{12}; },
        .notify = [&](const QString& title, const QString& body) { return notifier.show(title, body, {}); },
    });
    // The time is kept in minutes after midnight: 480, which atTimeOfDay turns into monday +
    // 28,800 seconds. It is stored before reschedule() is called, so that the planning finds it.
    ReviewPreferences::storeReminder(defaults, 8 * 60);
    reminder.reschedule();
    // Stops at 28,799 seconds, one short of the reminder; the single second added further down has
    // to bring it.
    clock.advance(8 * 3600 - 1);
    QTest::qWait(100);
    EXPECT_TRUE(server.shown.empty());
    clock.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.shown.size() == 1; }, 5000));
    EXPECT_EQ(server.shown[0].summary, "Words to review");
    EXPECT_EQ(server.shown[0].body, "12 words are due today.");
    EXPECT_EQ(server.shown[0].app, "Tessary");
    EXPECT_EQ(server.shown[0].hints.value("desktop-entry").toString(), "org.tessary.Tessary");
    bus.unregisterService("org.freedesktop.Notifications");
    bus.unregisterObject("/org/freedesktop/Notifications");
}

// What a SessionBusConnection handed over, and on which thread.
struct HandedBus {
    std::optional<QDBusConnection> bus;
    QThread* thread = nullptr;
    // The callback writes into this object through its address, so the object must stay where it
    // is and outlive the connection that holds the callback. The cases declare it first for that
    // reason.
    std::function<void(QDBusConnection)> take() {
        return [this](QDBusConnection connection) {
            bus = connection;
            thread = QThread::currentThread();
        };
    }
};

TEST(Bus, TheSessionBusIsHandedBackConnectedOnTheCallingThread) {
    QObject receiver;
    HandedBus handed;
    SessionBusConnection connection(&receiver, handed.take());
    ASSERT_TRUE(QTest::qWaitFor([&] { return handed.bus.has_value(); }, 5000));
    EXPECT_TRUE(handed.bus->isConnected());
    // The base service is the unique name the bus gives to one connection, so equal names mean
    // this is the process's shared connection and not a second one.
    EXPECT_EQ(handed.bus->baseService(), QDBusConnection::sessionBus().baseService());
    EXPECT_EQ(handed.thread, QThread::currentThread());
}

TEST(NoBus, TheSessionBusIsHandedBackUnconnectedAndNeverToWhatIsGone) {
    QObject receiver;
    HandedBus handed;
    SessionBusConnection connection(&receiver, handed.take());
    ASSERT_TRUE(QTest::qWaitFor([&] { return handed.bus.has_value(); }, 5000));
    // Having no bus is still an answer: the callback is called all the same, with a connection
    // that is not connected.
    EXPECT_FALSE(handed.bus->isConnected());
    EXPECT_EQ(handed.thread, QThread::currentThread());

    // Dropped before the event loop runs again: its answer, posted or not, goes with it.
    HandedBus dropped;
    std::make_unique<SessionBusConnection>(&receiver, dropped.take()).reset();
    // Its receiver gone first.
    HandedBus orphaned;
    auto gone = std::make_unique<QObject>();
    // The reverse of the case above: the connection object lives on while its receiver is gone.
    // Both callbacks would write into locals that still exist, so a wrong delivery would show in
    // the checks after the wait.
    SessionBusConnection late(gone.get(), orphaned.take());
    gone.reset();
    QTest::qWait(200);
    EXPECT_FALSE(dropped.bus.has_value());
    EXPECT_FALSE(orphaned.bus.has_value());
}

TEST(NoBus, EverythingComesDownToLogLines) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_FALSE(bus.isConnected()) << "run with no session bus";
    DesktopRun run;
    DesktopServices desktop(&run.window, run.config, run.dir.path(), bus);
    EXPECT_FALSE(desktop.notifier().isAvailable());
    QStringList lines;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The lines may come in over several polls, so they are collected and counted
            // together.
            lines += Console::drain();
            return linesStartingWith(lines, "userNotificationCenter:willPresentNotification: ").size() == 2;
        },
        5000));
    EXPECT_EQ(linesStartingWith(lines, "messaging:didReceiveMessage: ").size(), 2);
    // The badge counts messages even though no notification could be shown; with no dock to tell,
    // each new count becomes a log line.
    EXPECT_EQ(desktop.badge().count(), 2);
    EXPECT_TRUE(lines.contains("applicationIconBadgeNumber: 2"));
    desktop.badge().setCount(0);
    EXPECT_TRUE(Console::drain().contains("applicationIconBadgeNumber: 0"));
}

TEST(NoBus, TheWindowsCarryTheAppsIconAndItsLauncherEntry) {
    applyDesktopIdentity();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(64, 64).isNull());
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.tessary.Tessary");
    QWidget window;
    // A window with no icon set falls back to the application's. The cache keys are compared
    // because they identify the very same icon, where two icons that look alike would differ.
    EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());
}

TEST(Feed, ParsesMessagesAndSkipsWhatIsNotOne) {
    // A text title or a text body alone is enough to make a message, and a missing title is then
    // empty: {"body":"B"} gives "". An entry whose title and body are both numbers is skipped, as
    // are entries that are not objects. Input that is no list, or no JSON, gives no messages and
    // not an error.
    const struct {
        QByteArray json;
        QStringList titles;
    } cases[] = {
        {kTwoMessages, {"New words", "Streak"}},
        {R"([{"title":"A"},"not a message",7,{"body":"B"}])", {"A", ""}},
        {R"({"title":"an object, not a list"})", {}},
        {"not json", {}},
        {R"([{"body":"no title"},{"title":1,"body":2}])", {""}},
    };
    for (const auto& c : cases) {
        QStringList titles;
        for (const auto& m : MessagesFeed::parse(c.json)) titles << m.title;
        EXPECT_EQ(titles, c.titles) << c.json.toStdString();
    }
}

TEST(Feed, EachMessageIsReportedOnceAcrossRefreshesAndRestarts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("messages.json");
    writeFeed(path, kTwoMessages);
    QStringList got;
    // Each call builds a new feed on the same folder, which is what a restart amounts to. It waits
    // for at least the expected number of messages, then lets more refreshes pass; the caller
    // compares the exact list afterwards, so a repeat shows up as a surplus title.
    auto run = [&](std::function<void()> whileRunning, int expected) {
        MessagesFeed feed(QUrl::fromLocalFile(path), dir.path(), std::chrono::milliseconds(100));
        QObject::connect(&feed, &MessagesFeed::received, [&](const MessagesFeed::Message& m) { got << m.title; });
        feed.start();
        // The first run passes an empty function, and calling one would throw.
        if (whileRunning) whileRunning();
        ASSERT_TRUE(QTest::qWaitFor([&] { return got.size() >= expected; }, 5000)) << got.join(',').toStdString();
        QTest::qWait(300);  // a few refreshes more: nothing is reported twice
    };
    run({}, 2);
    EXPECT_EQ(got, (QStringList{"New words", "Streak"}));
    got.clear();
    // A restart on the same folder, and the feed grows by one while it runs.
    run(
        [&] {
            QTest::qWait(150);
            QByteArray grown = kTwoMessages;
            // Goes in before the closing bracket, so the two known messages stay ahead of the new
            // one and are read again with it.
            grown.insert(grown.lastIndexOf(']'), R"(,{"title":"Third","body":"one more","data":{}})");
            writeFeed(path, grown);
        },
        1);
    // The first two were reported in the earlier run, and the folder carries that knowledge over
    // to the new feed.
    EXPECT_EQ(got, (QStringList{"Third"}));
}

// The feed is held to small limits of its own, whatever the catalogue's are: a feed over 4 MB,
// or with more than 10,000 messages, is never read, and nothing of it is reported.
TEST(Feed, AFeedOverItsOwnSmallLimitsIsNeverRead) {
    // One well-formed message padded with 5,242,880 bytes, so nothing but its length can keep it
    // out.
    QByteArray tooLong = R"([{"title":"Long","body":"padded","data":{"pad":")";
    tooLong += QByteArray(5 << 20, 'x');
    tooLong += R"("}}])";
    QByteArray tooMany = "[";
    // 10,001 entries and the closing one make 10,002. The list below has 9,999 and one, exactly
    // 10,000, which is still within the limit. The last entry is added separately because JSON
    // allows no comma after it.
    for (int i = 0; i < 10001; ++i) tooMany += R"({"title":"t"},)";
    tooMany += R"({"title":"last"}])";
    QByteArray fewer = "[";
    for (int i = 0; i < 9999; ++i) fewer += R"({"title":"t"},)";
    fewer += R"({"title":"last"}])";
    const struct {
        const char* name;
        QByteArray json;
        bool read;
    } cases[] = {{"over 4 MB", tooLong, false}, {"10,002 messages", tooMany, false}, {"10,000 messages", fewer, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so nothing remembered from the one before can hide a
        // message.
        QTemporaryDir dir;
        const QString path = dir.filePath("messages.json");
        writeFeed(path, c.json);
        QStringList got;
        MessagesFeed feed(QUrl::fromLocalFile(path), dir.path(), std::chrono::milliseconds(100));
        QObject::connect(&feed, &MessagesFeed::received, [&](const MessagesFeed::Message& m) { got << m.title; });
        feed.start();
        if (c.read) {
            // "last" is the title of the final entry, so the feed has got to the end of the list
            // and not just read its start.
            EXPECT_TRUE(QTest::qWaitFor([&] { return got.contains("last"); }, 5000));
        } else {
            QTest::qWait(500);  // several refreshes
            EXPECT_TRUE(got.isEmpty()) << got.size();
        }
    }
}

TEST(Feed, TheServiceConfigurationNamesTheFeed) {
    QTemporaryDir dir;
    // An empty address and a missing key both mean no feed and are no problem. A scheme such as
    // ftp, or a value that is not text, also leaves the address empty but is reported as one
    // problem.
    const struct {
        QByteArray json;
        QString url;
        int problems;
    } cases[] = {
        {R"({"messages_url":"https://example.invalid/messages.json"})", "https://example.invalid/messages.json", 0},
        {R"({"messages_url":""})", "", 0},
        {R"({"messages_url":"ftp://x/y"})", "", 1},
        {R"({"messages_url":3})", "", 1},
        {R"({})", "", 0},
    };
    for (const auto& c : cases) {
        writeFeed(dir.filePath("services.json"), c.json);
        const auto loaded = loadServiceConfiguration(dir.filePath("services.json"));
        EXPECT_EQ(loaded.configuration.messagesUrl.toString(), c.url) << c.json.toStdString();
        EXPECT_EQ(loaded.problems.size(), c.problems) << c.json.toStdString();
    }
}

}  // namespace
}  // namespace tessary

// A main of its own, because widgets and the event loop need a QApplication that exists before the
// first test and outlives the last one.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "DesktopTest.moc"
