/*
 * Checks how hexadecimal text becomes an opaque colour and that the shared colours have their
 * fixed values. A table pairs texts, malformed ones included, with the channels expected; bad
 * input gives a colour from the digits read so far, or black if there were none, not an error.
 */
#include <gtest/gtest.h>

#include <QString>

#include "Utilities/Extentions/HexColor.h"
#include "Utilities/Extentions/SharedColors.h"

namespace tessary {
namespace {

TEST(HexColor, ReadsTheLowest24BitsTheWayTheScannerDoes) {
    struct Case {
        const char16_t* text;
        int red, green, blue;
    };
    // The value is right-aligned: "1F21zz" reads as 0x1F21, so red is 0, green 0x1F and blue 0x21.
    // Twenty hexadecimal digits don't fit in 64 bits, and the saturated value has its low 24 bits
    // set, which is white.
    const Case cases[] = {
        {u"1F2124", 31, 33, 36},
        {u"b71c1c", 0xB7, 0x1C, 0x1C},
        {u"B71C1C", 0xB7, 0x1C, 0x1C},
        {u"", 0, 0, 0},
        {u"#1F2124", 0, 0, 0},          // a number sign is not a digit
        {u"  \t\n1F2124", 31, 33, 36},  // leading white space is skipped
        {u"0x1F2124", 31, 33, 36},
        {u"0X4a90e2", 0x4A, 0x90, 0xE2},
        {u"FF1F2124", 31, 33, 36},      // only the lowest 24 bits count
        {u"1F21zz", 0x00, 0x1F, 0x21},  // reading stops at the first non-digit
        {u"12", 0, 0, 0x12},
        {u"0x", 0, 0, 0},
        {u"0xg1", 0, 0, 0},
        {u"x1F", 0, 0, 0},
        {u"1F 2124", 0, 0, 0x1F},
        {u"12345678901234567890", 255, 255, 255},  // overflow saturates like the scanner
    };
    for (const Case& c : cases) {
        const QColor color = colorFromHex(QString::fromUtf16(c.text));
        EXPECT_EQ(color.red(), c.red) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(color.green(), c.green) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(color.blue(), c.blue) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(color.alpha(), 255);
    }
    // The tolerance allows for floating-point rounding of the channel.
    EXPECT_NEAR(colorFromHex(u"1F2124").redF(), 31 / 255.0, 1e-6);
}

TEST(SharedColors, AreTheAppsFixedColours) {
    EXPECT_EQ(colors::darkBackground(), QColor(0x1F, 0x21, 0x24));
    EXPECT_EQ(colors::arcInitialCard(), QColor(0x4A, 0x90, 0xE2));
    EXPECT_EQ(colors::deepRed(), QColor(0xB7, 0x1C, 0x1C));
    EXPECT_EQ(colors::deepTeal(), QColor(0x00, 0x60, 0x64));
    // Compares addresses: both calls must return a reference to the same object.
    EXPECT_EQ(&colors::deepRed(), &colors::deepRed()) << "created once";
}

}  // namespace
}  // namespace tessary
