#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CatalogueParser.h"
#include "platform/cloud/QtCloudDatabase.h"

namespace tessary::testing {

inline constexpr int kWaitMs = 5000;  // bound for anything that should happen soon

inline const std::string kTwoWords = R"([{"id":"a","word":"alpha"},{"id":"b","word":"beta"}])";
inline const std::string kThreeWords =
    R"([{"id":"a","word":"alpha"},{"id":"b","word":"beta"},{"id":"c","word":"gamma"}])";

// Options with timings short enough for tests.
inline CloudDatabaseOptions fastOptions(const QUrl& url, const QString& dataDirectory) {
    CloudDatabaseOptions options;
    options.url = url;
    options.dataDirectory = dataDirectory;
    options.syncInterval = std::chrono::hours(1);
    options.firstRetry = std::chrono::milliseconds(20);
    options.maxRetry = std::chrono::milliseconds(80);
    options.transferTimeout = std::chrono::seconds(3);
    return options;
}

// Everything a single read's callback saw.
struct ReadLog {
    int answers = 0;
    bool answeredInsideCall = false;
    bool answeredOffMainThread = false;
    std::optional<std::vector<Word>> words;  // as the engine would convert them
    bool hadValue = false;
};

// Starts a single read on the root, the way the engine does.
inline std::shared_ptr<ReadLog> startRead(DatabaseReference& reference) {
    auto log = std::make_shared<ReadLog>();
    auto inCall = std::make_shared<bool>(true);
    reference.observeSingleEvent([log, inCall](const DataSnapshot& snapshot) {
        ++log->answers;
        log->answeredInsideCall |= *inCall;
        log->answeredOffMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        log->hadValue = snapshot.hasValue();
        log->words = snapshot.words();
    });
    *inCall = false;
    return log;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace tessary::testing
