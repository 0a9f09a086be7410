#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace tessary {

// Drives the running app from standard input, one command a line, and answers each with one
// line of JSON on standard output. Commands run one at a time, in order; `wait` runs the
// event loop meanwhile. End of input or `quit` closes the app.
class Automation final : public QObject {
    Q_OBJECT
public:
    struct Host {
        QWidget* window = nullptr;
        std::function<QJsonObject()> state;            // the visible state
        std::function<bool()> loaded;                  // the catalogue callback has run, its screen is up
        std::function<QWidget*(const QString&)> find;  // a named control, or null
        std::function<bool()> tapCoachMark;            // taps outside the shown coach mark
        std::function<bool(const QString&)> choose;    // an action of the sheet or alert shown
        std::function<bool(int)> deleteRow;            // swipe-to-delete on a remember row
        std::function<void()> quit;
    };

    // Reads from `fd`, writes answers with `write`.
    Automation(Host host, int fd, std::function<void(const QByteArray&)> write, QObject* parent = nullptr);

    // One command as a line of input; the answer goes to `write` when the command is done.
    void enqueue(const QString& line);

private:
    void readInput();
    void runNext();
    void run(const QString& line);
    void answer(QJsonObject result);
    void fail(const QString& why);
    void pan(QPointF from, QPointF to);
    bool tap(const QString& name);

    Host host_;
    int fd_;
    std::function<void(const QByteArray&)> write_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QByteArray buffer_;
    QStringList queue_;
    bool busy_ = false;
    bool endOfInput_ = false;
};

}  // namespace tessary
