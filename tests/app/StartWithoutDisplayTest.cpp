/*
 * Starts the built app as a separate process in an environment without a display and checks its
 * exit status and its output. Command-line questions must be answered there, and a data or config
 * folder that other users could change must stop the start with a reason on standard error. Every
 * run gets a temporary home folder, so the user's own settings play no part.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>

namespace tessary {
namespace {

// A status of -1 means that the run gave no exit code: it did not finish in time or it ended by a
// crash.
struct Finished {
    int status = -1;
    QString out;
    QString err;
};

// Runs the app with no display at all: no X, no Wayland, no platform chosen.
Finished runWithoutDisplay(const QStringList& arguments, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        env.remove(name);
    // With the XDG variables removed above, default folders are looked up below this home.
    env.insert("HOME", home);
    QProcess app;
    app.setProcessEnvironment(env);
    app.start(TESSARY_BINARY, arguments);
    Finished run;
    if (!app.waitForFinished(30000)) {
        // After 30 seconds the process is killed and waited for, so none is left running; the
        // caller then gets status -1 and empty output.
        app.kill();
        app.waitForFinished();
        return run;
    }
    // exitCode() has a meaning only after a normal exit.
    run.status = app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
    run.out = QString::fromUtf8(app.readAllStandardOutput());
    run.err = QString::fromUtf8(app.readAllStandardError());
    return run;
}

TEST(StartWithoutDisplay, HelpAndVersionAnswerInATerminal) {
    QTemporaryDir home;
    const Finished help = runWithoutDisplay({"--help"}, home.path());
    EXPECT_EQ(help.status, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.contains("--data-dir")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--catalogue"));
    const Finished version = runWithoutDisplay({"--version"}, home.path());
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    EXPECT_TRUE(version.out.startsWith("tessary ")) << version.out.toStdString();
    const Finished wrong = runWithoutDisplay({"--no-such-option"}, home.path());
    // A wrong option gives 2, apart from the 3 of a refused folder below.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.err.contains("no-such-option"));
    EXPECT_TRUE(QDir(home.path()).isEmpty()) << "answering options touches no folder";
}

TEST(StartWithoutDisplay, FoldersOthersCanWriteOrOwnAreRefused) {
    struct Case {
        const char* what;
        std::function<bool(const QString& home, QStringList& args)> arrange;  // false: not possible here
        const char* mentions;
    };
    const Case cases[] = {
        {"data folder writable by everyone",
         [](const QString& home, QStringList& args) {
             const QString data = home + "/shared";
             QDir().mkpath(data);
             args << "--data-dir" << data;
             // The mode is set with chmod after the folder is made, because the process's umask
             // limits the mode at creation.
             return ::chmod(data.toLocal8Bit().constData(), 0777) == 0;
         },
         "other users"},
        {"data folder of another user",
         [](const QString& home, QStringList& args) {
             const QString data = home + "/theirs";
             QDir().mkpath(data);
             args << "--data-dir" << data;
             // Giving a folder to another user takes root. For other users this returns false and
             // the case is skipped, not failed.
             return ::geteuid() == 0 && ::chown(data.toLocal8Bit().constData(), 65534, 65534) == 0;
         },
         "another user"},
        {"data folder writable by a group another user is in",
         [](const QString& home, QStringList& args) {
             const QString data = home + "/team";
             QDir().mkpath(data);
             args << "--data-dir" << data;
             // 65534 is nobody's primary group.
             return ::geteuid() == 0 && ::chown(data.toLocal8Bit().constData(), 0, 65534) == 0 &&
                    ::chmod(data.toLocal8Bit().constData(), 0770) == 0;
         },
         "members of its group"},
        {"data folder below one everyone may write to",
         [](const QString& home, QStringList& args) {
             // The mode of the data folder itself is left alone; only its parent is opened to
             // everyone.
             const QString open = home + "/open";
             QDir().mkpath(open + "/data");
             args << "--data-dir" << open + "/data";
             return ::chmod(open.toLocal8Bit().constData(), 0777) == 0;
         },
         "a folder above"},
        {"default config folder writable by everyone",
         [](const QString& home, QStringList&) {
             // Adds no argument: the app must find this folder by itself as its default below the
             // home.
             const QString config = home + "/.config/tessary";
             QDir().mkpath(config);
             return ::chmod(config.toLocal8Bit().constData(), 0777) == 0;
         },
         "other users"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new home for each case, so the modes and owners set by one cannot affect the next.
        QTemporaryDir home;
        QStringList args;
        if (!c.arrange(home.path(), args)) {
            std::cout << "skipped (needs root): " << c.what << "\n";
            continue;
        }
        const Finished run = runWithoutDisplay(args, home.path());
        EXPECT_EQ(run.status, 3) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("refusing to start")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.mentions)) << run.err.toStdString();
    }
}

}  // namespace
}  // namespace tessary
