// What the look at the log beside the list costs when the list opens after a kill, on the
// main thread: the list and the log a kill leaves after many saves (realistic words with
// recordings, none folded back yet), opened in a fresh process each time. Beside it, the floor
// measured in the same run: SQLite's own recovery of the same files (a plain read-only open
// that counts the rows), which reads the whole log as the look does. A main-thread block is
// compared with one frame.
//
// usage: bench_side_files [--dir DIR] [--words N] [--rounds R]
// DIR defaults to /dev/shm; N to 900 (about 1,000 pages of log, as much as the store lets it
// grow before folding it back).
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/store/OpenWordStore.h"
#include "platform/store/SideFileCheck.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/VirtualClock.h"

using namespace tessary;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;

Word realisticWord(int i, std::mt19937& random) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    auto base64 = [&](std::size_t n) {
        std::string s(n, 'A');
        for (auto& c : s) c = alphabet[random() % 64];
        return s;
    };
    const std::string key = std::to_string(i);
    return Word("id" + key, "word" + key, "An example with word" + key + ".", "(n)", "nghĩa", "the meaning " + key,
                "의미", "意味", "意思", "/wɜːd/", "/wɝːd/", base64(8100), base64(7300));
}

// The list and its log as a kill leaves them, in `folder`.
void makeKilledList(const fs::path& folder, int words) {
    const fs::path file = folder / "remember.sqlite3";
    std::string list, log;
    {
        VirtualClock clock;
        auto store = openWordStore(file, clock);
        if (!store) std::exit(1);
        std::mt19937 random(1);
        for (int i = 0; i < words; ++i) store->add(realisticWord(i, random));
        testing::waitForDisk(file);
        list = testing::fileBytes(file);
        log = testing::fileBytes(fs::path(file.string() + "-wal"));
    }
    for (const auto& name : testing::listing(folder)) fs::remove(folder / name);
    testing::writeBytes(file, list);
    testing::writeBytes(fs::path(file.string() + "-wal"), log);
}

// Milliseconds of one measured step, each in a fresh process on a fresh copy of the files.
double inFreshProcess(const fs::path& source, const fs::path& scratch, int step) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    for (const auto& name : testing::listing(source)) fs::copy_file(source / name, scratch / name);
    int fds[2];
    if (pipe(fds) != 0) std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const fs::path file = scratch / "remember.sqlite3";
        const auto start = Clock::now();
        bool ok = false;
        if (step == 0) {
            ok = !straySideFile(file);
        } else if (step == 1) {
            sqlite3* db = nullptr;
            ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                 sqlite3_exec(db, "SELECT count(*) FROM words", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(db);
        } else {
            VirtualClock clock;
            auto store = openWordStore(file, clock);
            ok = store && store->all().count() > 0;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double out = ok ? ms : -1;
        if (write(fds[1], &out, sizeof out) != sizeof out) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    double ms = -1;
    if (read(fds[0], &ms, sizeof ms) != sizeof ms) ms = -1;
    close(fds[0]);
    waitpid(child, nullptr, 0);
    if (ms < 0) {
        std::fprintf(stderr, "step %d failed\n", step);
        std::exit(1);
    }
    return ms;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    fs::path dir = "/dev/shm";
    int words = 900;
    int rounds = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--dir"))
            dir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--words"))
            words = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--rounds"))
            rounds = std::atoi(argv[i + 1]);
    }
    const fs::path root = dir / ("bench-side-files-" + std::to_string(getpid()));
    fs::create_directories(root / "source");
    makeKilledList(root / "source", words);
    const auto logBytes = fs::file_size(root / "source" / "remember.sqlite3-wal");

    std::vector<double> check, recovery, open;
    for (int r = 0; r < rounds; ++r) {
        check.push_back(inFreshProcess(root / "source", root / "scratch", 0));
        recovery.push_back(inFreshProcess(root / "source", root / "scratch", 1));
        open.push_back(inFreshProcess(root / "source", root / "scratch", 2));
    }
    fs::remove_all(root);
    const double checkMs = median(check), recoveryMs = median(recovery), openMs = median(open);
    std::printf("log of %.1f MB (%d words), medians of %d fresh processes\n", logBytes / 1e6, words, rounds);
    std::printf("  look at the side files   %8.2f ms\n", checkMs);
    std::printf("  SQLite's recovery alone  %8.2f ms (floor)\n", recoveryMs);
    std::printf("  whole open of the store  %8.2f ms\n", openMs);
    std::printf(
        "RESULT log_mb=%.1f check_ms=%.2f sqlite_recovery_ms=%.2f open_ms=%.2f check_vs_recovery=%.2f "
        "frame_ms=%.2f\n",
        logBytes / 1e6, checkMs, recoveryMs, openMs, checkMs / recoveryMs, kFrameMs);
    return 0;
}
