// Reads the synthetic 22,000-word catalogue from an on-device copy through the real cloud
// database, up to the end of the read callback (which converts the words, as the engine
// does), and compares it with parse-and-convert alone (the text already mapped). A 1 ms
// heartbeat on the main thread measures the longest time the main thread could not run,
// against the conversion alone. Each round runs both side by side; the ratios are medians.
//
// usage: bench_catalogue_client [COUNT=22000] [ROUNDS=5]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "CatalogueParser.h"
#include "PaddedFileText.h"
#include "QtCloudDatabase.h"

using namespace tessary;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Alone {
    double load, parse, convert;
};

// The text already in memory: parse, then convert, timed apart.
Alone parseAndConvertAlone(const QString& path) {
    const auto t0 = Clock::now();
    auto text = PaddedFileText::load(path);  // as the client loads its copy
    if (!text) std::abort();
    const auto t1 = Clock::now();
    DataSnapshot snapshot = DataSnapshot::fromPaddedText(text->text());
    const auto t2 = Clock::now();
    text.reset();
    auto words = wordsFromCatalogue(snapshot.value());
    const auto t3 = Clock::now();
    if (!words) std::abort();
    return {ms(t1 - t0), ms(t2 - t1), ms(t3 - t2)};
}

struct Whole {
    double whole, maxBlock, callback;
    std::size_t words;
};

Whole wholePath(const QUrl& url, const QString& dataDirectory) {
    Whole result{};
    std::optional<std::vector<Word>> words;  // kept past the measurement, as the engine keeps them
    bool done = false;
    Clock::time_point end;

    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    Clock::time_point lastBeat = Clock::now();
    double maxGap = 0;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        maxGap = std::max(maxGap, ms(now - lastBeat));
        lastBeat = now;
    });
    heartbeat.start();

    CloudDatabaseOptions options;
    options.url = url;
    options.dataDirectory = dataDirectory;
    const auto start = Clock::now();
    lastBeat = start;
    QtCloudDatabase database(options);
    database.setPersistenceEnabled(true);
    auto reference = database.rootReference();
    reference->observeSingleEvent([&](const DataSnapshot& snapshot) {
        const auto t = Clock::now();
        words = wordsFromCatalogue(snapshot.value());
        end = Clock::now();
        result.callback = ms(end - t);
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The snapshot is released on the main thread right after the callback: count that too.
    QCoreApplication::processEvents();
    const auto now = Clock::now();
    maxGap = std::max(maxGap, ms(now - lastBeat));
    heartbeat.stop();
    result.whole = ms(end - start);
    result.maxBlock = maxGap;
    result.words = words ? words->size() : 0;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 22000;
    const int rounds = std::max(1, argc > 2 ? std::atoi(argv[2]) : 5);

    const QString catalogue = QStringLiteral(TESSARY_BENCH_DIR "/synthetic-%1.json").arg(count);
    std::printf("catalogue: %d words (making it if needed)\n", count);
    std::fflush(stdout);
    if (QProcess::execute(QStringLiteral(TESSARY_SYNTHETIC_TOOL), {catalogue, QString::number(count), "1"}) != 0) {
        std::fprintf(stderr, "cannot make the synthetic catalogue\n");
        return 1;
    }

    // An on-device copy of it, where the client keeps copies; the URL itself is not read.
    QTemporaryDir data;
    const QUrl url = QUrl::fromLocalFile(catalogue);
    {
        QtCloudDatabase probe({url, data.path()});
        QDir().mkpath(QFileInfo(probe.onDeviceCopy().bodyPath()).path());
        if (!QFile::copy(catalogue, probe.onDeviceCopy().bodyPath())) return 1;
    }
    std::printf("copy: %.1f MB\n", QFileInfo(catalogue).size() / 1e6);

    std::vector<double> load, parse, convert, parseConvert, whole, block, callback, wholeRatio, blockRatio;
    parseAndConvertAlone(catalogue);  // warm the page cache and the allocator
    for (int round = 0; round < rounds; ++round) {
        const Alone a = parseAndConvertAlone(catalogue);
        const Whole w = wholePath(url, data.path());
        if (w.words != static_cast<std::size_t>(count)) {
            std::fprintf(stderr, "the read gave %zu words\n", w.words);
            return 1;
        }
        load.push_back(a.load);
        parse.push_back(a.parse);
        convert.push_back(a.convert);
        parseConvert.push_back(a.parse + a.convert);
        whole.push_back(w.whole);
        block.push_back(w.maxBlock);
        callback.push_back(w.callback);
        wholeRatio.push_back(w.whole / (a.parse + a.convert));
        blockRatio.push_back(w.maxBlock / a.convert);
        std::printf("round %d: load %.0f ms, parse %.0f ms, convert %.0f ms | whole %.0f ms, "
                    "callback %.0f ms, longest main-thread block %.0f ms\n",
                    round + 1, a.load, a.parse, a.convert, w.whole, w.callback, w.maxBlock);
        std::fflush(stdout);
    }
    // Each round's whole path is set against the parse and convert of the same round, run
    // just before it, so that load from other processes on the machine hits both alike.
    const double wholeVsParse = median(wholeRatio);
    const double blockVsConvert = median(blockRatio);
    std::printf("median: parse+convert %.0f ms (file load alone %.0f ms), whole path %.0f ms, "
                "convert %.0f ms, longest block %.0f ms\n",
                median(parseConvert), median(load), median(whole), median(convert), median(block));
    std::printf("RESULT whole_vs_parse=%.2f max_block_vs_convert=%.2f\n", wholeVsParse, blockVsConvert);
    return 0;
}
