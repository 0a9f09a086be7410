#pragma once

#include <QJsonObject>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/UserDefaults.h"

class QLabel;

namespace tessary {

class GroupView;
class Switch;

// The settings screen: the three mask switches, the reveal delay ("Lazy time") and the accent.
// Every change is stored at once; the player hears of them only when the menu button is
// tapped, which posts "didUpdateSetting".
class SettingViewController final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        UserDefaults& defaults;
        NotificationCenter& notifications;
        std::function<void()> toggleMenu = {};              // the side menu; nothing when there is none
        std::function<void(QWidget*)> installMenuPan = {};  // adds the side menu's pan to a view
    };

    static constexpr int kRowHeight = 44;

    explicit SettingViewController(Services services, QWidget* parent = nullptr);
    ~SettingViewController() override;

    // The load sequence; runs once, when the screen is first shown (or when called).
    void loadViewIfNeeded();
    bool isViewLoaded() const { return loaded_; }

    // The interval choices in seconds, in the order the sheet lists them.
    const std::vector<std::int64_t>& times() const { return times_; }

    // A tap on the "Lazy time" value: the sheet of intervals.
    void showIntervalSheet();
    // A tap on the "Voice" value: flips between the US and the UK accent.
    void toggleVoice();
    // A tap on the menu button: the side menu, then the news that settings changed.
    void menuTapped();
    // Redraws the flash-card group's separator lines at its current width.
    void viewDidLayoutSubviews();

    // The controls as the user sees them, for the automation mode. Views not built yet are null.
    QJsonObject settingsState() const;

    // Views, created on first use and kept for the life of the screen.
    QLabel* timeSwitch();
    Switch* nameSwitch();
    Switch* pronSwitch();
    Switch* meanSwitch();
    QLabel* voiceSwitch();
    QWidget* menuButton();
    GroupView* flashCardContainer();
    GroupView* voiceContainer();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenuButton();
    void buildFlashCardGroup();
    void buildVoiceGroup();
    void loadStoredValues();
    void bindControls();
    void setTimeText(std::int64_t seconds);

    Services services_;
    std::vector<std::int64_t> times_{1, 2, 4, 8};
    bool loaded_ = false;

    QLabel* timeSwitch_ = nullptr;
    Switch* nameSwitch_ = nullptr;
    Switch* pronSwitch_ = nullptr;
    Switch* meanSwitch_ = nullptr;
    QLabel* voiceSwitch_ = nullptr;
    QWidget* menuButton_ = nullptr;
    GroupView* flashCardContainer_ = nullptr;
    GroupView* voiceContainer_ = nullptr;
};

}  // namespace tessary
