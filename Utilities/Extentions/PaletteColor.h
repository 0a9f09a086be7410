#pragma once

#include <QColor>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>

namespace tessary {

using Palette = std::span<const std::string_view>;

// The six fixed palettes, in order: reds and oranges, yellows, greens and teals, blues, purples
// and pinks, greys. Hexadecimal RRGGBB strings.
std::span<const Palette> colorPalettes();

// Gives a number uniformly in [0, bound) for bound > 0.
using RandomIndex = std::function<std::size_t(std::size_t bound)>;

// Draws palette colours so that two draws in a row never come from the same palette. Remembers
// the last palette it used; main thread only.
class PaletteColorPicker {
public:
    // With no source, a generator seeded from the system's entropy.
    explicit PaletteColorPicker(RandomIndex random = {});

    QColor next();
    // The palette of the previous draw; empty before the first.
    Palette lastPalette() const { return lastPalette_; }

    // The one the app shares (what randomPaletteColor() uses).
    static PaletteColorPicker& shared();

private:
    RandomIndex random_;
    Palette lastPalette_;
};

// A colour from a random palette other than the one used by the previous call.
QColor randomPaletteColor();

}  // namespace tessary
