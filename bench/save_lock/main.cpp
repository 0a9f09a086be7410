// Saves from the player while another process holds the store's write lock, on a real Qt main
// loop, and measures the longest time the loop could not turn (a 1 ms heartbeat's widest gap).
// The floor is the same run of saves with nobody holding the lock; the old behaviour, one
// attempt waiting out a 1 s busy timeout, is measured straight through SQLite for comparison.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/FakeCloudDatabase.h"
#include "core/NotificationCenter.h"
#include "platform/store/OpenWordStore.h"
#include "core/PlayerEngine.h"
#include "platform/scheduler/QtScheduler.h"
#include "tests/support/RecordingOutlets.h"
#include "core/UserDefaults.h"

using namespace tessary;
namespace fs = std::filesystem;

namespace {

constexpr int kHoldMs = 1500;    // how long the other process keeps the lock
constexpr int kTapEveryMs = 50;  // the user taps save this often during a phase
constexpr int kPhaseMs = 1500;

// Holds the write lock of `file` in a child process for kHoldMs; returns once it is held.
pid_t holdLockInChild(const fs::path& file) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(1);
        if (write(fds[1], "L", 1) != 1) _exit(1);
        usleep(kHoldMs * 1000);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    close(fds[1]);
    char c = 0;
    if (read(fds[0], &c, 1) != 1) c = 0;
    close(fds[0]);
    return c == 'L' ? child : -1;
}

std::string catalogue(int words) {
    std::string json = "[";
    for (int i = 0; i < words; ++i)
        json += std::string(i ? "," : "") + R"({"id": "w)" + std::to_string(i) + R"(", "word": "word)" +
                std::to_string(i) + R"(", "english_mean": "meaning", "uk_voice_b64": ")" + std::string(4000, 'U') +
                "\"}";
    return json + "]";
}

struct Phase {
    double longestBlockMs = 0;
    long added = 0;
    long refused = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const fs::path folder = fs::temp_directory_path() / ("tessary-bench-lock-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "remember.sqlite3";

    QtScheduler scheduler;
    testing::CallLog log;
    testing::RecordingCardDisplay display(log);
    InMemoryUserDefaults defaults;
    NotificationCenter center;
    testing::FakeCloudDatabase database(catalogue(400));
    int next = 0;
    PlayerEngine::Environment env{.display = display,
                                  .defaults = defaults,
                                  .notifications = center,
                                  .scheduler = scheduler,
                                  .database = database,
                                  .store = openWordStore(file, scheduler)};
    env.randomIndex = [&](std::size_t n) { return static_cast<std::size_t>(next++) % n; };
    env.makeAudioPlayer = [&] { return std::make_unique<testing::RecordingAudio>(log); };
    if (!env.store) {
        std::fprintf(stderr, "cannot open the store\n");
        return 1;
    }
    auto engine = PlayerEngine::create(std::move(env));
    engine->load();
    database.deliver();

    // One phase: tap save on a new card every kTapEveryMs for kPhaseMs, then wait for the saves
    // still retrying; the heartbeat notes the widest gap between two turns of the loop.
    auto runPhase = [&](bool locked) {
        Phase phase;
        log.clear();
        pid_t child = locked ? holdLockInChild(file) : 0;
        if (locked && child < 0) std::fprintf(stderr, "could not take the lock in a child\n");
        QElapsedTimer clock;
        clock.start();
        qint64 lastBeat = clock.nsecsElapsed();
        QTimer heartbeat;
        heartbeat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            phase.longestBlockMs = std::max(phase.longestBlockMs, (now - lastBeat) / 1e6);
            lastBeat = now;
        });
        heartbeat.start(1);
        QTimer taps;
        QObject::connect(&taps, &QTimer::timeout, [&] {
            engine->swipe(Direction::right);
            engine->saveCurrentWord();
        });
        taps.start(kTapEveryMs);
        QTimer::singleShot(kPhaseMs, [&] { taps.stop(); });
        const int waitMs =
            kPhaseMs + static_cast<int>(PlayerEngine::kSaveRetries * PlayerEngine::kSaveRetrySeconds * 1000) + 500;
        QTimer::singleShot(waitMs, &app, &QCoreApplication::quit);
        QCoreApplication::exec();
        heartbeat.stop();
        if (child > 0) waitpid(child, nullptr, 0);
        phase.added = std::count(log.begin(), log.end(), "alert");
        phase.refused =
            std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("notSaved", 0) == 0; });
        return phase;
    };
    const Phase locked = runPhase(true);
    const Phase unlocked = runPhase(false);

    // The former wait: one write that sits out a 1 s busy timeout on the main thread.
    double oldBlockMs = 0;
    if (pid_t child = holdLockInChild(file); child > 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_busy_timeout(db, 1000);
        QElapsedTimer t;
        t.start();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        oldBlockMs = t.nsecsElapsed() / 1e6;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        waitpid(child, nullptr, 0);
    }
    engine.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);

    const double frameMs = 16.7;
    std::printf("locked for %d ms: %ld added, %ld refused; unlocked: %ld added, %ld refused\n", kHoldMs, locked.added,
                locked.refused, unlocked.added, unlocked.refused);
    std::printf(
        "RESULT locked_longest_block_ms=%.2f unlocked_longest_block_ms=%.2f frame_ms=%.2f "
        "locked_block_vs_frame=%.2f old_busy_wait_block_ms=%.2f locked_saves_added=%ld "
        "locked_saves_refused=%ld\n",
        locked.longestBlockMs, unlocked.longestBlockMs, frameMs, locked.longestBlockMs / frameMs, oldBlockMs,
        locked.added, locked.refused);
    return 0;
}
