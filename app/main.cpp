#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QTextStream>

#include <cstdio>
#include <memory>

#include "app/AppFolders.h"
#include "app/AppOptions.h"
#include "app/Automation.h"
#include "platform/ui/CoachMarks.h"
#include "Controllers/Review/ReviewReminder.h"
#include "app/DesktopServices.h"
#include "app/ProcessMemory.h"
#include "app/SingleInstance.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AppFonts.h"
#include "platform/ui/FontReadahead.h"
#include "platform/ui/Translations.h"
#include "platform/desktop/SessionBus.h"
#include "Controllers/Play/PlayViewController.h"
#include "app/TessaryApp.h"

using namespace tessary;

namespace {

void nameTheApp() {
    QCoreApplication::setApplicationName("tessary");
    QCoreApplication::setApplicationVersion(TESSARY_VERSION);
}

}  // namespace

int main(int argc, char** argv) {
    keepFreedMemoryForReuse();
    // Starts reading the fonts from the disk, and fontconfig's configuration, while the options
    // are read and the window is built: the window's first text waits for the configuration.
    const FontReadahead fontReadahead(appFontFamilies());
    // The options and the folders are settled before the GUI starts, without a display: --help
    // and --version answer on a server, and a refused folder is said plainly in the terminal.
    ParsedOptions parsed;
    QStringList problems;
    {
        QCoreApplication probe(argc, argv);
        nameTheApp();
        parsed = parseAppOptions(QCoreApplication::arguments());
        if (parsed.options) problems = folderProblems(appFolders(*parsed.options));
    }
    if (!parsed.options) {
        std::fputs(parsed.message.toUtf8().constData(), parsed.exitStatus == 0 ? stdout : stderr);
        return parsed.exitStatus;
    }
    if (!problems.isEmpty()) {
        for (const QString& problem : problems)
            std::fprintf(stderr, "tessary: refusing to start: %s\n", problem.toUtf8().constData());
        return 3;
    }

    QApplication app(argc, argv);
    nameTheApp();
    QApplication::setApplicationDisplayName("Tessary");
    // The texts in the learner's language, where the app has a translation for it.
    installTranslations(app, QLocale::system());

    applyDesktopIdentity();
    // One window per data folder: a second start brings the first to the front and ends.
    // Automation runs stay out of it, so that scripts and tests never meet a user's window.
    SingleInstance instance(TessaryApp::dataDirectoryFor(*parsed.options));
    const bool single = !parsed.options->automation;
    if (single && !instance.hasSocket())
        std::fputs("tessary: no folder of this user's alone for the single-instance socket; starting anyway\n", stderr);
    if (single) {
        switch (instance.activateRunning()) {
            case SingleInstance::Answer::Activated:
                std::fputs("tessary: already running on this data folder; brought it to the front\n", stderr);
                return 0;
            case SingleInstance::Answer::OtherUser:
                std::fputs("tessary: the single-instance socket is held by another user; ignoring it\n", stderr);
                break;
            case SingleInstance::Answer::Nobody:
                break;
        }
    }

    // The screens' first text would otherwise make fontconfig read its configuration a second
    // time on this thread, while the read-ahead thread is at it.
    TessaryApp tessary(*parsed.options, [&] { fontReadahead.waitUntilConfigured(); });
    if (single) instance.listen([window = tessary.window()] { bringToFront(window); });
    tessary.window()->show();
    // The session bus and the messages feed once the first screen is up, the bus connected on
    // a thread of its own: connecting can take a while.
    std::unique_ptr<DesktopServices> desktop;
    std::unique_ptr<SessionBusConnection> busConnection;  // goes first, so never calls into a gone `desktop`
    tessary.runAfterFirstScreen([&] {
        busConnection = std::make_unique<SessionBusConnection>(tessary.window(), [&](QDBusConnection bus) {
            desktop = std::make_unique<DesktopServices>(tessary.window(), tessary.configuration(),
                                                        tessary.dataDirectory(), bus);
            if (auto* reminder = tessary.reviewReminder())
                reminder->setNotify([&desktop](const QString& title, const QString& body) {
                    return desktop && desktop->notifier().show(title, body, QJsonObject{{"kind", "review"}});
                });
        });
    });

    std::unique_ptr<Automation> automation;
    if (parsed.options->automation) {
        Automation::Host host;
        host.window = tessary.window();
        host.state = [&] { return tessary.state(); };
        host.loaded = [&] { return tessary.loaded(); };
        host.find = [&](const QString& name) { return tessary.findControl(name); };
        host.tapCoachMark = [&] {
            auto* mark = Overlay::shown<CoachMark>(tessary.window());
            if (!mark) return false;
            mark->clickOutsideTarget();
            return true;
        };
        host.choose = [&](const QString& title) {
            auto* alert = Overlay::shown<AlertController>(tessary.window());
            return alert && alert->choose(title);
        };
        host.deleteRow = [&](int row) { return tessary.deleteRememberRow(row); };
        host.quit = [] { QApplication::quit(); };
        automation = std::make_unique<Automation>(host, STDIN_FILENO, [](const QByteArray& line) {
            std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
            std::fflush(stdout);
        });
    }
    return QApplication::exec();
}
