#pragma once

#include <QPointer>

#include <QPushButton>

#include "Controllers/Setting/Switch.h"
#include "platform/ui/Overlay.h"

namespace tessary {

class NotificationCenter;
class UserDefaults;

// The About view, over the whole window: the app's name and version, the credits of the word
// list's sources and of the libraries, and the switch of the high-contrast card look. Escape
// or its Close button dismisses it; Tab goes round its controls.
class AboutView final : public Overlay {
    Q_OBJECT
public:
    AboutView(UserDefaults& defaults, NotificationCenter& notifications, QWidget* host);

    // Shows the view, or brings forward the one already shown.
    static AboutView* present(UserDefaults& defaults, NotificationCenter& notifications, QWidget* host);

    Switch* highContrastSwitch() const { return highContrastSwitch_; }
    QPushButton* closeButton() const { return closeButton_; }
    // The view's text, for automation and tests.
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHighContrast(bool on);

    UserDefaults& defaults_;
    NotificationCenter& notifications_;
    QPointer<Switch> highContrastSwitch_;
    QPointer<QPushButton> closeButton_;
    QString text_;
};

}  // namespace tessary
