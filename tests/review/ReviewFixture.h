#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonObject>
#include <QTest>

#include <sqlite3.h>

#include <memory>

#include "Controllers/Review/ReviewViewController.h"
#include "platform/store/SqliteReviewStore.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/RecordingOutlets.h"
#include "tests/support/VirtualClock.h"

namespace tessary::testing {

// A saved word with every field the card shows.
inline Word reviewWord(int i) {
    const std::string n = std::to_string(i);
    return Word("w" + n, "Word" + n, "Example " + n + ".", "(n)", "vi " + n, "Meaning " + n, "kr", "jp", "cn",
                "/uk" + n + "/", "/us" + n + "/", "UKSOUND" + n, "USSOUND" + n);
}

// The review screen over a window, on a store file of its own, with time on a virtual clock
// that starts on a Monday at 09:00 (UTC, as the tests run).
class ReviewFixture : public ::testing::Test {
public:
    static constexpr ReviewTime kStart = 1'799'658'000;  // Monday 11 January 2027, 09:00 UTC

protected:
    void SetUp() override {
        words = openWordStore(file, clock);
        ASSERT_TRUE(words);
    }
    void TearDown() override {
        window.reset();
        QCoreApplication::processEvents();
    }

    void save(int count, int from = 0) {
        for (int i = from; i < from + count; ++i) ASSERT_TRUE(words->add(reviewWord(i)).saved());
    }

    ReviewTime now() const { return kStart + static_cast<ReviewTime>(clock.now()); }

    ReviewViewController::Services services() {
        return ReviewViewController::Services{
            .defaults = defaults,
            .store = reviews,
            .scheduler = clock,
            .now = [this] { return now(); },
            .startOfDay = [](ReviewTime t) { return t - t % kSecondsPerDay; },
            .audio = [this]() -> AudioPlayable* { return &audio; },
            .closed = [this] { ++closings; },
            .reminderChanged = [this] { ++reminderChanges; },
        };
    }

    // With `prepare`, the store has its tables first, as it has once the remember screen has
    // counted the words due.
    void open(bool prepare = true) {
        window = std::make_unique<QWidget>();
        window->resize(375, 667);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (prepare) prepared(*reviews);
        screen = new ReviewViewController(services(), window.get());
        screen->present();
        QCoreApplication::processEvents();
    }

    QWidget* control(const char* name) { return screen->findChild<QWidget*>(name); }
    QString text(const char* name) {
        auto* w = control(name);
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
        return {};
    }
    QWindow* handle() { return window->windowHandle(); }
    void click(QWidget* w) {
        QTest::mouseClick(handle(), Qt::LeftButton, {}, w->mapTo(window.get(), w->rect().center()));
    }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, k); }
    QJsonObject state() { return screen->reviewState(); }
    // Every rating in the log, read through a connection of its own.
    int ratingsLogged() {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM review_log", -1, &count, nullptr);
        const int n = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
        sqlite3_finalize(count);
        sqlite3_close(db);
        return n;
    }

    TempDir dir;
    std::filesystem::path file = dir / "remember.sqlite3";
    VirtualClock clock;
    InMemoryUserDefaults defaults;
    std::shared_ptr<WordStore> words;
    std::shared_ptr<SqliteReviewStore> reviews = std::make_shared<SqliteReviewStore>(file);
    CallLog calls;
    RecordingAudio audio{calls};
    std::unique_ptr<QWidget> window;
    ReviewViewController* screen = nullptr;  // owned by the window
    int closings = 0;
    int reminderChanges = 0;
};

}  // namespace tessary::testing
