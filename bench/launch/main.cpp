// Launches of the real app in automation mode, each a fresh process, on generated catalogues
// of 1,000, 22,000 and 100,000 words with real MP3 recordings and the same words without:
// the first launch (a fresh data folder, the catalogue streamed from a loopback HTTP server)
// and the second (the on-device copy present). For each: time from starting the process to
// the first paint of the first screen the catalogue brings (the first card, or the first-run
// sheet over it: these launches never tap "Let's start"), the longest stretch the main thread
// did not run its event loop, and resident memory once settled and at its peak.
//
// The floors, measured in the same run, each a program of its own linked to nothing it does
// not use (floor_window.cpp, download_floor.cpp):
// - a bare Qt Widgets window's first paint plus mapping the catalogue file, from process start;
// - a bare libcurl download that writes what arrives to a file in the same folder as the app's
//   data, on a thread of its own, a megabyte at a time. A first launch has to keep the whole
//   file, and on this kind of machine putting hundreds of megabytes in fresh pages of the page
//   cache costs about as much as receiving them. curl writing to /dev/null is timed beside it,
//   for the network alone.
// The window is started right after each 22,000-word second launch, the launch it is compared
// with, and the downloads right after those launches: on this kind of machine the speed of a
// start moves by a third from one minute to the next, and a pair started together sees the
// machine alike.
//
// Every launch is a fresh process, timed once: what a user pays. Up to 22,000 words there are
// three first launches, each on a fresh data folder, and six second launches, two on each
// folder; five and ten for the 22,000 words with recordings, which the floors are compared
// with. At 100,000 words, one first launch and five second launches on its folder. The median
// is what the ratios use, beside the lowest and highest; the longest block is the longest of
// any of them. The floor is the median of its ten windows, each download the median of five:
// now and then a write stalls for seconds here, once in two of three downloads.
//
//   bench_launch [--sizes 1000,22000,100000]   driver; catalogues go to $TESSARY_BENCH_DATA
//                                              (default: beside this bench in the build)
// $TESSARY_LAUNCH_APP runs another build of the app; $TESSARY_STARTER_CATALOGUE names the
// small starter catalogue (default: the catalogue shipped in resources/).
// $TESSARY_BENCH_PIPER_CATALOGUE names a catalogue built with natural voices
// (tessary-catalogue build --recordings): its launches and download are measured too, as
// piper_first_vs_curl_plus_second, piper_second_vs_floor and piper_max_block_ms.
#include <httplib.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "bench/support/FileBody.h"
#include "bench/support/ProcessClock.h"
#include "bench/support/ResidentMemory.h"

namespace {

using tessary::bench::monotonicMs;

// Every timed run starts with nothing left to write back: a first launch leaves its whole
// copy to the disk, which would otherwise still be going on under the run after it.
void settleDisk() {
    ::sync();
}

struct Launch {
    double toFirstCardMs = -1;
    double longestBlockMs = -1;  // -1: the app does not report it
    double steadyRss = 0, peakRss = 0;
};

// Writes a command, returns its answer line (blocking).
QJsonObject command(QProcess& app, const QByteArray& line, int timeoutMs = 600000) {
    app.write(line + "\n");
    QElapsedTimer waited;
    waited.start();
    while (!app.canReadLine()) {
        if (!app.waitForReadyRead(std::max(1, timeoutMs - int(waited.elapsed())))) return {};
    }
    return QJsonDocument::fromJson(app.readLine()).object();
}

QString appPath() {
    const QByteArray other = qgetenv("TESSARY_LAUNCH_APP");
    return other.isEmpty() ? QStringLiteral(TESSARY_APP) : QString::fromLocal8Bit(other);
}

Launch launchApp(const QString& catalogue, const QString& dataDir, const QString& configHome) {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", configHome);  // no service configuration: the defaults
    env.insert("XDG_DATA_HOME", dataDir);
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::SeparateChannels);
    app.setStandardErrorFile(QProcess::nullDevice());
    QStringList args{"--automation", "--data-dir", dataDir};
    if (!catalogue.isEmpty()) args << "--catalogue" << catalogue;
    settleDisk();
    const double start = monotonicMs();
    app.start(appPath(), args);
    Launch launch;
    if (!app.waitForStarted()) return launch;
    const QJsonObject loaded = command(app, "wait-for loaded 600");
    const double answered = monotonicMs();
    if (!loaded.value("ok").toBool()) {
        std::fprintf(stderr, "launch on %s did not load\n", qPrintable(catalogue));
        app.kill();
        app.waitForFinished();
        return launch;
    }
    command(app, "wait 1");  // settle: the first card is up, the worker's leftovers freed
    const QJsonObject state = command(app, "state").value("state").toObject();
    const auto [steady, peak] = tessary::bench::residentMemory(std::to_string(app.processId()));
    const QJsonObject mainThread = state.value("mainThread").toObject();
    const double loadedAt = mainThread.value("loadedAtMs").toDouble(-1);
    launch.toFirstCardMs = loadedAt > 0 ? loadedAt - start : answered - start;
    launch.longestBlockMs = mainThread.isEmpty() ? -1 : mainThread.value("longestBlockMs").toDouble();
    launch.steadyRss = steady;
    launch.peakRss = peak;
    command(app, "quit");
    app.closeWriteChannel();
    app.waitForFinished(60000);
    return launch;
}

double floorMs(const QString& file) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setStandardErrorFile(QProcess::nullDevice());
    settleDisk();
    const double start = monotonicMs();
    child.start(QStringLiteral(TESSARY_BENCH_FLOOR), {file});
    child.waitForFinished(60000);
    return child.readAllStandardOutput().trimmed().toDouble() - start;
}

double curlToNullMs(const QString& url) {
    settleDisk();
    const double start = monotonicMs();
    const int status = QProcess::execute("curl", {"-s", "-o", "/dev/null", url});
    return status == 0 ? monotonicMs() - start : -1;
}

// The bare download, from process start to the file written (not synced: neither is the
// app's when its words are handed over).
double downloadMs(const QString& url, const QString& file) {
    QProcess child;
    child.setStandardErrorFile(QProcess::nullDevice());
    settleDisk();
    const double start = monotonicMs();
    child.start(QStringLiteral(TESSARY_BENCH_DOWNLOAD), {url, file});
    child.waitForFinished(600000);
    QFile::remove(file);
    const double end = child.readAllStandardOutput().trimmed().toDouble();
    return child.exitCode() == 0 && end > 0 ? end - start : -1;
}

// Serves the bench folder over HTTP with a validator, as a catalogue server would. The
// catalogue being measured is held in memory, as a server's cache or a CDN holds it: the disk
// and the page cache (which this machine trims on its own) stay out of the downloads timed,
// the app's and curl's alike.
class Server {
public:
    explicit Server(const std::string& root) {
        server_.Get(R"(/(.+\.json))", [this, root](const httplib::Request& request, httplib::Response& response) {
            const std::string path = root + "/" + request.matches[1].str();
            struct stat info {};
            if (::stat(path.c_str(), &info) != 0) {
                response.status = 404;
                return;
            }
            const std::string etag = "\"" + std::to_string(info.st_size) + "-" + std::to_string(info.st_mtime) + "\"";
            response.set_header("ETag", etag);
            if (request.get_header_value("If-None-Match") == etag) {
                response.status = 304;
                return;
            }
            if (auto body = held(request.matches[1].str(), std::size_t(info.st_size)))
                tessary::bench::serveBody(response, std::move(body));
            else
                tessary::bench::serveFileBody(response, path, static_cast<std::size_t>(info.st_size));
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        server_.stop();
        thread_.join();
    }
    QString url(const QString& name) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(name); }

    // Reads a file into memory, before any launch is timed, in place of the one held before.
    // A file over a gigabyte is streamed from the disk instead: held, it would take memory the
    // app's own copy of it needs in the page cache, and the app's writes would be held back.
    bool hold(const QString& file) {
        release();
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) return false;
        if (in.size() > (qint64(1) << 30)) return true;
        auto body = std::make_shared<std::string>();
        body->resize(std::size_t(in.size()));
        if (in.read(body->data(), in.size()) != in.size()) return false;
        std::lock_guard lock(mutex_);
        heldName_ = QFileInfo(file).fileName().toStdString();
        held_ = std::move(body);
        return true;
    }

    void release() {
        std::lock_guard lock(mutex_);
        heldName_.clear();
        held_.reset();
    }

private:
    // The body held for a file of the served folder, if it is the one held and still its size.
    std::shared_ptr<const std::string> held(const std::string& name, std::size_t size) {
        std::lock_guard lock(mutex_);
        return name == heldName_ && held_ && held_->size() == size ? held_ : nullptr;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::string heldName_;  // within the served folder
    std::shared_ptr<const std::string> held_;
};

double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Launches of one kind: the median launch for the ratios, the spread beside it.
struct Launches {
    std::vector<Launch> runs;

    Launch typical() const {
        std::vector<double> times, steady, peak;
        Launch result;
        for (const Launch& run : runs) {
            times.push_back(run.toFirstCardMs);
            steady.push_back(run.steadyRss);
            peak.push_back(run.peakRss);
            result.longestBlockMs = std::max(result.longestBlockMs, run.longestBlockMs);  // the worst seen
        }
        result.toFirstCardMs = median(times);
        result.steadyRss = median(steady);
        result.peakRss = median(peak);
        return result;
    }
    // "min–max" of the times to the first card when there was more than one launch.
    std::string spread() const {
        if (runs.size() < 2) return {};
        auto [low, high] = std::minmax_element(runs.begin(), runs.end(), [](const Launch& a, const Launch& b) {
            return a.toFirstCardMs < b.toFirstCardMs;
        });
        char text[48];
        std::snprintf(text, sizeof text, " (%.0f-%.0f)", low->toFirstCardMs, high->toFirstCardMs);
        return text;
    }
};

struct Row {
    Launches firstRuns, secondRuns;
    Launch first, second;  // the typical ones
    double fileBytes = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication core(argc, argv);
    std::vector<int> sizes{1000, 22000, 100000};
    const QStringList args = core.arguments();
    if (args.size() == 3 && args[1] == "--sizes") {
        sizes.clear();
        for (const QString& s : args[2].split(',')) sizes.push_back(s.toInt());
    }
    const QByteArray dataEnv = qgetenv("TESSARY_BENCH_DATA");
    const QString data = dataEnv.isEmpty() ? QStringLiteral(TESSARY_BENCH_DIR) : QString::fromLocal8Bit(dataEnv);
    QDir().mkpath(data);
    std::printf("app: %s\ncatalogues in %s\n", qPrintable(appPath()), qPrintable(data));

    std::map<std::pair<int, bool>, Row> rows;
    double floor = -1, curl = -1, curlToNull = -1;
    Server server(data.toStdString());
    // The service configuration of every launch: the defaults, but room for the 3 GB catalogue
    // (downloads are capped at 1 GiB unless configured).
    QTemporaryDir config;
    {
        QDir().mkpath(config.filePath("tessary"));
        QFile services(config.filePath("tessary/services.json"));
        if (!services.open(QIODevice::WriteOnly)) return 1;
        services.write(R"({"catalogue_max_bytes": 8000000000})");
    }
    for (int words : sizes) {
        for (bool recordings : {true, false}) {
            const QString name = QStringLiteral("%1-%2.json").arg(recordings ? "rec" : "norec").arg(words);
            const QString file = QDir(data).filePath(name);
            // A catalogue with recordings takes about 30 KB a word, plus a copy in the data folder.
            const double need = recordings ? words * 30e3 * 2.2 : words * 1e3 * 2.2;
            if (!QFileInfo::exists(file) && QStorageInfo(data).bytesAvailable() < need) {
                std::printf("%s: skipped, not enough disk space\n", qPrintable(name));
                continue;
            }
            QStringList generate{file, QString::number(words)};
            if (!recordings) generate << "--no-recordings";
            if (QProcess::execute(QStringLiteral(TESSARY_GENERATOR), generate) != 0) return 1;
            Row row;
            row.fileBytes = double(QFileInfo(file).size());
            // Three first launches up to 22,000 words, each followed by two second launches: a
            // second launch takes tens of milliseconds, and a median of three of them moved by a
            // third between runs. Five for the launches compared with the floors. At 100,000 a
            // first launch writes 3 GB, so there is one, followed by five second launches: one
            // alone, which the ratio to 22,000 words rests on, was once three times the others.
            const bool compared = words == 22000 && recordings;  // with the floors
            const int repeats = words > 22000 ? 1 : compared ? 5 : 3;
            const int secondsPerFirst = words > 22000 ? 5 : 2;
            std::vector<double> floors;
            if (compared) floorMs(file);  // the first start of any Qt process pays for loading its libraries
            for (int i = 0; i < repeats; ++i) {
                if (!server.hold(file)) return 1;
                QTemporaryDir appData(QDir(data).filePath("launch-XXXXXX"));
                row.firstRuns.runs.push_back(launchApp(server.url(name), appData.path(), config.path()));
                server.release();  // the second launch is answered "not modified"
                for (int j = 0; j < secondsPerFirst; ++j) {
                    row.secondRuns.runs.push_back(launchApp(server.url(name), appData.path(), config.path()));
                    if (compared) floors.push_back(floorMs(file));
                }
            }
            row.first = row.firstRuns.typical();
            row.second = row.secondRuns.typical();
            rows[{words, recordings}] = row;
            std::printf(
                "%7d words %-5s %7.0f MB | to first card: first %6.0f ms%s, second %6.0f ms%s | longest block: "
                "first %6.1f ms, second %6.1f ms | RSS second steady %5.0f MB, peak %5.0f MB; first peak %5.0f MB\n",
                words, recordings ? "rec" : "norec", row.fileBytes / 1e6, row.first.toFirstCardMs,
                row.firstRuns.spread().c_str(), row.second.toFirstCardMs, row.secondRuns.spread().c_str(),
                row.first.longestBlockMs, row.second.longestBlockMs, row.second.steadyRss / 1e6,
                row.second.peakRss / 1e6, row.first.peakRss / 1e6);
            std::fflush(stdout);
            if (compared) {
                // The downloads, right after the launches they are compared with.
                std::vector<double> curls, curlsToNull;
                server.hold(file);  // served as the launches were
                const QString written = QDir(data).filePath(QStringLiteral("download-floor.json"));
                for (int i = 0; i < repeats; ++i) {
                    curls.push_back(downloadMs(server.url(name), written));
                    curlsToNull.push_back(curlToNullMs(server.url(name)));
                }
                server.release();
                floor = median(floors);
                // A download that failed leaves its ratio out (-1) rather than passing unseen.
                auto failed = [](const std::vector<double>& v) {
                    return std::any_of(v.begin(), v.end(), [](double ms) { return ms < 0; });
                };
                curl = failed(curls) ? -1 : median(curls);
                curlToNull = failed(curlsToNull) ? -1 : median(curlsToNull);
                auto range = [](const std::vector<double>& v) {
                    char text[48];
                    std::snprintf(text, sizeof text, "%.0f-%.0f", *std::min_element(v.begin(), v.end()),
                                  *std::max_element(v.begin(), v.end()));
                    return std::string(text);
                };
                std::printf(
                    "floor (bare window painted, file mapped): %.0f ms (%s); the 22,000-word file downloaded by "
                    "libcurl to a file: %.0f ms (%s), by curl to /dev/null: %.0f ms (%s)\n",
                    floor, range(floors).c_str(), curl, range(curls).c_str(), curlToNull, range(curlsToNull).c_str());
            }
        }
    }

    // A catalogue built with natural voices (tessary-catalogue build --recordings), when one is
    // given: its first and second launches, and its download, measured as the sizes above.
    double piperFirst = -1, piperSecond = -1, piperCurl = -1, piperBlock = -1;
    if (const QString piper = QString::fromLocal8Bit(qgetenv("TESSARY_BENCH_PIPER_CATALOGUE")); !piper.isEmpty()) {
        const QString name = QStringLiteral("piper.json");
        const QString file = QDir(data).filePath(name);
        QFile::remove(file);
        if (!QFile::link(QFileInfo(piper).absoluteFilePath(), file)) return 1;
        Row row;
        row.fileBytes = double(QFileInfo(piper).size());
        for (int i = 0; i < 3; ++i) {
            if (!server.hold(file)) return 1;
            QTemporaryDir appData(QDir(data).filePath("launch-XXXXXX"));
            row.firstRuns.runs.push_back(launchApp(server.url(name), appData.path(), config.path()));
            server.release();
            for (int j = 0; j < 2; ++j)
                row.secondRuns.runs.push_back(launchApp(server.url(name), appData.path(), config.path()));
        }
        std::vector<double> curls;
        server.hold(file);
        for (int i = 0; i < 3; ++i)
            curls.push_back(downloadMs(server.url(name), QDir(data).filePath("download-floor.json")));
        server.release();
        row.first = row.firstRuns.typical();
        row.second = row.secondRuns.typical();
        piperFirst = row.first.toFirstCardMs;
        piperSecond = row.second.toFirstCardMs;
        piperCurl = std::any_of(curls.begin(), curls.end(), [](double ms) { return ms < 0; }) ? -1 : median(curls);
        piperBlock = std::max(row.first.longestBlockMs, row.second.longestBlockMs);
        std::printf(
            "  natural voices %5.0f MB | to first card: first %6.0f ms%s, second %6.0f ms%s | download %.0f ms | "
            "longest block %.1f ms | RSS second steady %5.0f MB\n",
            row.fileBytes / 1e6, piperFirst, row.firstRuns.spread().c_str(), piperSecond,
            row.secondRuns.spread().c_str(), piperCurl, piperBlock, row.second.steadyRss / 1e6);
        QFile::remove(file);
    }

    auto has = [&](int w, bool r) { return rows.count({w, r}) > 0; };
    auto at = [&](int w, bool r) -> const Row& { return rows.at({w, r}); };
    auto blockOf = [&](int w) {
        if (!has(w, true)) return -1.0;
        return std::max(at(w, true).first.longestBlockMs, at(w, true).second.longestBlockMs);
    };
    // The shipped catalogue against the small starter catalogue, both second launches.
    QString starter = QString::fromLocal8Bit(qgetenv("TESSARY_STARTER_CATALOGUE"));
    if (starter.isEmpty()) starter = QStringLiteral(TESSARY_SOURCE_DIR "/tests/fixtures/starter-catalogue.json");
    if (!QFileInfo::exists(starter)) starter = QStringLiteral(TESSARY_SOURCE_DIR "/resources/catalogue/catalogue.json");
    QTemporaryDir fullData, starterData;
    launchApp({}, fullData.path(), config.path());
    const Launch full = launchApp({}, fullData.path(), config.path());
    launchApp(starter, starterData.path(), config.path());
    const Launch small = launchApp(starter, starterData.path(), config.path());
    std::printf("shipped catalogue %.0f ms, starter catalogue %.0f ms to the first card\n", full.toFirstCardMs,
                small.toFirstCardMs);

    auto ratio = [](double a, double b) { return (a < 0 || b <= 0) ? -1.0 : a / b; };
    const bool r22 = has(22000, true) && has(22000, false);
    std::printf(
        "RESULT second_rec_vs_norec_22k=%.2f second_22k_vs_floor=%.2f first_vs_curl_plus_second_22k=%.2f "
        "max_block_ms_22k=%.2f max_block_ms_100k=%.2f steady_rss_rec_vs_norec_22k=%.2f peak_rss_first_vs_file_22k=%.2f "
        "launch_100k_vs_22k=%.2f full_vs_starter=%.2f first_vs_curl_to_null_plus_second_22k=%.2f "
        "piper_first_vs_curl_plus_second=%.2f piper_second_vs_floor=%.2f piper_max_block_ms=%.2f\n",
        r22 ? ratio(at(22000, true).second.toFirstCardMs, at(22000, false).second.toFirstCardMs) : -1.0,
        has(22000, true) ? ratio(at(22000, true).second.toFirstCardMs, floor) : -1.0,
        has(22000, true) && curl > 0
            ? ratio(at(22000, true).first.toFirstCardMs, curl + at(22000, true).second.toFirstCardMs)
            : -1.0,
        blockOf(22000), blockOf(100000),
        r22 ? ratio(at(22000, true).second.steadyRss, at(22000, false).second.steadyRss) : -1.0,
        has(22000, true) ? ratio(at(22000, true).first.peakRss, at(22000, true).fileBytes) : -1.0,
        has(100000, true) && has(22000, true)
            ? ratio(at(100000, true).second.toFirstCardMs, at(22000, true).second.toFirstCardMs)
            : -1.0,
        ratio(full.toFirstCardMs, small.toFirstCardMs),
        has(22000, true) && curlToNull > 0
            ? ratio(at(22000, true).first.toFirstCardMs, curlToNull + at(22000, true).second.toFirstCardMs)
            : -1.0,
        piperCurl > 0 ? ratio(piperFirst, piperCurl + piperSecond) : -1.0, ratio(piperSecond, floor), piperBlock);
    return 0;
}
