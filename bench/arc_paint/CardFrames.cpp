#include "bench/arc_paint/CardFrames.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FakeCloudDatabase.h"
#include "Views/FrameTicker.h"
#include "tests/support/MemoryWordStore.h"
#include "core/NotificationCenter.h"
#include "Controllers/Play/PlayViewController.h"
#include "tests/support/RecordingOutlets.h"
#include "Views/SexyArcView.h"
#include "core/UserDefaults.h"
#include "tests/support/VirtualClock.h"

namespace tessary::bench {

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Words of ordinary length: a meaning that wraps over two or three lines, an example over two,
// both phonetic spellings (so the line carries its two flags).
std::string catalogue(int words) {
    std::string json = "[";
    for (int i = 0; i < words; ++i) {
        if (i) json += ",";
        const std::string n = std::to_string(i);
        json +=
            R"j({"id":")j" + n + R"j(","word":"Considerable)j" + n +
            R"j(","type":"(adj)","english_mean":"large in size, amount or degree, enough to be noticed or to have an effect )j" +
            n +
            R"j(","eg":"The project has cost a considerable amount of money and a great deal of time so far.",)j"
            R"j("uk_pronun":"/kənˈsɪd(ə)rəb(ə)l/","us_pronun":"/kənˈsɪdərəb(ə)l/"})j";
    }
    return json + "]";
}

// One whole frame: everything the window shows, painted now into an image at the window's
// pixel ratio (the same paint code as the screen's backing store runs). Timed in this thread's
// CPU time, so other processes on the machine do not count.
double wholeFrame(QWidget* window) {
    static QImage image;
    const qreal ratio = window->devicePixelRatioF();
    const QSize pixels = (QSizeF(window->size()) * ratio).toSize();
    if (image.size() != pixels) {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
    }
    const double start = cpuMs();
    window->render(&image);
    return cpuMs() - start;
}

void drag(QWindow* handle, int dx) {
    const QPoint start(187, 420);
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    for (int i = 1; i <= 6; ++i) QTest::mouseMove(handle, start + QPoint(dx * i / 6, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(dx, 0));
}

}  // namespace

CardFrameTimes measureCardFrames(int cards) {
    using namespace tessary::testing;
    CallLog log;
    InMemoryUserDefaults defaults;
    defaults.setBool("onboard_completed", true);
    defaults.setBool("instruction_completed", true);
    NotificationCenter center;
    VirtualClock clock;
    FakeCloudDatabase database(catalogue(200));
    auto store = std::make_shared<MemoryWordStore>(log);

    PlayViewController::Services services{
        .defaults = defaults, .notifications = center, .scheduler = clock, .database = database, .store = store};
    services.makeAudioPlayer = [&log] { return std::make_unique<RecordingAudio>(log); };
    std::size_t next = 0;
    services.randomIndex = [&next](std::size_t size) { return next++ % size; };

    QWidget window;
    window.resize(375, 667);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* player = new PlayViewController(std::move(services), &window);
    layout->addWidget(player);
    auto ticker = std::make_unique<ManualFrameTicker>();
    ManualFrameTicker* frames = ticker.get();
    player->sexyArcView()->setFrameTicker(std::move(ticker));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "card window not exposed\n");
    database.deliver();
    QCoreApplication::processEvents();

    // The bare control, bent the same way, in a window of its own.
    QWidget arcWindow;
    arcWindow.resize(375, 667);
    auto* arcLayout = new QVBoxLayout(&arcWindow);
    arcLayout->setContentsMargins(0, 0, 0, 0);
    auto* bare = new SexyArcView;
    arcLayout->addWidget(bare);
    auto arcTicker = std::make_unique<ManualFrameTicker>();
    ManualFrameTicker* arcFrames = arcTicker.get();
    bare->setFrameTicker(std::move(arcTicker));
    arcWindow.show();
    (void)QTest::qWaitForWindowExposed(&arcWindow);

    CardFrameTimes times;
    times.firstFrameMs = wholeFrame(&window);

    std::vector<double> newCard, cardFrames, arcFrameTimes, swipeCpu;
    for (int card = 0; card < cards; ++card) {
        // The real path: events, the engine's new card, the bands the bounce repaints.
        const double cpuStart = cpuMs();
        drag(window.windowHandle(), -120);
        QCoreApplication::processEvents();
        for (int i = 0; i < 40 && frames->isRunning(); ++i) {
            frames->advance(1.0 / 60);
            QCoreApplication::processEvents();
        }
        swipeCpu.push_back(cpuMs() - cpuStart);

        // Whole frames of the same card during a bounce, then of the bare arc in the same bends.
        drag(window.windowHandle(), -120);
        newCard.push_back(wholeFrame(&window));
        drag(arcWindow.windowHandle(), -120);
        for (int i = 0; i < 40 && frames->isRunning(); ++i) {
            frames->advance(1.0 / 60);
            arcFrames->advance(1.0 / 60);
            cardFrames.push_back(wholeFrame(&window));
            arcFrameTimes.push_back(wholeFrame(&arcWindow));
        }
        while (arcFrames->isRunning()) arcFrames->advance(1.0 / 60);
        QCoreApplication::processEvents();
    }
    times.newCardFrameMs = median(newCard);
    times.cardFrameMs = median(cardFrames);
    times.arcFrameMs = median(arcFrameTimes);
    times.swipeCpuMs = median(swipeCpu);
    times.cards = cards;
    return times;
}

}  // namespace tessary::bench
