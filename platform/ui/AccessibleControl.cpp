#include "platform/ui/AccessibleControl.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace tessary {

namespace {

constexpr char kRoleProperty[] = "tessaryAccessibleRole";

// Plain widgets report the generic "client" role; the ones made controls here report theirs.
QAccessibleInterface* controlInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

void installRoleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(controlInterface);
        return true;
    }();
    (void)installed;
}

// The keyboard focus of a view that must not take it itself (a label given the focus starts
// taking the mouse moves that belong to the card under it): a transparent child that covers
// the view, is its focus proxy, and draws a ring just inside it while it has the focus. Keys
// it does not use go on to the view.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget* view) : QWidget(view) {
        setObjectName("focusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::TabFocus);
        setGeometry(view->rect());
        view->installEventFilter(this);
        view->setFocusProxy(this);
        show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        return false;
    }
    void focusInEvent(QFocusEvent*) override {
        raise();
        update();
    }
    void focusOutEvent(QFocusEvent*) override { update(); }
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

    void paintEvent(QPaintEvent*) override {
        if (!hasFocus()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
};

}  // namespace

void makeAccessibleControl(QWidget* view, const QString& name, QAccessible::Role role) {
    if (!view) return;
    installRoleFactory();
    view->setProperty(kRoleProperty, static_cast<int>(role));
    view->setAccessibleName(name);
    if (!view->focusProxy()) {
        auto* ring = new FocusRing(view);
        ring->setProperty(kRoleProperty, static_cast<int>(role));
        ring->setAccessibleName(name);
    }
}

QAccessible::Role accessibleRoleOf(QWidget* view) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    return iface ? iface->role() : QAccessible::NoRole;
}

}  // namespace tessary
