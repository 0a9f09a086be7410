/*
 * Picks colours from six fixed palettes, never using the same palette twice in a row. next()
 * gathers the allowed palettes, draws one, remembers it, then draws one of its strings for
 * colorFromHex() to convert. Callers of randomPaletteColor() share one picker and so one
 * remembered palette.
 */
#include "Utilities/Extentions/PaletteColor.h"

#include <QString>
#include <algorithm>
#include <array>
#include <random>

#include "Utilities/Extentions/HexColor.h"
#include "Utilities/Extentions/SharedColors.h"

namespace tessary {

namespace {

using namespace std::string_view_literals;

constexpr std::array reds{"D8334A"sv, "BF263C"sv, "ED5565"sv, "DA4453"sv, "FC6E51"sv, "E9573F"sv};
constexpr std::array yellows{"FFCE54"sv, "F6BB42"sv, "E8CE4D"sv, "E0C341"sv};
constexpr std::array greens{"A0D468"sv, "8CC152"sv, "48CFAD"sv, "37BC9B"sv, "A0CECB"sv, "7DB1B1"sv};
constexpr std::array blues{"4FC1E9"sv, "3BAFDA"sv, "5D9CEC"sv, "4A89DC"sv};
constexpr std::array purples{"AC92EC"sv, "967ADC"sv, "8067B7"sv, "6A50A7"sv, "EC87C0"sv, "D770AD"sv};
constexpr std::array greys{"AAB2BD"sv, "656D78"sv, "434A54"sv, "3C3B3D"sv, "323133"sv};

// These are views of the static arrays above, so copies such as lastPalette_ stay valid after
// next() returns.
const std::array<Palette, 6> palettes{Palette(reds),  Palette(yellows), Palette(greens),
                                      Palette(blues), Palette(purples), Palette(greys)};

// std::span has no equality operator, so the contents are compared.
bool samePalette(Palette a, Palette b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

std::span<const Palette> colorPalettes() {
    return palettes;
}

PaletteColorPicker::PaletteColorPicker(RandomIndex random) : random_(std::move(random)) {
    if (!random_) {
        // Mutable because each draw advances the engine kept in the lambda. A bound of 0 would
        // wrap around in bound - 1, so callers must pass a positive one.
        random_ = [engine = std::mt19937(std::random_device{}())](std::size_t bound) mutable {
            return std::uniform_int_distribution<std::size_t>(0, bound - 1)(engine);
        };
    }
}

QColor PaletteColorPicker::next() {
    // Drawing among the palettes other than the last one is the same as redrawing until the
    // draw differs, but ends even when the random source keeps giving the same number.
    std::array<Palette, 6> candidates{};
    std::size_t count = 0;
    for (Palette p : palettes) {
        if (lastPalette_.empty() || !samePalette(p, lastPalette_)) candidates[count++] = p;
    }
    // count is 6 on the first draw and 5 afterwards, never 0. The modulus keeps a supplied source
    // that ignores its bound in range: 7 among five candidates picks index 2.
    const Palette palette = candidates[random_(count) % count];
    lastPalette_ = palette;
    if (palette.empty()) return colors::deepTeal();
    const std::string_view hex = palette[random_(palette.size()) % palette.size()];
    return colorFromHex(QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size())));
}

PaletteColorPicker& PaletteColorPicker::shared() {
    static PaletteColorPicker picker;
    return picker;
}

QColor randomPaletteColor() {
    return PaletteColorPicker::shared().next();
}

}  // namespace tessary
