#include "app/Startup.h"

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>

#include <cstdio>

#include "app/AppFolders.h"
#include "app/Automation.h"
#include "app/DesktopServices.h"
#include "app/ProcessMemory.h"
#include "app/SingleInstance.h"
#include "app/TessaryApp.h"
#include "Controllers/Review/ReviewReminder.h"
#include "platform/desktop/SessionBus.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AppFonts.h"
#include "platform/ui/CoachMarks.h"
#include "platform/ui/FontReadahead.h"
#include "platform/ui/Translations.h"

namespace tessary {

namespace {

void nameTheApp() {
    QCoreApplication::setApplicationName("tessary");
    QCoreApplication::setApplicationVersion(TESSARY_VERSION);
}

}  // namespace

Startup::Startup(int& argc, char** argv) : argc_(argc), argv_(argv) {}

Startup::~Startup() = default;

int Startup::run() {
    // Before anything allocates: a download's buffers are then reused rather than mapped afresh.
    keepFreedMemoryForReuse();
    // Fontconfig's configuration and the app's font files are read on a thread of their own while
    // the options are read and the window is built: the window's first text waits for them.
    fontReadahead_ = std::make_unique<FontReadahead>(appFontFamilies());
    if (const auto exit = readOptions()) return *exit;
    makeApplication();
    if (const auto exit = claimSingleInstance()) return *exit;
    makeApp();
    showWindow();
    connectSessionBus();
    startAutomation();
    return QApplication::exec();
}

// The options and the folders, settled without a display: --help and --version answer on a
// server, and a refused folder is said plainly in the terminal.
std::optional<int> Startup::readOptions() {
    ParsedOptions parsed;
    QStringList problems;
    {
        QCoreApplication probe(argc_, argv_);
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
    options_ = *parsed.options;
    return std::nullopt;
}

// The GUI application, its texts in the learner's language, and its name and icon for the desktop.
void Startup::makeApplication() {
    application_ = std::make_unique<QApplication>(argc_, argv_);
    nameTheApp();
    QApplication::setApplicationDisplayName("Tessary");
    installTranslations(*application_, QLocale::system());
    applyDesktopIdentity();
}

// One window per data folder: a second start brings the first to the front and ends. Automation
// runs stay out of it, so that scripts and tests never meet a user's window.
std::optional<int> Startup::claimSingleInstance() {
    if (options_->automation) return std::nullopt;
    instance_ = std::make_unique<SingleInstance>(TessaryApp::dataDirectoryFor(*options_));
    if (!instance_->hasSocket())
        std::fputs("tessary: no folder of this user's alone for the single-instance socket; starting anyway\n", stderr);
    switch (instance_->activateRunning()) {
        case SingleInstance::Answer::Activated:
            std::fputs("tessary: already running on this data folder; brought it to the front\n", stderr);
            return 0;
        case SingleInstance::Answer::OtherUser:
            std::fputs("tessary: the single-instance socket is held by another user; ignoring it\n", stderr);
            break;
        case SingleInstance::Answer::Nobody:
            break;
    }
    return std::nullopt;
}

// The services, then the window with its first screen built and laid out (TessaryApp's
// constructor, in that order). The screens' first text would otherwise make fontconfig read its
// configuration a second time on this thread, while the read-ahead thread is at it.
void Startup::makeApp() {
    app_ = std::make_unique<TessaryApp>(*options_, [this] { fontReadahead_->waitUntilConfigured(); });
}

void Startup::showWindow() {
    if (instance_) instance_->listen([window = app_->window()] { bringToFront(window); });
    app_->window()->show();
}

// The session bus, connected on a thread of its own (connecting can take a while), then the
// launcher badge, notifications and the messages feed over it.
void Startup::connectSessionBus() {
    busConnection_ = std::make_unique<SessionBusConnection>(app_->window(), [this](QDBusConnection bus) {
        desktop_ = std::make_unique<DesktopServices>(app_->window(), app_->configuration(), app_->dataDirectory(), bus);
        if (auto* reminder = app_->reviewReminder())
            reminder->setNotify([this](const QString& title, const QString& body) {
                return desktop_ && desktop_->notifier().show(title, body, QJsonObject{{"kind", "review"}});
            });
    });
}

// The automation mode, when asked for: commands on stdin, answers on stdout.
void Startup::startAutomation() {
    if (!options_->automation) return;
    TessaryApp& app = *app_;
    Automation::Host host;
    host.window = app.window();
    host.state = [&app] { return app.state(); };
    host.loaded = [&app] { return app.loaded(); };
    host.find = [&app](const QString& name) { return app.findControl(name); };
    host.tapCoachMark = [&app] {
        auto* mark = Overlay::shown<CoachMark>(app.window());
        if (!mark) return false;
        mark->clickOutsideTarget();
        return true;
    };
    host.choose = [&app](const QString& title) {
        auto* alert = Overlay::shown<AlertController>(app.window());
        return alert && alert->choose(title);
    };
    host.deleteRow = [&app](int row) { return app.deleteRememberRow(row); };
    host.quit = [] { QApplication::quit(); };
    automation_ = std::make_unique<Automation>(host, STDIN_FILENO, [](const QByteArray& line) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
    });
}

}  // namespace tessary
