/*
 * Checks the fixed palettes and how a picker draws from them: first a palette, then a colour in
 * it, leaving out the palette used last. Some tests pass in a scripted source to fix the draws;
 * others use real randomness and find the palette of a drawn colour with paletteOf().
 */
#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <map>

#include "Utilities/Extentions/HexColor.h"
#include "Utilities/Extentions/PaletteColor.h"
#include "tests/ui/PaletteOf.h"

namespace tessary {

namespace {

using testing::paletteOf;

TEST(PaletteColor, PalettesAreTheSixFixedLists) {
    const auto palettes = colorPalettes();
    ASSERT_EQ(palettes.size(), 6u);
    const std::size_t sizes[] = {6, 4, 6, 4, 6, 5};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(palettes[i].size(), sizes[i]);
    EXPECT_EQ(palettes[0][0], "D8334A");
    EXPECT_EQ(palettes[5][4], "323133");
}

TEST(PaletteColor, NeverDrawsFromTheSamePaletteTwiceInARow) {
    PaletteColorPicker picker;  // real randomness
    EXPECT_TRUE(picker.lastPalette().empty());
    int previous = -1;
    std::map<int, int> seen;
    for (int i = 0; i < 500; ++i) {
        const int palette = paletteOf(picker.next());
        ASSERT_GE(palette, 0);
        EXPECT_NE(palette, previous) << "draw " << i;
        // The same data pointer means that lastPalette() views the list itself, not a copy.
        EXPECT_EQ(picker.lastPalette().data(), colorPalettes()[static_cast<std::size_t>(palette)].data());
        previous = palette;
        ++seen[palette];
    }
    // With five candidates for each later draw, the chance that 500 draws miss a palette is
    // negligible.
    EXPECT_EQ(seen.size(), 6u) << "every palette comes up";
}

TEST(PaletteColor, UsesTheInjectedSourceAndEndsEvenWhenItRepeats) {
    // A source stuck on 0 would loop forever if a repeat were simply redrawn.
    std::vector<std::size_t> bounds;
    PaletteColorPicker picker([&](std::size_t bound) {
        bounds.push_back(bound);
        return std::size_t{0};
    });
    EXPECT_EQ(picker.next(), colorFromHex(u"D8334A"));  // first call: any of the six
    EXPECT_EQ(picker.next(), colorFromHex(u"FFCE54"));  // then among the five others
    EXPECT_EQ(picker.next(), colorFromHex(u"D8334A"));
    // Two requests a draw, palette then colour: 6 palettes and 6 colours; 5 others, where 0 now
    // means palette 1 with its 4 colours; 5 others, where 0 is palette 0 again with 6.
    const std::vector<std::size_t> expected{6, 6, 5, 4, 5, 6};
    EXPECT_EQ(bounds, expected);
}

TEST(PaletteColor, TheFirstDrawMayUseAnyPalette) {
    for (std::size_t i = 0; i < 6; ++i) {
        // One value for the palette and one for the colour; a third request would read an empty
        // deque.
        std::deque<std::size_t> script{i, 0};
        PaletteColorPicker picker([&](std::size_t) {
            const std::size_t v = script.front();
            script.pop_front();
            return v;
        });
        EXPECT_EQ(paletteOf(picker.next()), static_cast<int>(i));
    }
}

TEST(PaletteColor, SharedPickerBacksTheFreeFunction) {
    // The shared picker may have been used before, so the first palette can't be foretold; the
    // test checks that it is remembered and not repeated.
    const int first = paletteOf(randomPaletteColor());
    EXPECT_EQ(PaletteColorPicker::shared().lastPalette().data(),
              colorPalettes()[static_cast<std::size_t>(first)].data());
    EXPECT_NE(paletteOf(randomPaletteColor()), first);
}

}  // namespace
}  // namespace tessary
