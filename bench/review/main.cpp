// The review on real widgets (offscreen, 375 by 667 points) over a store of 100,000 saved words
// with a year of ratings (about 500,000 of them, every day of the year, 1,000 words due today). Every figure comes from
// a fresh process that first shows the review once on an empty store (fonts, icons and the
// card's look loaded, as in the running app), so each is what a user pays the first time.
//
//   queue     the review opened (its button's click, the list already open as the remember
//             screen has it) until the first card is painted: the
//             longest main-thread block (CPU time; the wall-clock figure also counts other
//             processes on a shared machine), beside a frame's 16.7 ms
//   rate      a card rated with its key until the next card is painted: the longest block over
//             twenty ratings; the first is the list file's first write since it was opened,
//             which waits for the disk as a first save does (rate_later_ms: the other nineteen)
//   progress  the progress view opened from the review (its key) until it is painted: reading
//             a year of ratings for the run of days and 30 days of counts, and the chart
//   upgrade   the same opening on a list of 100,000 words made before reviews, which gains its
//             review tables then (on a worker: the window goes on meanwhile)
//   rss       resident memory with the review open, above the same process on an empty list
//
// The floor, measured in the same run: the longest of twenty paintings of the whole window.
//
// Usage: bench_review [work-dir]
// Last line: RESULT queue_vs_frame_100k=... rate_vs_frame_100k=... progress_vs_frame_100k=...
//            rss_100k_mb=... (then the
//            figures that explain them)

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/support/PaintWatch.h"
#include "bench/support/ResidentMemory.h"
#include "Controllers/Review/ProgressViewController.h"
#include "Controllers/Review/ReviewViewController.h"
#include "bench/remember_list/StoreFill.h"
#include "bench/review/ReviewFill.h"
#include "platform/scheduler/QtScheduler.h"
#include "platform/store/OpenWordStore.h"
#include "platform/store/SqliteReviewStore.h"

namespace {

using namespace tessary;

constexpr double kFrameMs = 16.7;
constexpr ReviewTime kNow = 1'800'000'000;

// Resident memory now, in megabytes.
double residentMb() {
    return bench::residentMemory().now / (1024.0 * 1024.0);
}

using bench::PaintWatch;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The longest main-thread block: of the work given, and of each later turn of the event loop
// until `done`.
struct Blocks {
    double longestMs = 0;      // CPU
    double longestWallMs = 0;  // wall clock
    template <class Work>
    void time(Work&& work) {
        QElapsedTimer wall;
        wall.start();
        const double cpu = cpuMs();
        work();
        longestMs = std::max(longestMs, cpuMs() - cpu);
        longestWallMs = std::max(longestWallMs, wall.nsecsElapsed() / 1e6);
    }
    template <class Done>
    void runUntil(Done&& done) {
        QElapsedTimer total;
        total.start();
        while (!done() && total.elapsed() < 10000) time([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
    }
};

struct Review {
    QtScheduler loop;
    InMemoryUserDefaults defaults;
    std::shared_ptr<WordStore> list;  // the remember screen's, open before the review is
    std::shared_ptr<SqliteReviewStore> store;
    std::unique_ptr<QWidget> window;
    ReviewViewController* screen = nullptr;

    explicit Review(const std::filesystem::path& file)
        : list(openWordStore(file, loop)), store(std::make_shared<SqliteReviewStore>(file)) {
        window = std::make_unique<QWidget>();
        window->resize(375, 667);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) std::fprintf(stderr, "the window was not shown\n");
        screen = new ReviewViewController(ReviewViewController::Services{
                                              .defaults = defaults,
                                              .store = store,
                                              .scheduler = loop,
                                              .now = [] { return kNow; },
                                              .startOfDay = [](ReviewTime t) { return t - t % kSecondsPerDay; },
                                          },
                                          window.get());
    }
    bool cardShown() const { return !screen->reviewState()["card"].isNull(); }
    QWidget* focus() const { return QApplication::focusWidget() ? QApplication::focusWidget() : screen; }

    // Opened as its button's click does, until a painted frame that shows a card (or says
    // there is none), a list saved before reviews getting its cards meanwhile.
    Blocks open() {
        Blocks blocks;
        PaintWatch watch(screen);
        int paintsWhenReady = -1;
        blocks.time([&] { screen->present(); });
        blocks.runUntil([&] {
            const bool ready = !store->preparing() && screen->reviewState()["message"] != "Getting your words ready...";
            if (paintsWhenReady < 0 && ready) paintsWhenReady = watch.paints;
            return paintsWhenReady >= 0 && watch.paints > paintsWhenReady;
        });
        return blocks;
    }
};

void warmUp(const std::filesystem::path& dir) {
    const auto file = dir / ("warm-" + std::to_string(getpid()) + ".sqlite3");
    {
        Review warm(file);
        warm.open();
        Blocks settle;
        QElapsedTimer t;
        t.start();
        settle.runUntil([&] { return t.elapsed() > 100; });
    }
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
}

int child(const std::filesystem::path& file) {
    warmUp(file.parent_path());
    Review r(file);
    // The app opens the list as it starts, seconds before anyone reaches a review: by then the store's own thread has
    // started its log, which the first write after an open would otherwise wait for (saves alike).
    Blocks settle;
    QElapsedTimer settling;
    settling.start();
    settle.runUntil([&] { return settling.elapsed() > 500; });
    const Blocks opened = r.open();
    std::printf("queue_ms=%.2f\nqueue_wall_ms=%.2f\n", opened.longestMs, opened.longestWallMs);
    std::printf("rss_mb=%.2f\n", residentMb());
    if (r.cardShown()) {
        Blocks rated;
        double later = 0;  // all but the first, which is the file's first write since it opened
        for (int i = 0; i < 20 && r.cardShown(); ++i) {
            QTest::keyClick(r.focus(), Qt::Key_Space);  // the meaning: not timed
            QCoreApplication::processEvents();
            PaintWatch watch(r.screen);
            Blocks one;
            one.time([&] { QTest::keyClick(r.focus(), Qt::Key_3); });
            one.runUntil([&] { return watch.paints > 0; });
            if (i > 0) later = std::max(later, one.longestMs);
            rated.longestMs = std::max(rated.longestMs, one.longestMs);
            rated.longestWallMs = std::max(rated.longestWallMs, one.longestWallMs);
        }
        std::printf("rate_ms=%.2f\nrate_wall_ms=%.2f\nrate_later_ms=%.2f\n", rated.longestMs, rated.longestWallMs,
                    later);
    }
    {
        // The progress, opened with its key from the review, until its first painting.
        Blocks shown;
        std::unique_ptr<PaintWatch> watch;
        shown.time([&] {
            QTest::keyClick(r.screen, Qt::Key_P);
            if (auto* progress = r.screen->progressScreen()) watch = std::make_unique<PaintWatch>(progress);
        });
        shown.runUntil([&] { return watch && watch->paints > 0; });
        const auto* progress = r.screen->progressScreen();
        std::printf("progress_ms=%.2f\nprogress_wall_ms=%.2f\nprogress_streak=%d\nprogress_today=%zu\n",
                    shown.longestMs, shown.longestWallMs, progress ? progress->progress().streak : -1,
                    progress ? progress->progress().reviewedToday : 0);
    }
    // The floor: the window painted whole, as it stands.
    Blocks floor;
    for (int i = 0; i < 20; ++i) floor.time([&] { r.window->grab(); });
    std::printf("floor_ms=%.2f\n", floor.longestMs);
    return 0;
}

// Runs one measurement in a fresh process; its "key=value" lines.
std::map<std::string, double> measure(const std::filesystem::path& file) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {"--child", QString::fromStdString(file.string())});
    process.waitForFinished(-1);
    std::map<std::string, double> values;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0) values[line.left(eq).toStdString()] = line.mid(eq + 1).toDouble();
    }
    if (process.exitCode() != 0 || values.empty()) std::fprintf(stderr, "review on %s failed\n", file.c_str());
    std::printf("  %-28s", file.filename().c_str());
    for (const auto& [k, v] : values) std::printf(" %s=%.2f", k.c_str(), v);
    std::printf("\n");
    std::fflush(stdout);
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "--child") return child(args[2].toStdString());

    QTemporaryDir temp;
    const std::filesystem::path dir = args.size() > 1 ? std::filesystem::path(args[1].toStdString())
                                                      : std::filesystem::path(temp.path().toStdString());
    std::filesystem::create_directories(dir);
    std::printf("filling stores in %s\n", dir.c_str());
    std::fflush(stdout);
    const auto empty = dir / "empty.sqlite3";
    tessary::bench::fillStore(empty, 0);
    const auto before = dir / "before-reviews-100k.sqlite3";
    tessary::bench::fillStore(before, 100000);
    const auto year = dir / "year-100k.sqlite3";
    tessary::bench::fillStore(year, 100000);
    tessary::bench::fillYearOfRatings(year, kNow, 5, 1000);

    auto none = measure(empty);
    auto upgrade = measure(before);
    auto full = measure(year);
    std::printf(
        "RESULT queue_vs_frame_100k=%.2f rate_vs_frame_100k=%.2f progress_vs_frame_100k=%.2f rss_100k_mb=%.2f "
        "queue_ms_100k=%.2f rate_ms_100k=%.2f progress_ms_100k=%.2f progress_wall_ms_100k=%.2f "
        "upgrade_vs_frame_100k=%.2f upgrade_ms_100k=%.2f queue_wall_ms_100k=%.2f "
        "rate_wall_ms_100k=%.2f rate_later_ms_100k=%.2f floor_ms=%.2f queue_ms_empty=%.2f frame_ms=%.1f\n",
        full["queue_ms"] / kFrameMs, full["rate_ms"] / kFrameMs, full["progress_ms"] / kFrameMs,
        full["rss_mb"] - none["rss_mb"], full["queue_ms"], full["rate_ms"], full["progress_ms"],
        full["progress_wall_ms"], upgrade["queue_ms"] / kFrameMs, upgrade["queue_ms"], full["queue_wall_ms"],
        full["rate_wall_ms"], full["rate_later_ms"], full["floor_ms"], none["queue_ms"], kFrameMs);
    return 0;
}
