#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace tessary::bench {

// Runs the app in automation mode, offscreen, on `commands` (then quit); the answers of its
// `state` commands, in order. A command that fails is printed to standard error.
inline std::vector<QJsonObject> runAutomation(const QString& tessary, const QString& dataDir, const QString& catalogue,
                                              const QStringList& commands) {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(tessary, {"--automation", "--data-dir", dataDir, "--catalogue", catalogue});
    app.waitForStarted(10000);
    app.write((commands.join('\n') + "\nquit\n").toUtf8());
    app.closeWriteChannel();
    app.waitForFinished(600000);
    std::vector<QJsonObject> states;
    for (const QByteArray& line : app.readAllStandardOutput().split('\n')) {
        const QJsonObject answer = QJsonDocument::fromJson(line).object();
        if (answer.contains("state")) states.push_back(answer["state"].toObject());
        if (answer.contains("error")) std::fprintf(stderr, "%s\n", line.constData());
    }
    return states;
}

// The longest main-thread block a state reports, in ms; -1 when it has none.
inline double longestBlockMs(const QJsonObject& state) {
    return state["mainThread"].toObject()["longestBlockMs"].toDouble(-1);
}

}  // namespace tessary::bench
