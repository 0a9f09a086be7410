/*
 * Builds a catalogue holding a single enormous word and measures how long the app's main thread
 * stalls on it. The catalogue is written first, then the app runs twice through runAutomation on
 * one data folder: the first run plays and saves the word, the second opens the remember screen.
 * That order matters, since the second run shows what the first one saved. The figures of both
 * gather in one map, printed and returned.
 */
#include "bench/remember_list/HugeWord.h"

#include "bench/support/AutomationRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace tessary::bench {

namespace {

constexpr qsizetype kMeaningBytes = 50'000'000;
constexpr qsizetype kRecordingBase64 = 100'000'000;

// A catalogue of one word: the meaning and both recordings (an MP3 repeated) as long as above.
void writeCatalogue(const QString& path) {
    QFile mp3(QStringLiteral(TESSARY_WELCOME_DIR "/hello-us.mp3"));
    mp3.open(QIODevice::ReadOnly);
    const QByteArray one = mp3.readAll();
    // 75,000,000 bytes encode to exactly 100,000,000 base64 characters; the extra copy makes up
    // for the division rounding down. The cut falls on a multiple of 4, so no base64 group is
    // split.
    const QByteArray recording =
        one.repeated(kRecordingBase64 * 3 / 4 / one.size() + 1).toBase64().left(kRecordingBase64 / 4 * 4);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    // The j delimiter is needed because the "(n)" in the text would end a plain raw string.
    out.write(R"j([{"id": "huge", "word": "huge", "type": "(n)", "english_mean": ")j");
    out.write(QByteArray("Ab").repeated(kMeaningBytes / 2));
    out.write(R"(", "uk_voice_b64": ")");
    out.write(recording);
    out.write(R"(", "us_voice_b64": ")");
    out.write(recording);
    out.write(R"("}])");
}

}  // namespace

std::map<std::string, double> measureHugeWord(const std::filesystem::path& dir, const QString& tessary) {
    const QString base = QString::fromStdString(dir.string());
    const QString catalogue = base + "/huge-catalogue.json";
    const QString dataDir = base + "/huge-data";
    writeCatalogue(catalogue);
    // Cleared before the first run only, so that the second still finds the saved word.
    QDir(dataDir).removeRecursively();
    QDir().mkpath(dataDir);
    {
        QFile prefs(dataDir + "/preferences.json");
        prefs.open(QIODevice::WriteOnly);
        prefs.write(R"({"onboard_completed": true, "instruction_completed": true, "PRON_VOICE": "US"})");
    }
    std::map<std::string, double> figures;

    // Each `state` ends the stretch it reports and starts the next one.
    const auto player = runAutomation(tessary, dataDir, catalogue,
                                      {"wait-for loaded 300", "swipe next", "wait 3", "state", "tap speakButton",
                                       "wait 3", "state", "tap saveButton", "wait 8", "state"});
    // The first report only closes off loading and the swipe; the figures come from the other two.
    // With any other count their keys stay out of the map.
    if (player.size() == 3) {
        figures["huge_recording_play_block_ms"] = longestBlockMs(player[1]);
        figures["huge_save_block_ms"] = longestBlockMs(player[2]);
        figures["huge_played"] = player[1]["audio"].toArray().isEmpty() ? 0 : 1;
        figures["huge_saved"] = player[2]["statusAlert"].toObject()["title"].toString() == "Added" ? 1 : 0;
    }
    // A later launch: the remember screen opened on the saved word.
    const auto remember = runAutomation(tessary, dataDir, catalogue,
                                        {"wait-for loaded 300", "wait 1", "state", "tap menuButton", "wait 0.5",
                                         "tap rememberButton", "wait 3", "state"});
    if (remember.size() == 2) {
        figures["huge_meaning_block_ms"] = longestBlockMs(remember[1]);
        const auto rows = remember[1]["remember"].toObject()["rows"].toArray();
        // -1 means no row at all, while a row with an empty meaning gives 0.
        figures["huge_row_chars"] = rows.isEmpty() ? -1 : rows[0].toObject()["meaning"].toString().size();
    }
    for (const auto& [key, value] : figures) std::printf("  %s=%.2f\n", key.c_str(), value);
    std::fflush(stdout);
    return figures;
}

}  // namespace tessary::bench
