#include <unistd.h>

#include <QApplication>
#include <QTextStream>

#include <cstdio>

#include "AppOptions.h"
#include "Automation.h"
#include "CoachMarks.h"
#include "AlertController.h"
#include "PlayViewController.h"
#include "TessaryApp.h"

using namespace tessary;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tessary");
    QApplication::setApplicationDisplayName("Tessary");
    QApplication::setApplicationVersion(TESSARY_VERSION);

    const ParsedOptions parsed = parseAppOptions(QApplication::arguments());
    if (!parsed.options) {
        std::fputs(parsed.message.toUtf8().constData(), parsed.exitStatus == 0 ? stdout : stderr);
        return parsed.exitStatus;
    }

    TessaryApp tessary(*parsed.options);
    tessary.window()->show();

    std::unique_ptr<Automation> automation;
    if (parsed.options->automation) {
        Automation::Host host;
        host.window = tessary.window();
        host.state = [&] { return tessary.state(); };
        host.loaded = [&] { return tessary.player()->engine().catalogueArrived(); };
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
