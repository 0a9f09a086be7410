#pragma once

#include <QDBusConnection>
#include <QString>

namespace tessary {

// The number on the app's launcher icon, as docks and panels read it (KDE Plasma, the GNOME
// docks and others listen for the com.canonical.Unity.LauncherEntry signal). Without a session
// bus the number is only kept and logged.
class LauncherBadge {
public:
    // `desktopId` is the launcher entry's name without ".desktop".
    LauncherBadge(QString desktopId, QDBusConnection bus);

    int count() const { return count_; }
    // Shows `count` on the launcher (0 hides the badge); every change logs one line.
    void setCount(int count);

private:
    QString desktopId_;
    QDBusConnection bus_;
    int count_ = 0;
};

}  // namespace tessary
