#pragma once

#include <QObject>

#include <deque>
#include <functional>

class QWidget;

namespace tessary {

// Work that can wait until the first screen is up and painted (the first card, or the first-run
// sheet over it): opening the word list, connecting to the session bus. Run right after the
// window's first paint, it would stand between that paint and the rest of the first screen.
// Each action runs on a turn of the event loop of its own, in the order given; all run at the
// latest `fallbackMs` after the window's first paint, for a launch whose catalogue does not
// come.
class AfterFirstScreen final : public QObject {
public:
    AfterFirstScreen(QWidget* window, int fallbackMs);

    void add(std::function<void()> action);
    // The first screen is up: the actions start once it has been painted, and later ones
    // follow on a turn of their own.
    void open();
    bool isOpen() const { return open_; }

private:
    void scheduleNext();

    QWidget* window_;
    std::deque<std::function<void()>> pending_;
    bool opening_ = false;
    bool open_ = false;
    bool scheduled_ = false;
};

}  // namespace tessary
