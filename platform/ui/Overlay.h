#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tessary {

// A widget laid over the whole window of its host and kept at the window's size: the base of
// the sheets, alerts, coach marks and the status alert. It deletes itself once dismissed.
//
// A modal overlay takes the keyboard while it is shown: the keys it answers are its own rather
// than the window's shortcuts, Tab goes round its own controls only, and on dismissal the
// keyboard goes back to where it was. A passing one leaves the keyboard alone.
class Overlay : public QWidget {
    Q_OBJECT
public:
    explicit Overlay(QWidget* host);

    enum class Keyboard { take, leave };
    // Shows the overlay above everything else in the window.
    void presentOverlay(Keyboard keyboard = Keyboard::take);
    // Hides it (after `fadeMs` of fading, 0 for at once), runs `completion`, then deletes it.
    void dismissOverlay(int fadeMs = 0, std::function<void()> completion = {});
    bool isDismissing() const { return dismissing_; }

    // The topmost overlay of a type that is shown and not on its way out, or null.
    template <typename T>
    static T* shown(QWidget* window) {
        if (!window) return nullptr;
        const auto all = window->window()->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->isVisible() && !(*it)->isDismissing()) return *it;
        return nullptr;
    }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // Return and Enter press the overlay's focused button (a push button takes only Space).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void giveBackKeyboard();

    bool dismissing_ = false;
    bool tookKeyboard_ = false;
    QPointer<QWidget> previousFocus_;  // where the keyboard was before the overlay took it
};

}  // namespace tessary
