// The catalogue read through the real cloud database client, as a launch does it, and a
// streamed download, each in a fresh process of its own.
//
// Launch: the synthetic catalogue as the on-device copy, read up to the callback that hands
// the words over. A 1 ms heartbeat on the main thread measures the longest time the window
// could not have answered, set against one frame at 60 Hz (16.7 ms). The first round is what a
// launch pays and is reported beside the median.
//
// Download: a loopback HTTP server streams a catalogue of about 300 MB to a client with no
// copy yet; the client's peak memory is set against the file's size.
//
// Hostile bodies: a loopback server streams, to a client with the app's default limits, an
// endless array of tiny entries, an endless array of entries with a 1 MB text each, and a
// finite array of ten million tiny entries. Each is refused once it passes a limit; the
// client's peak resident memory (the whole process, against a goal of 600 MB), what it still
// holds once the refusal has been dealt with, and the longest main-thread block against one
// frame are reported. Beside them, a catalogue of a million tiny entries, as many words as the
// limit allows, is read whole: the memory its words hold in the end is set against its text.
//
// usage: bench_catalogue_client [COUNT=22000] [ROUNDS=5]
//        bench_catalogue_client --launch COPY_URL DATA_DIR     one launch, key=value lines
//        bench_catalogue_client --download FILE                 one download, key=value lines
//        bench_catalogue_client --hostile tiny|text|million     one hostile body, key=value lines
#include <httplib.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "bench/catalogue_client/HostileBodies.h"
#include "bench/support/FileBody.h"
#include "bench/support/ResidentMemory.h"
#include "platform/cloud/FreedMemory.h"
#include "platform/cloud/QtCloudDatabase.h"

using namespace tessary;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs one read on the main loop with a heartbeat; returns when the words are in hand.
struct Read {
    double whole = 0, maxBlock = 0;
    std::size_t words = 0;
};

Read readWithHeartbeat(const CloudDatabaseOptions& options) {
    Read result;
    std::optional<std::vector<Word>> words;  // kept past the measurement, as the engine keeps them
    bool done = false;
    Clock::time_point end;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    const auto start = Clock::now();
    Clock::time_point lastBeat = start;
    double maxGap = 0;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        maxGap = std::max(maxGap, ms(now - lastBeat));
        lastBeat = now;
    });
    heartbeat.start();
    QtCloudDatabase database(options);
    database.setPersistenceEnabled(true);
    auto reference = database.rootReference();
    reference->observeSingleEvent([&](DataSnapshot snapshot) {
        words = snapshot.takeWords();
        end = Clock::now();
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();  // whatever the callback left for the loop counts too
    maxGap = std::max(maxGap, ms(Clock::now() - lastBeat));
    result.whole = ms(end - start);
    result.maxBlock = maxGap;
    result.words = words ? words->size() : 0;
    return result;
}

int launchChild(const QString& url, const QString& data) {
    CloudDatabaseOptions options;
    options.url = QUrl(url);
    options.dataDirectory = data;
    const Read r = readWithHeartbeat(options);
    std::printf("whole=%f\nblock=%f\nwords=%zu\n", r.whole, r.maxBlock, r.words);
    return r.words > 0 ? 0 : 1;
}

int downloadChild(const QString& file) {
    const std::string path = file.toStdString();
    const auto size = static_cast<std::size_t>(QFileInfo(file).size());
    httplib::Server server;
    server.Get("/catalogue.json", [&](const httplib::Request&, httplib::Response& response) {
        bench::serveFileBody(response, path, size);
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    const double baseline = bench::residentMemory().now;
    QTemporaryDir data;
    CloudDatabaseOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:%1/catalogue.json").arg(port));
    options.dataDirectory = data.path();
    const Read r = readWithHeartbeat(options);
    const double peak = bench::residentMemory().peak - baseline;
    server.stop();
    serving.join();
    std::printf("whole=%f\nblock=%f\nwords=%zu\npeak=%f\nfile=%f\n", r.whole, r.maxBlock, r.words, peak, double(size));
    return r.words > 0 ? 0 : 1;
}

// Measures the longest time the main thread did not run its event loop, from start() on.
class Heartbeat {
public:
    Heartbeat() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
    }
    void start() {
        last_ = Clock::now();
        timer_.start();
    }
    double longestMs() {
        beat();
        return longest_;
    }

private:
    void beat() {
        const auto now = Clock::now();
        longest_ = std::max(longest_, ms(now - last_));
        last_ = now;
    }
    QTimer timer_;
    Clock::time_point last_;
    double longest_ = 0;
};

int hostileChild(const QString& name) {
    const std::map<QString, bench::HostileShape> shapes = {{"tiny", bench::HostileShape::endlessTiny},
                                                           {"text", bench::HostileShape::endlessText},
                                                           {"million", bench::HostileShape::tenMillionTiny},
                                                           {"accepted", bench::HostileShape::millionTiny}};
    if (!shapes.count(name)) return 2;
    const bench::HostileShape shape = shapes.at(name);
    httplib::Server server;
    server.Get("/catalogue.json",
               [&](const httplib::Request&, httplib::Response& response) { bench::serveHostileBody(response, shape); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    QTemporaryDir data;
    CloudDatabaseOptions options;
    options.url = QUrl(QStringLiteral("http://127.0.0.1:%1/catalogue.json").arg(port));
    options.dataDirectory = data.path();
    options.firstRetry = options.maxRetry = std::chrono::hours(1);  // one attempt is measured
    Heartbeat heartbeat;
    heartbeat.start();
    const auto start = Clock::now();
    std::optional<QtCloudDatabase::SyncResult> result;
    bool answered = false;
    std::optional<std::vector<Word>> words;  // kept, as the engine keeps them
    std::size_t wordCount = 0;
    {
        QtCloudDatabase database(options);
        database.setPersistenceEnabled(true);
        QObject::connect(&database, &QtCloudDatabase::fetchFinished,
                         [&](QtCloudDatabase::SyncResult r) { result = r; });
        auto reference = database.rootReference();
        reference->observeSingleEvent([&](DataSnapshot snapshot) {
            answered = true;
            words = snapshot.takeWords();
            wordCount = words ? words->size() : 0;
        });
        while (!result) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double whole = ms(Clock::now() - start);
        // The worker returns what the refused body held; the window keeps running meanwhile.
        const auto settle = Clock::now() + std::chrono::milliseconds(500);
        while (Clock::now() < settle) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        const bench::ResidentMemory memory = bench::residentMemory();
        const double block = heartbeat.longestMs();
        // What the words hold: the memory that goes once they are let go.
        words.reset();
        returnFreedMemory();
        const double held = memory.now - bench::residentMemory().now;
        std::printf("whole=%f\nblock=%f\npeak=%f\nafter=%f\nheld=%f\nwords=%zu\nrefused=%d\n", whole, block,
                    memory.peak, memory.now, held, wordCount,
                    int(*result == QtCloudDatabase::SyncResult::Failed && !answered));
    }
    server.stop();
    serving.join();
    return 0;
}

std::map<QString, double> runChild(const QStringList& arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    std::map<QString, double> values;
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "child %s failed\n", qPrintable(arguments.join(' ')));
        std::exit(1);
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0) values[QString::fromUtf8(line.left(eq))] = line.mid(eq + 1).toDouble();
    }
    return values;
}

bool makeCatalogue(const QString& path, int count) {
    return QProcess::execute(QStringLiteral(TESSARY_SYNTHETIC_TOOL), {path, QString::number(count), "1"}) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "--launch") return launchChild(args[2], args[3]);
    if (args.size() == 3 && args[1] == "--download") return downloadChild(args[2]);
    if (args.size() == 3 && args[1] == "--hostile") return hostileChild(args[2]);
    const int count = args.size() > 1 ? args[1].toInt() : 22000;
    const int rounds = std::max(1, args.size() > 2 ? args[2].toInt() : 5);

    const QString catalogue = QStringLiteral(TESSARY_BENCH_DIR "/synthetic-%1.json").arg(count);
    std::printf("catalogue: %d words (making it if needed)\n", count);
    std::fflush(stdout);
    if (!makeCatalogue(catalogue, count)) return 1;

    // An on-device copy of it, where the client keeps copies; the URL itself is not read.
    QTemporaryDir data;
    const QUrl url = QUrl::fromLocalFile(catalogue);
    {
        CloudDatabaseOptions probeOptions;
        probeOptions.url = url;
        probeOptions.dataDirectory = data.path();
        QtCloudDatabase probe(probeOptions);
        QDir().mkpath(QFileInfo(probe.onDeviceCopy().bodyPath()).path());
        if (!QFile::copy(catalogue, probe.onDeviceCopy().bodyPath())) return 1;
    }
    std::printf("copy: %.1f MB\n", QFileInfo(catalogue).size() / 1e6);

    std::vector<double> whole, block;
    for (int round = 0; round < rounds; ++round) {
        auto r = runChild({"--launch", url.toString(), data.path()});
        if (r["words"] != count) {
            std::fprintf(stderr, "the read gave %.0f words\n", r["words"]);
            return 1;
        }
        whole.push_back(r["whole"]);
        block.push_back(r["block"]);
        std::printf("launch %d (fresh process): read to words in hand %.0f ms, longest main-thread block %.1f ms\n",
                    round + 1, r["whole"], r["block"]);
        std::fflush(stdout);
    }

    // About 300 MB streamed from a loopback server into a client without a copy.
    const int downloadCount = 19000;
    const QString big = QStringLiteral(TESSARY_BENCH_DIR "/synthetic-%1.json").arg(downloadCount);
    if (!makeCatalogue(big, downloadCount)) return 1;
    auto d = runChild({"--download", big});
    std::printf("download %.0f MB: %.0f ms, longest main-thread block %.1f ms, peak RSS %.0f MB (%.2fx file)\n",
                d["file"] / 1e6, d["whole"], d["block"], d["peak"] / 1e6, d["peak"] / d["file"]);

    // Hostile bodies, each refused by the default limits in a fresh process.
    std::map<QString, std::map<QString, double>> hostile;
    double hostilePeak = 0, hostileBlock = 0;
    for (const QString shape : {"tiny", "text", "million"}) {
        auto h = runChild({"--hostile", shape});
        if (h["refused"] != 1) {
            std::fprintf(stderr, "the hostile %s body was not refused\n", qPrintable(shape));
            return 1;
        }
        std::printf(
            "hostile %s: refused after %.0f ms, peak RSS %.0f MB, %.0f MB held after, longest main-thread "
            "block %.1f ms\n",
            qPrintable(shape), h["whole"], h["peak"] / 1e6, h["after"] / 1e6, h["block"]);
        std::fflush(stdout);
        hostilePeak = std::max(hostilePeak, h["peak"]);
        hostileBlock = std::max(hostileBlock, h["block"]);
        hostile[shape] = h;
    }

    // A million tiny words, accepted: what their words hold against the catalogue's text.
    auto accepted = runChild({"--hostile", "accepted"});
    const double acceptedText = 1 + 999999.0 * bench::kTinyEntryBytes + bench::kLastEntryBytes;
    if (accepted["words"] != 1000000) {
        std::fprintf(stderr, "the million-word catalogue gave %.0f words\n", accepted["words"]);
        return 1;
    }
    std::printf(
        "a million tiny words accepted: %.0f MB of text, %.0f MB held by the words (%.2fx), peak RSS %.0f MB, "
        "longest main-thread block %.1f ms\n",
        acceptedText / 1e6, accepted["held"] / 1e6, accepted["held"] / acceptedText, accepted["peak"] / 1e6,
        accepted["block"]);
    hostileBlock = std::max(hostileBlock, accepted["block"]);

    std::printf("first launch: longest block %.1f ms; median %.1f ms; one frame %.1f ms\n", block.front(),
                median(block), kFrameMs);
    std::printf(
        "RESULT max_block_vs_frame=%.2f first_max_block_vs_frame=%.2f download_max_block_vs_frame=%.2f "
        "download_peak_rss_vs_file=%.2f hostile_peak_rss_mb=%.0f hostile_tiny_rss_mb=%.0f hostile_text_rss_mb=%.0f "
        "hostile_million_rss_mb=%.0f hostile_held_after_mb=%.0f hostile_max_block_vs_frame=%.2f "
        "million_words_held_vs_text=%.2f\n",
        median(block) / kFrameMs, block.front() / kFrameMs, d["block"] / kFrameMs, d["peak"] / d["file"],
        hostilePeak / 1e6, hostile["tiny"]["peak"] / 1e6, hostile["text"]["peak"] / 1e6,
        hostile["million"]["peak"] / 1e6,
        std::max({hostile["tiny"]["after"], hostile["text"]["after"], hostile["million"]["after"]}) / 1e6,
        hostileBlock / kFrameMs, accepted["held"] / acceptedText);
    return 0;
}
