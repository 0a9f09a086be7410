#include "app/WindowPlacement.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <string>

#include "Controllers/Play/CardScale.h"
#include "core/PreferenceKeys.h"
#include "core/UserDefaults.h"

namespace tessary {

namespace {

constexpr int kTitleBarRoom = 40;

// Keeps the window's placement when it closes. A child of the window, so it goes with it.
class PlacementKeeper final : public QObject {
public:
    PlacementKeeper(QWidget& window, UserDefaults& defaults) : QObject(&window), defaults_(defaults) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched == parent()) {
            const QByteArray saved = static_cast<QWidget*>(watched)->saveGeometry().toBase64();
            defaults_.setString(WindowKey::placement, saved.toStdString());
        }
        return false;
    }

private:
    UserDefaults& defaults_;
};

}  // namespace

QRect firstWindowGeometry(const QRect& available, const QSize& minimum) {
    const QSize phone = kCardReferenceSize.toSize();
    // Room for the title bar, which the window system adds above this area.
    const QRect room = available.adjusted(0, kTitleBarRoom, 0, 0);
    const double shrink = std::min({1.0, double(room.width()) / phone.width(), double(room.height()) / phone.height()});
    const QSize size = QSize(qRound(phone.width() * shrink), qRound(phone.height() * shrink)).expandedTo(minimum);
    QRect frame(QPoint(), size);
    frame.moveCenter(room.center());
    if (frame.top() < room.top()) frame.moveTop(room.top());  // the title bar stays in reach
    return frame;
}

void placeWindow(QWidget& window, UserDefaults& defaults) {
    window.setMinimumSize(kCardMinimumWindow);
    const std::optional<std::string> saved = defaults.stringValue(WindowKey::placement);
    const QByteArray geometry = saved ? QByteArray::fromBase64(QByteArray::fromStdString(*saved)) : QByteArray();
    // restoreGeometry moves a window that would be off every screen back onto one.
    if (geometry.isEmpty() || !window.restoreGeometry(geometry)) {
        const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), kCardReferenceSize.toSize() * 2);
        window.setGeometry(firstWindowGeometry(available, window.minimumSize()));
    }
    new PlacementKeeper(window, defaults);
}

}  // namespace tessary
