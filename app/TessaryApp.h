#pragma once

#include <QJsonObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "shell/Application.h"
#include "platform/ui/NavigationItem.h"
#include "core/NotificationCenter.h"
#include "platform/config/ServiceConfiguration.h"

namespace tessary {

class AudioLog;
class MainThreadWatch;
class FileUserDefaults;
class PlayViewController;
class RememberViewController;
class ReviewLauncher;
class ReviewReminder;
class SettingViewController;
class QtCloudDatabase;
class QtScheduler;
class WordStore;

// The running app: the services it starts (preferences, word store, cloud database, audio),
// the window, and the player inside it.
class TessaryApp {
public:
    // fontsReady is called once the screens are made, before their first text is measured; it
    // may be empty.
    explicit TessaryApp(const AppOptions& options, const std::function<void()>& fontsReady = {});
    // The data folder a run with these options uses (absolute).
    static QString dataDirectoryFor(const AppOptions& options);
    ~TessaryApp();

    QWidget* window() const { return window_.get(); }
    PlayViewController* player() const { return player_; }
    // The catalogue has arrived and the screen that follows it is up.
    bool loaded() const;
    // The visible state, as the automation mode reports it.
    QJsonObject state();
    QWidget* findControl(const QString& name) const;
    // The swipe-to-delete of a remember row; false when the list is not shown or has no such row.
    bool deleteRememberRow(int row);
    const ServiceConfiguration& configuration() const { return configuration_; }
    // The review's daily reminder, which shows its notifications once it is given a way to.
    ReviewReminder* reviewReminder() const { return reviewReminder_; }
    const QString& dataDirectory() const { return dataDirectory_; }

private:
    RootScreens makeScreens();
    std::shared_ptr<WordStore> openStore();

    std::unique_ptr<FileUserDefaults> defaults_;
    NotificationCenter notifications_;
    std::unique_ptr<QtScheduler> scheduler_;
    std::unique_ptr<QtCloudDatabase> database_;
    std::shared_ptr<WordStore> store_;
    AudioLog* audioLog_ = nullptr;  // owned by the player's engine; only in automation mode
    bool automation_ = false;
    bool painted_ = false;                    // the window has painted once
    std::unique_ptr<MainThreadWatch> watch_;  // only in automation mode
    std::unique_ptr<QWidget> window_;
    PlayViewController* player_ = nullptr;      // owned by the window
    SettingViewController* setting_ = nullptr;  // owned by the tabs
    QString adUnitID_;
    RememberViewController* remember_ = nullptr;  // owned by its navigation bar
    ReviewLauncher* reviewLauncher_ = nullptr;    // owned by the remember screen
    ReviewReminder* reviewReminder_ = nullptr;    // owned by the remember screen
    QString dataDirectory_;
    std::string lastStoreLine_;  // the store's last log line, not repeated by the other handles
    ServiceConfiguration configuration_;
};

}  // namespace tessary
