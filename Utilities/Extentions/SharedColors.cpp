/*
 * Supplies named colours from hexadecimal literals: two are parsed on every call, two once and
 * then returned by reference.
 */
#include "Utilities/Extentions/SharedColors.h"

#include "Utilities/Extentions/HexColor.h"

namespace tessary::colors {

QColor darkBackground() {
    return colorFromHex(u"1F2124");
}

QColor arcInitialCard() {
    return colorFromHex(u"4A90E2");
}

const QColor& deepRed() {
    static const QColor color = colorFromHex(u"b71c1c");
    return color;
}

const QColor& deepTeal() {
    static const QColor color = colorFromHex(u"006064");
    return color;
}

}  // namespace tessary::colors
