#include <gtest/gtest.h>

#include <QString>

#include "Utilities/Extentions/Contrast.h"
#include "Utilities/Extentions/HexColor.h"
#include "Utilities/Extentions/PaletteColor.h"
#include "Utilities/Extentions/SharedColors.h"

namespace tessary {
namespace {

QColor hex(std::string_view text) {
    return colorFromHex(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

TEST(Contrast, RatiosFollowTheWcagDefinition) {
    struct Case {
        const char* a;
        const char* b;
        double ratio;
    };
    // Worked out by hand from the sRGB luminance formula.
    const Case cases[] = {
        {"FFFFFF", "000000", 21.0}, {"FFFFFF", "FFFFFF", 1.0},
        {"FFFFFF", "777777", 4.48},  // the grey just short of AA for body text
        {"FFFFFF", "FFCE54", 1.48}, {"FFFFFF", "A0D468", 1.73},
        {"FFFFFF", "4A90E2", 3.30},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(contrastRatio(hex(c.a), hex(c.b)), c.ratio, 0.01) << c.b;
        EXPECT_DOUBLE_EQ(contrastRatio(hex(c.a), hex(c.b)), contrastRatio(hex(c.b), hex(c.a)));
    }
}

// Every colour a card can take, in both looks, against the white of every text on it (the
// word, its type, the phonetic line, the meaning, the example, the buttons' outlines).
TEST(Contrast, TheHighContrastLookMakesEveryCardColourReadableAndKeepsItsHue) {
    std::vector<QColor> colours{colors::arcInitialCard(), colors::deepRed(), colors::deepTeal(),
                                colors::darkBackground()};
    for (const Palette& palette : colorPalettes())
        for (std::string_view h : palette) colours.push_back(hex(h));
    int unreadableInTheDefaultLook = 0;
    for (const QColor& colour : colours) {
        const QColor shown = darkenedForWhiteText(colour);
        const double before = contrastRatio(colour, Qt::white);
        const double after = contrastRatio(shown, Qt::white);
        SCOPED_TRACE(colour.name().toStdString() + " -> " + shown.name().toStdString());
        if (before < kCardTextContrast) ++unreadableInTheDefaultLook;
        EXPECT_GE(after, kCardTextContrast);
        EXPECT_GE(after, 3.0) << "the large word";
        if (before >= kCardTextContrast) {
            EXPECT_EQ(shown, colour) << "a readable colour is left as it is";
        } else {
            // Only as dark as needed: a step lighter would not read.
            EXPECT_LT(after, kCardTextContrast + 0.35);
            if (colour.hslSaturationF() > 0.05) {
                EXPECT_NEAR(shown.hslHueF(), colour.hslHueF(), 0.01) << "the card keeps its colour";
            }
        }
    }
    EXPECT_GT(unreadableInTheDefaultLook, 10) << "the default look is the palette's own";
}

}  // namespace
}  // namespace tessary
