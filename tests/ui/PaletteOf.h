#pragma once

#include <QColor>
#include <QString>

#include "Utilities/Extentions/HexColor.h"
#include "Utilities/Extentions/PaletteColor.h"

namespace tessary::testing {

// Which of the six palettes a colour comes from (they share no colour); -1 for none.
inline int paletteOf(const QColor& color) {
    const auto palettes = colorPalettes();
    for (std::size_t i = 0; i < palettes.size(); ++i) {
        for (std::string_view hex : palettes[i]) {
            if (colorFromHex(QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size()))) == color)
                return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace tessary::testing
