/*
 * Turns lines of text into input events and queries on a window, and writes a JSON line as each
 * command finishes. Bytes read from the descriptor are cut into lines and queued; runNext takes
 * one line and sets busy_, and answer or fail clears it and schedules runNext for a later turn of
 * the event loop. A command that waits keeps busy_ set until its timer answers. Mouse events go to
 * the native window and typed keys to the focused widget, so the app's ordinary handlers respond.
 */
#include "app/Automation.h"

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <chrono>

namespace tessary {

namespace {
constexpr int kPanSteps = 8;
// Only the event timestamps advance by this much. The moves are sent back to back, so a pan of 8
// steps claims 128 ms however long it really takes.
constexpr int kStepMs = 16;

QPoint centreIn(QWidget* widget, QWidget* window) {
    return widget->mapTo(window, widget->rect().center());
}

ulong nowMs() {
    using namespace std::chrono;
    return static_cast<ulong>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Delivers a mouse event to the window as its platform would: the window picks the widget
// under the point, or the one holding the press.
void sendMouse(QWindow* window, QEvent::Type type, QPointF position, Qt::MouseButton button, Qt::MouseButtons buttons,
               ulong timestamp) {
    QMouseEvent event(type, position, position, window->mapToGlobal(position), button, buttons, Qt::NoModifier);
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(window, &event);
    QCoreApplication::processEvents();
}

void click(QWindow* window, QPointF position) {
    const ulong t = nowMs();
    sendMouse(window, QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton, t);
    // The last button argument is what is still held after the event, hence no button on release.
    sendMouse(window, QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton, t + 1);
}

// A key press and release at the widget with the keyboard focus in the window, so shortcuts
// are tried first, as for a key from the keyboard.
void keyClick(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    // Focus in another window, such as a dialog, is passed over for the widget this window
    // remembers as focused, or else the window itself.
    if (!target || target->window() != window) target = window->focusWidget() ? window->focusWidget() : window;
    QString text;
    // Text goes along only for printable ASCII with no modifier but Shift: A gives "a", Shift+A
    // gives "A", and Ctrl+A carries none.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(modifiers & ~Qt::ShiftModifier)) {
        text = QChar(key);
        if (!(modifiers & Qt::ShiftModifier)) text = text.toLower();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        text = QStringLiteral("\r");
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
}
// Types text at the widget with the keyboard focus, one key event a character, each carrying
// its text as a keyboard layout for its language sends it.
void typeText(QWidget* window, const QString& text) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window) target = window->focusWidget() ? window->focusWidget() : window;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two UTF-16 units. Both go in one event, and
        // i++ steps over the second.
        const QString letter = text[i].isHighSurrogate() && i + 1 < text.size() ? text.mid(i++, 2) : QString(text[i]);
        const QChar c = letter[0];
        // ASCII letters and digits get their key code, so "a" is sent as 0x41. For others, such as
        // "é", the text alone tells what was typed.
        const int key = c.unicode() < 0x80 && c.isLetterOrNumber() ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(target, &release);
    }
    QCoreApplication::processEvents();
}

// The file dialog being shown, answered with `path` as if typed in its name field and
// confirmed with Return; false when there is none or it does not take the path.
bool answerFileDialog(const QString& path) {
    QPointer<QFileDialog> dialog;  // a dialog that deletes itself on closing may be gone below
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
    // This is the name field of Qt's own dialog; where no child has that name, nothing is typed
    // and the answer is false.
    auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    if (!name) return false;
    name->setText(path);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(name, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(name, &release);
    QCoreApplication::processEvents();
    // A dialog still visible after Return has not accepted the path; one already destroyed counts
    // as closed.
    return !dialog || !dialog->isVisible();
}
}  // namespace

Automation::Automation(Host host, int fd, std::function<void(const QByteArray&)> write, QObject* parent)
    : QObject(parent), host_(std::move(host)), fd_(fd), write_(std::move(write)) {
    // With a negative descriptor nothing is read, and commands come through enqueue alone.
    if (fd_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &Automation::readInput);
    }
}

void Automation::readInput() {
    char chunk[4096];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n <= 0) {
        // A descriptor at its end stays readable, so the notifier would keep firing if left on. A
        // read error is treated as the end too.
        notifier_->setEnabled(false);
        endOfInput_ = true;
        // A last line without a newline still counts as a command.
        if (!buffer_.isEmpty()) queue_ << QString::fromUtf8(buffer_);
        buffer_.clear();
        runNext();
        return;
    }
    buffer_.append(chunk, n);
    // An incomplete line stays in the buffer: "state\nwa" queues "state" and keeps "wa". Decoding
    // whole lines also keeps a UTF-8 character split between two reads intact.
    for (qsizetype eol; (eol = buffer_.indexOf('\n')) >= 0;) {
        queue_ << QString::fromUtf8(buffer_.left(eol)).trimmed();
        buffer_.remove(0, eol + 1);
    }
    runNext();
}

void Automation::enqueue(const QString& line) {
    queue_ << line.trimmed();
    runNext();
}

void Automation::runNext() {
    // Events processed inside a command can lead back here through readInput; the new lines then
    // wait until the running command has answered.
    if (busy_) return;
    while (!queue_.isEmpty() && queue_.first().isEmpty()) queue_.removeFirst();
    if (queue_.isEmpty()) {
        // Reached only with the queue empty and no command running, so piped commands get their
        // answers before the app closes.
        if (endOfInput_ && host_.quit) host_.quit();
        return;
    }
    // Set before run, because many commands answer, and so clear it, before run returns.
    busy_ = true;
    run(queue_.takeFirst());
}

namespace {
// One answer line with "ok" first, where readers look for it.
QByteArray answerLine(bool ok, const QJsonObject& fields) {
    // QJsonObject orders its keys by name, so "ok" is written by hand and the opening brace of the
    // fields is cut off: {"error":"x"} becomes {"ok":false,"error":"x"}.
    QByteArray line = ok ? "{\"ok\":true" : "{\"ok\":false";
    if (!fields.isEmpty())
        line += "," + QJsonDocument(fields).toJson(QJsonDocument::Compact).mid(1);
    else
        line += "}";
    return line + "\n";
}
}  // namespace

// A command must end in exactly one answer or fail. With none, busy_ stays set and the queue
// stops; a second would write an extra line and could start the next command too early.
void Automation::answer(QJsonObject result) {
    write_(answerLine(true, result));
    busy_ = false;
    // Going through the event loop lets run return first, so a long queue does not deepen the
    // stack.
    QTimer::singleShot(0, this, &Automation::runNext);
}

void Automation::fail(const QString& why) {
    write_(answerLine(false, {{"error", why}}));
    busy_ = false;
    QTimer::singleShot(0, this, &Automation::runNext);
}

void Automation::pan(QPointF from, QPointF to) {
    QWindow* window = host_.window->windowHandle();
    ulong t = nowMs();
    sendMouse(window, QEvent::MouseButtonPress, from.toPoint(), Qt::LeftButton, Qt::LeftButton, t);
    for (int i = 1; i <= kPanSteps; ++i) {
        // Evenly spaced points, the last one being the end itself: from x 300 to 180 the moves go
        // to 285, 270 and so on down to 180.
        const QPointF p = from + (to - from) * (double(i) / kPanSteps);
        sendMouse(window, QEvent::MouseMove, p.toPoint(), Qt::NoButton, Qt::LeftButton, t += kStepMs);
    }
    sendMouse(window, QEvent::MouseButtonRelease, to.toPoint(), Qt::LeftButton, Qt::NoButton, t + 1);
}

bool Automation::tap(const QString& name) {
    QWidget* control = host_.find ? host_.find(name) : nullptr;
    if (!control || !control->isVisible()) return false;
    // The click is aimed at a point, not at the control, so another widget covering that centre
    // would receive it.
    click(host_.window->windowHandle(), centreIn(control, host_.window));
    return true;
}

void Automation::run(const QString& line) {
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    const QString command = words.value(0);
    // Unlike words, this keeps the spaces inside an argument, as file paths and typed text need.
    const QString rest = line.section(' ', 1).trimmed();
    bool ok = true;

    if (command == "quit") {
        // Answered before quitting, since the event loop may not turn again afterwards.
        answer({});
        if (host_.quit) host_.quit();
        return;
    }
    if (command == "state") return answer({{"state", host_.state ? host_.state() : QJsonObject()}});
    if (command == "wait") {
        const double seconds = words.value(1).toDouble(&ok);
        if (!ok || seconds < 0) return fail("wait needs a number of seconds");
        // Returns without an answer, so busy_ holds back later commands while the app goes on
        // running; 0.5 waits 500 ms.
        QTimer::singleShot(static_cast<int>(seconds * 1000), this, [this] { answer({}); });
        return;
    }
    if (command == "wait-for") {
        if (words.value(1) != "loaded") return fail("wait-for knows only: loaded");
        double limit = words.size() > 2 ? words.value(2).toDouble(&ok) : 30.0;
        if (!ok || limit < 0) return fail("wait-for needs a number of seconds");
        // Shared, because the poll function is copied for each timer shot and the copies must
        // measure from one start.
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [this, timer, limit, poll] {
            // Checked before the time limit, so a limit of 0 still succeeds when loading is
            // already done.
            if (host_.loaded && host_.loaded()) return answer({});
            if (timer->elapsed() > limit * 1000) return fail("the catalogue has not arrived");
            QTimer::singleShot(20, this, *poll);
        };
        QTimer::singleShot(0, this, *poll);
        return;
    }
    if (command == "swipe") {
        QWidget* arc = host_.find ? host_.find("sexyArcView") : nullptr;
        if (!arc || !arc->isVisible()) return fail("no arc control is shown");
        const QPointF centre = centreIn(arc, host_.window);
        // A drag 120 pixels to the left means next, to the right previous; 0 marks any other word.
        const double dx = words.value(1) == "next" ? -120 : words.value(1) == "previous" ? 120 : 0;
        if (dx == 0) return fail("swipe next or swipe previous");
        pan(centre, centre + QPointF(dx, 0));
        return answer({});
    }
    if (command == "pan") {
        double v[4];
        // Stops at the first bad number and leaves the rest of v unset; the check below returns
        // before v is read.
        for (int i = 0; i < 4 && ok; ++i) v[i] = words.value(i + 1).toDouble(&ok);
        if (!ok || words.size() != 5) return fail("pan X0 Y0 X1 Y1");
        pan({v[0], v[1]}, {v[2], v[3]});
        return answer({});
    }
    if (command == "tap") {
        if (rest == "coachMark") {
            if (!host_.tapCoachMark || !host_.tapCoachMark()) return fail("no coach mark is shown");
            return answer({});
        }
        if (!tap(rest)) return fail(QString("no visible control named %1").arg(rest));
        return answer({});
    }
    if (command == "choose") {
        if (!host_.choose || !host_.choose(rest)) return fail(QString("no action titled %1 is shown").arg(rest));
        return answer({});
    }
    if (command == "delete-row") {
        const int row = words.value(1).toInt(&ok);
        if (!ok || !host_.deleteRow || !host_.deleteRow(row)) return fail("no such row in the remember list");
        return answer({});
    }
    if (command == "key") {
        const QKeySequence sequence = QKeySequence::fromString(rest);
        // Only the first chord of a sequence is checked and sent.
        if (rest.isEmpty() || sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown) return fail("unknown key");
        keyClick(host_.window, sequence[0].key(), sequence[0].keyboardModifiers());
        return answer({});
    }
    if (command == "type") {
        if (rest.isEmpty()) return fail("type TEXT");
        typeText(host_.window, rest);
        return answer({});
    }
    if (command == "file") {
        if (rest.isEmpty()) return fail("file PATH");
        if (!answerFileDialog(rest)) return fail("no file dialog took " + rest);
        return answer({});
    }
    if (command == "resize") {
        const int w = words.value(1).toInt(&ok);
        const int h = ok ? words.value(2).toInt(&ok) : 0;
        if (!ok || w <= 0 || h <= 0) return fail("resize W H");
        host_.window->resize(w, h);
        return answer({});
    }
    if (command == "screenshot") {
        if (rest.isEmpty()) return fail("screenshot PATH");
        // Saved as PNG whatever the extension of the path.
        if (!host_.window->grab().save(rest, "PNG")) return fail("could not write " + rest);
        return answer({});
    }
    fail(QString("unknown command: %1").arg(command));
}

}  // namespace tessary
