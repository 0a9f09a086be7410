#pragma once

#include <QStringList>

#include <memory>
#include <optional>

#include "app/AppOptions.h"

class QApplication;

namespace tessary {

class Automation;
class DesktopServices;
class FontReadahead;
class SessionBusConnection;
class SingleInstance;
class TessaryApp;

// The whole of the app's start-up, in order: run() reads top to bottom, one step a line, and
// holds what each step makes for as long as the app runs.
class Startup {
public:
    Startup(int& argc, char** argv);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // Starts the app and runs it until it quits; the process's exit status.
    int run();

private:
    std::optional<int> readOptions();
    void makeApplication();
    std::optional<int> claimSingleInstance();
    void makeApp();
    void showWindow();
    void connectSessionBus();
    void startAutomation();

    int& argc_;
    char** argv_;
    std::unique_ptr<FontReadahead> fontReadahead_;
    std::optional<AppOptions> options_;
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<TessaryApp> app_;
    std::unique_ptr<DesktopServices> desktop_;
    std::unique_ptr<SessionBusConnection>
        busConnection_;  // after `desktop_`: goes first, so never calls into a gone one
    std::unique_ptr<Automation> automation_;
};

}  // namespace tessary
