#include "Views/CachedButton.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace tessary {

void CachedButton::paintEvent(QPaintEvent*) {
    // What QPushButton draws, from the same style option, into the picture.
    QStyleOptionButton option;
    initStyleOption(&option);
    const Look look{option.state,    int(option.features),    option.rect, option.text, option.icon.cacheKey(),
                    option.iconSize, WidgetStyling::of(*this)};
    QPainter painter(this);
    picture_.draw(painter, rect(), look,
                  [this, &option](QPainter& p) { style()->drawControl(QStyle::CE_PushButton, &option, &p, this); });
}

void CachedButton::changeEvent(QEvent* event) {
    // A style sheet set on a parent restyles the button without changing anything it holds.
    if (event->type() == QEvent::StyleChange) picture_.invalidate();
    QPushButton::changeEvent(event);
}

}  // namespace tessary
