/*
 * Sets up the player screen in a real window with its surroundings replaced by fakes, so tests
 * control time, random picks, the catalogue's arrival and the bounce frames. make() must come
 * first, as it fills window, player and ticker; deliver() then answers the pending catalogue read.
 * Sounds, feedback and the word store write to one shared log, which lets tests check their order
 * across these parts.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <deque>
#include <memory>

#include "tests/support/FakeCloudDatabase.h"
#include "Views/FrameTicker.h"
#include "tests/support/MemoryWordStore.h"
#include "Controllers/Play/PlayViewController.h"
#include "tests/support/RecordingOutlets.h"
#include "Views/SexyArcView.h"
#include "tests/support/VirtualClock.h"

namespace tessary::testing {

// A player screen in a window on fakes, with the bounce on a manual ticker and the random
// picks scripted. make() builds it (past its first run unless told otherwise); deliver()
// answers the catalogue read.
struct PlayScreen {
    void make(const char* catalogue, bool onboarded = true, QSize size = {375, 667}) {
        // These two flags mark the first run as done. They are stored before the controller
        // exists, so it finds them when it loads.
        if (onboarded) {
            defaults.setBool("onboard_completed", true);
            defaults.setBool("instruction_completed", true);
        }
        database.setValue(std::string(catalogue));
        PlayViewController::Services services{
            .defaults = defaults, .notifications = center, .scheduler = clock, .database = database, .store = store};
        services.makeAudioPlayer = [this] { return std::make_unique<RecordingAudio>(audio); };
        services.makeFeedback = [this] { return std::make_unique<RecordingFeedback>(audio); };
        // Takes the next scripted pick and ignores the size it is offered, so a test must queue
        // valid indexes. Once the queue is empty it answers 0, the first word.
        services.randomIndex = [this](std::size_t) {
            if (picks.empty()) return std::size_t{0};
            const auto i = picks.front();
            picks.pop_front();
            return i;
        };
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        player = new PlayViewController(std::move(services), window.get());
        layout->addWidget(player);
        auto manual = std::make_unique<ManualFrameTicker>();
        // The raw pointer is taken before ownership moves into the arc view, and is good while the
        // view keeps this ticker.
        ticker = manual.get();
        player->sexyArcView()->setFrameTicker(std::move(manual));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void deliver() {
        database.deliver();
        QCoreApplication::processEvents();
    }

    void finishBounce() {
        // At most 30 frames of 1/60 s, half a second in total, so a bounce that failed to end
        // cannot hang the test.
        for (int i = 0; i < 30 && ticker->isRunning(); ++i) ticker->advance(1.0 / 60);
    }
    QWindow* handle() { return window->windowHandle(); }
    QPoint centreOf(QWidget* w) { return w->mapTo(window.get(), w->rect().center()); }

    CallLog audio;
    InMemoryUserDefaults defaults;
    NotificationCenter center;
    VirtualClock clock;
    FakeCloudDatabase database;
    std::shared_ptr<MemoryWordStore> store = std::make_shared<MemoryWordStore>(audio);
    std::deque<std::size_t> picks;
    // Declared after the fakes and therefore destroyed before them, which matters because the
    // controller inside uses them and its callbacks capture this object. The window owns player,
    // so resetting it leaves player dangling until the next make().
    std::unique_ptr<QWidget> window;
    PlayViewController* player = nullptr;
    ManualFrameTicker* ticker = nullptr;
};

// A phone-sized player screen past its first run, with its catalogue delivered.
struct PlayHarness : PlayScreen {
    explicit PlayHarness(const char* catalogue) {
        make(catalogue);
        deliver();
    }
};

}  // namespace tessary::testing
