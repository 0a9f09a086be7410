#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace tessary {

// Fonts by the app's names ("OpenSans-Bold", "OpenSans-Light", ...), sized in points of the
// card's layout (one point is one device-independent pixel). A family that is not installed
// falls back to the default font at the same size. Every font made here carries the colour
// emoji and the CJK families behind its own, so that flags, emoji and the Japanese, Korean
// and Chinese meanings are drawn whatever the text family lacks.
QFont appFont(const QString& name, qreal points);
// The platform's system font at a size and weight, for the sheets that ask for it; a system
// family that draws its own black-and-white emoji gives way to a plain one.
QFont systemFont(qreal points, QFont::Weight weight = QFont::Normal);
// The families the app's fonts draw from: its text family, then the colour emoji and CJK
// families that follow every font.
QStringList appFontFamilies();
// The font with the colour emoji and CJK families behind it, as every font made here carries
// them; its own family first, as the font database resolves it (an alias such as "Helvetica"
// or "Sans Serif" becomes the installed family it stands for).
QFont withAppFallbacks(const QFont& font);
// Whether a font name maps to an installed family.
bool appFontAvailable(const QString& name);

}  // namespace tessary
