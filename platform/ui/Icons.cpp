#include "platform/ui/Icons.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// The icons are compiled into this static library; registering them by hand keeps the linker
// from dropping their initialiser.
static void registerIcons() {
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)done;
}

namespace tessary {

namespace {
QString pathOf(const QString& name) {
    registerIcons();
    return ":/icons/" + name + ".svg";
}
}  // namespace

bool iconExists(const QString& name) {
    return QFile::exists(pathOf(name));
}

QSize iconNaturalSize(const QString& name) {
    if (!iconExists(name)) return {};
    QSvgRenderer renderer(pathOf(name));
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

QPixmap iconPixmap(const QString& name, QSize size, qreal dpr) {
    if (!iconExists(name) || size.isEmpty()) return {};
    QSvgRenderer renderer(pathOf(name));
    if (!renderer.isValid()) return {};
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QPixmap templatePixmap(const QString& name, QSize size, const QColor& tint, qreal dpr) {
    QPixmap pixmap = iconPixmap(name, size, dpr);
    if (pixmap.isNull()) return pixmap;
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), tint);
    return pixmap;
}

}  // namespace tessary
