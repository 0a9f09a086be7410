/*
 * Places a fixed-height bar above one screen by hand, without a Qt layout. layoutBar() sets all
 * the geometry and reads the title and bar items afresh from the navigation item on each pass.
 * Passes come from resizing and showing, so a title changed in between appears only at the next
 * one.
 */
#include "shell/TSNavigationController.h"

#include <QLabel>
#include <QTimer>

namespace tessary {

TSNavigationController::TSNavigationController(QWidget* rootViewController, NavigationItem* item)
    : root_(rootViewController), item_(item) {
    setObjectName("TSNavigationController");
    bar_ = new QWidget(this);
    bar_->setObjectName("navigationBar");
    bar_->setAutoFillBackground(true);
    title_ = new QLabel(bar_);
    title_->setAlignment(Qt::AlignCenter);
    root_->setParent(this);
    // A light default until the composer sets its own; it needs bar_ to exist already.
    setBarTintColor(QColor(248, 248, 248));
}

void TSNavigationController::setBarTintColor(const QColor& color) {
    tint_ = color;
    QPalette p = bar_->palette();
    p.setColor(QPalette::Window, color);
    bar_->setPalette(p);
}

void TSNavigationController::setTitleTextAttributes(const QColor& color, const QFont& font) {
    titleColor_ = color;
    QPalette p = title_->palette();
    p.setColor(QPalette::WindowText, color);
    title_->setPalette(p);
    title_->setFont(font);
}

QString TSNavigationController::title() const {
    return title_->text();
}
QFont TSNavigationController::titleFont() const {
    return title_->font();
}

void TSNavigationController::layoutBar() {
    bar_->setGeometry(0, 0, width(), kBarHeight);
    // Clamped so that a controller shorter than the bar gives the screen a height of 0, not a
    // negative one.
    if (root_) root_->setGeometry(0, kBarHeight, width(), qMax(0, height() - kBarHeight));
    if (!item_) return;
    title_->setText(item_->title);
    // Equal margins of 60 keep the title centred whatever the items' widths: at width 320 it spans
    // 60 to 260.
    title_->setGeometry(60, 0, qMax(0, width() - 120), kBarHeight);
    auto place = [&](QWidget* w, bool left) {
        if (!w) return;
        if (w->parentWidget() != bar_) w->setParent(bar_);
        // A widget with neither a layout nor a hint of its own has an invalid sizeHint, so its
        // current size is used.
        const QSize size = w->sizeHint().isValid() ? w->sizeHint() : w->size();
        w->setGeometry(left ? 16 : width() - 16 - size.width(), (kBarHeight - size.height()) / 2, size.width(),
                       size.height());
        // setParent() hides a widget, so one just moved into the bar must be shown again.
        w->show();
    };
    place(item_->leftItem, true);
    place(item_->rightItem, false);
}

void TSNavigationController::resizeEvent(QResizeEvent*) {
    layoutBar();
}

void TSNavigationController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutBar();
    // The root makes its bar items when it first loads, which is when it is first shown: just
    // after this.
    QTimer::singleShot(0, this, [this] { layoutBar(); });
}

}  // namespace tessary
