// The remember screen's own words in the real app, each stretch in a fresh process on the
// shipped catalogue (22,000 words), as a user first meets it. Each figure is the longest
// main-thread block (the automation's longestBlockMs) over a stretch, beside one frame:
//
//   find      typing "abandon" key by key into the search, the index made on the first key,
//             until the answers are shown
//   import    a list of 10,000 catalogue words and 100 words of the learner's own, from the
//             file dialog's answer to the summary (read and matched on the worker, stored in
//             one transaction)
//   export    the 10,100 saved words to CSV, from the file dialog's answer to the alert
//
// The floor, measured in the same runs: the longest block of the same screen left idle for as
// long, with an empty list and with the 10,100 words.
//
// Usage: bench_own_words [work-dir]
// Last line: RESULT find_vs_frame_22k=... import_vs_frame_10k=... export_vs_frame_10k=...
//            (then the blocks in ms, the idle floor, and what each stretch came to)

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/support/AutomationRun.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

std::vector<QJsonObject> run(const QString& dataDir, const QStringList& commands) {
    return tessary::bench::runAutomation(TESSARY_APP, dataDir, TESSARY_CATALOGUE, commands);
}
using tessary::bench::longestBlockMs;
QJsonObject ownWords(const QJsonObject& state) {
    return state["remember"].toObject()["ownWords"].toObject();
}

// The first `count` spellings of the catalogue, a line each, then words it lacks with a meaning.
void writeList(const QString& path, int count, int own) {
    QFile in(TESSARY_CATALOGUE);
    in.open(QIODevice::ReadOnly);
    const QJsonArray words = QJsonDocument::fromJson(in.readAll()).array();
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write("word,meaning\n");
    for (int i = 0; i < count && i < words.size(); ++i)
        out.write(words[i].toObject()["word"].toString().toUtf8() + ",\n");
    for (int i = 0; i < own; ++i)
        out.write("ownword" + QByteArray::number(i) + ",\"a word of my own, number " + QByteArray::number(i) + "\"\n");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString work = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString dataDir = work + "/data";
    QDir(dataDir).removeRecursively();
    QDir().mkpath(dataDir);
    {
        QFile prefs(dataDir + "/preferences.json");
        prefs.open(QIODevice::WriteOnly);
        prefs.write(R"({"onboard_completed": true, "instruction_completed": true})");
    }
    const QString list = work + "/list.csv";
    writeList(list, 10000, 100);
    const QString exported = work + "/exported.csv";
    QFile::remove(exported);

    std::map<std::string, double> figures;
    const QStringList open = {"wait-for loaded 120", "key Ctrl+2", "wait 1"};
    // Each `state` ends the stretch it reports and starts the next one.
    QStringList typing = open + QStringList{"tap findButton", "wait 0.5", "state"};
    for (const char c : std::string("abandon")) typing << QString("type %1").arg(c) << "wait 0.05";
    typing << "wait 1"
           << "state"
           << "wait 1.35"
           << "state";
    const auto find = run(dataDir, typing);
    if (find.size() == 3) {
        figures["find_block_ms"] = longestBlockMs(find[1]);
        figures["idle_floor_ms"] = longestBlockMs(find[2]);
        const auto shown = ownWords(find[1])["find"].toObject();
        figures["find_total"] = shown["total"].toDouble();
        figures["find_first_is_abandon"] =
            shown["results"].toArray()[0].toObject()["name"].toString().startsWith("abandon") ? 1 : 0;
    }
    const auto import =
        run(dataDir, open + QStringList{"tap importButton", "file " + list, "state", "wait 3", "state"});
    if (import.size() == 2) {
        figures["import_block_ms"] = longestBlockMs(import[1]);
        const auto summary = ownWords(import[1])["import"].toObject();
        figures["import_added"] = summary["added"].toDouble();
        figures["import_own"] = summary["own"].toDouble();
    }
    const auto exportRun = run(dataDir, open + QStringList{"wait 2", "tap exportButton", "file " + exported, "state",
                                                           "wait 3", "state", "wait 3", "state"});
    if (exportRun.size() == 3) {
        figures["idle_floor_10k_ms"] = longestBlockMs(exportRun[2]);
        figures["export_block_ms"] = longestBlockMs(exportRun[1]);
        figures["export_rows"] = ownWords(exportRun[1])["export"].toObject()["rows"].toDouble();
    }
    for (const auto& [key, value] : figures) std::printf("  %s=%.2f\n", key.c_str(), value);
    auto ratio = [&](const char* key) { return figures.contains(key) ? figures[key] / kFrameMs : -1.0; };
    std::printf(
        "RESULT find_vs_frame_22k=%.2f import_vs_frame_10k=%.2f export_vs_frame_10k=%.2f find_block_ms=%.1f "
        "import_block_ms=%.1f export_block_ms=%.1f idle_floor_ms=%.1f idle_floor_10k_ms=%.1f frame_ms=%.1f\n",
        ratio("find_block_ms"), ratio("import_block_ms"), ratio("export_block_ms"), figures["find_block_ms"],
        figures["import_block_ms"], figures["export_block_ms"], figures["idle_floor_ms"], figures["idle_floor_10k_ms"],
        kFrameMs);
    return 0;
}
