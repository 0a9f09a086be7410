// Times the store's operations on 10,000 realistic words beside the same work done straight
// through SQLite, in the same run on the same disk, and the work of one change report on a
// 10,000-row list.
//
// usage: bench_store [--dir DIR] [--count N] [--rounds R]
// DIR defaults to /dev/shm (memory), so the store's own cost is not hidden behind the disk's
// sync time; pass a folder on disk to see the figures with real syncs.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/store/OpenWordStore.h"
#include "bench/store/RawStore.h"
#include "tests/support/VirtualClock.h"

using namespace tessary;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Words shaped like the catalogue's: short texts and two recordings of about 8,100 and 7,300
// base64 characters.
std::vector<Word> makeWords(int count) {
    std::mt19937 random(1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    auto base64 = [&](std::size_t n) {
        std::string s(n, 'A');
        for (auto& c : s) c = alphabet[random() % 64];
        return s;
    };
    std::vector<Word> words;
    words.reserve(count);
    for (int i = 0; i < count; ++i) {
        const std::string key = std::to_string(i);
        words.emplace_back("id" + key, "word" + key, "An example sentence with word" + key + " in it.", "(n)",
                           "nghĩa " + key, "the meaning of word " + key, "의미 " + key, "意味 " + key, "意思 " + key,
                           "/wɜːd" + key + "/", "/wɝːd" + key + "/", base64(8100), base64(7300));
    }
    return words;
}

// 100 single removals, timed several times over on different words for a steadier figure.
constexpr std::size_t kRemovalBatches = 5;

// Best time of each batch of 100 removals.
template <class RemoveOne>
double bestRemovalBatch(const std::vector<std::size_t>& toRemove, RemoveOne&& removeOne) {
    double best = 1e300;
    for (std::size_t batch = 0; batch < kRemovalBatches; ++batch)
        best = std::min(best, millisecondsOf([&] {
                            for (std::size_t i = batch * 100; i < (batch + 1) * 100; ++i) removeOne(toRemove[i]);
                        }));
    return best;
}

struct Timings {
    double saves = 0, read = 0, removes = 0, removeAll = 0;
};

void removeFiles(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(file.string() + suffix), ec);
}

Timings runRaw(const fs::path& file, const std::vector<Word>& words, const std::vector<std::size_t>& toRemove) {
    removeFiles(file);
    Timings t;
    {
        bench::RawStore raw(file);
        t.saves = millisecondsOf([&] {
            for (const auto& word : words) raw.add(word);
        });
        std::size_t read = 0;
        t.read = millisecondsOf([&] { read = raw.readAll().size(); });
        if (read != words.size()) std::fprintf(stderr, "raw: read %zu of %zu\n", read, words.size());
        t.removes = bestRemovalBatch(toRemove, [&](std::size_t i) { raw.remove(std::string(*words[i].id())); });
        t.removeAll = millisecondsOf([&] { raw.removeAll(); });
    }
    removeFiles(file);
    return t;
}

// As the app uses it: the remember screen observes the list, and the main loop turns after
// every write, so each save's report is part of its cost.
Timings runStore(const fs::path& file, const std::vector<Word>& words, const std::vector<std::size_t>& toRemove,
                 std::vector<double>& reportMs, double& removeAllReportMs) {
    removeFiles(file);
    Timings t;
    {
        VirtualClock loop;
        auto store = openWordStore(file, loop);
        if (!store) {
            std::fprintf(stderr, "cannot open the store in %s\n", file.c_str());
            std::exit(1);
        }
        std::size_t reports = 0;
        auto token = store->observe([&](const StoreChange&) { ++reports; });
        loop.advance(0);
        t.saves = millisecondsOf([&] {
            for (const auto& word : words) {
                store->add(word);
                loop.advance(0);
            }
        });
        const WordList& list = store->all();
        std::vector<Word> read;
        t.read = millisecondsOf([&] {
            read.reserve(list.count());
            for (std::size_t i = 0; i < list.count(); ++i) read.push_back(list.at(i));
        });
        if (read.size() != words.size()) std::fprintf(stderr, "store: read %zu of %zu\n", read.size(), words.size());
        read = {};

        // One report on the full list: a save, then the turn that delivers its report.
        for (int i = 0; i < 21; ++i) {
            Word extra = words[static_cast<std::size_t>(i)];
            extra.setId("extra" + std::to_string(i));
            store->add(extra);
            reportMs.push_back(millisecondsOf([&] { loop.advance(0); }));
            store->remove(extra);
            loop.advance(0);
        }

        t.removes = bestRemovalBatch(toRemove, [&](std::size_t i) {
            store->remove(words[i]);
            loop.advance(0);
        });
        t.removeAll = millisecondsOf([&] {
            store->removeAll();
            removeAllReportMs = millisecondsOf([&] { loop.advance(0); });
        });
        if (reports != 1 + words.size() + 42 + toRemove.size() + 1)
            std::fprintf(stderr, "store: %zu reports\n", reports);
    }
    removeFiles(file);
    return t;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    fs::path dir = access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
    int count = 10000;
    int rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--dir"))
            dir = argv[i + 1];
        else if (!std::strcmp(argv[i], "--count"))
            count = std::max(1000, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--rounds"))
            rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    const fs::path rawFile = dir / ("bench-store-raw-" + std::to_string(getpid()) + ".sqlite3");
    const fs::path storeFile = dir / ("bench-store-" + std::to_string(getpid()) + ".sqlite3");

    const auto words = makeWords(count);
    std::vector<std::size_t> toRemove(static_cast<std::size_t>(count));  // count >= 1000: room for the batches
    for (std::size_t i = 0; i < toRemove.size(); ++i) toRemove[i] = i;
    std::shuffle(toRemove.begin(), toRemove.end(), std::mt19937(2));
    toRemove.resize(kRemovalBatches * 100);

    // Best of the rounds, the two paths alternating which goes first.
    Timings raw{1e300, 1e300, 1e300, 1e300}, store = raw;
    std::vector<double> reportMs;
    double removeAllReportMs = 1e300;
    auto keepBest = [](Timings& best, const Timings& t) {
        best.saves = std::min(best.saves, t.saves);
        best.read = std::min(best.read, t.read);
        best.removes = std::min(best.removes, t.removes);
        best.removeAll = std::min(best.removeAll, t.removeAll);
    };
    for (int round = 0; round < rounds; ++round) {
        double removeAllReport = 0;
        auto doRaw = [&] { keepBest(raw, runRaw(rawFile, words, toRemove)); };
        auto doStore = [&] { keepBest(store, runStore(storeFile, words, toRemove, reportMs, removeAllReport)); };
        if (round % 2 == 0) {
            doRaw();
            doStore();
        } else {
            doStore();
            doRaw();
        }
        removeAllReportMs = std::min(removeAllReportMs, removeAllReport);
    }

    std::printf("store bench: %d words in %s, best of %d rounds (ms)\n", count, dir.c_str(), rounds);
    std::printf("%-34s %10s %10s %8s\n", "operation", "store", "raw", "ratio");
    double worst = 0;
    auto row = [&](const char* name, double mine, double theirs) {
        const double ratio = mine / theirs;
        worst = std::max(worst, ratio);
        std::printf("%-34s %10.2f %10.2f %8.2f\n", name, mine, theirs, ratio);
    };
    row("saves (one transaction each)", store.saves, raw.saves);
    row("read the whole list", store.read, raw.read);
    row("100 single removals (best batch)", store.removes, raw.removes);
    row("remove all", store.removeAll, raw.removeAll);
    const double oneReport = median(reportMs);
    std::printf("report on a %d-row list: one insertion %.3f ms (median), %zu deletions %.3f ms\n", count, oneReport,
                count - toRemove.size(), removeAllReportMs);
    std::printf("RESULT worst_vs_raw=%.2f report_10k_ms=%.3f\n", worst, std::max(oneReport, removeAllReportMs));
    return 0;
}
