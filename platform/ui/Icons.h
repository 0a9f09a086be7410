#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace tessary {

// The app's images by name ("speaker", "menu-options", "meditation", ...), drawn from our own
// SVG files. A missing name gives a null pixmap. A template image is drawn in one tint colour.
// The icon's own size (its drawing's width and height); empty when there is no such icon.
QSize iconNaturalSize(const QString& name);
QPixmap iconPixmap(const QString& name, QSize size, qreal devicePixelRatio = 1.0);
QPixmap templatePixmap(const QString& name, QSize size, const QColor& tint, qreal devicePixelRatio = 1.0);
bool iconExists(const QString& name);
// Reads all the icons' drawings ahead of their first use (otherwise each is read then).
void readIcons();

}  // namespace tessary
