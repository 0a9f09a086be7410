#include "platform/ui/Icons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <memory>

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

// Each icon's drawing is read once a run and kept: the screens ask for the same few icons again
// and again (the sizes for their layout, the pixmaps for every card), and reading an SVG file
// parses all of it. The files are compiled in, so nothing read can go stale. Main thread only,
// as pixmaps are.
QSvgRenderer* drawingOf(const QString& name) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> drawings;
    if (auto found = drawings.constFind(name); found != drawings.constEnd()) return found->get();
    std::shared_ptr<QSvgRenderer> drawing;
    if (iconExists(name)) {
        drawing = std::make_shared<QSvgRenderer>(pathOf(name));
        if (!drawing->isValid()) drawing.reset();
    }
    drawings.insert(name, drawing);
    return drawing.get();
}

}  // namespace

bool iconExists(const QString& name) {
    return QFile::exists(pathOf(name));
}

void readIcons() {
    registerIcons();
    const QDir folder(QStringLiteral(":/icons"), QStringLiteral("*.svg"));
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) drawingOf(file.completeBaseName());
}

QSize iconNaturalSize(const QString& name) {
    const QSvgRenderer* drawing = drawingOf(name);
    return drawing ? drawing->defaultSize() : QSize();
}

QPixmap iconPixmap(const QString& name, QSize size, qreal dpr) {
    if (size.isEmpty()) return {};
    const QString key =
        QStringLiteral("tessary-icon:%1:%2x%3@%4").arg(name).arg(size.width()).arg(size.height()).arg(dpr);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    QSvgRenderer* drawing = drawingOf(name);
    if (!drawing) return {};
    pixmap = QPixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap templatePixmap(const QString& name, QSize size, const QColor& tint, qreal dpr) {
    QPixmap pixmap = iconPixmap(name, size, dpr);
    if (pixmap.isNull()) return pixmap;
    // A pixmap of its own: the cached untinted one is shared.
    pixmap = pixmap.copy();
    pixmap.setDevicePixelRatio(dpr);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), tint);
    return pixmap;
}

}  // namespace tessary
