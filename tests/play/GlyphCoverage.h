#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace tessary::testing {

// How a font, with Qt's fallback over its family list and the system's, draws each character
// (grapheme) of a text: the family that supplies it, or nothing when it ends on the missing
// glyph (index 0, the box).
struct DrawnGrapheme {
    QString text;
    QString family;  // empty: no glyph
};

inline std::vector<DrawnGrapheme> drawnGraphemes(const QString& text, const QFont& font) {
    std::vector<DrawnGrapheme> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        const QString grapheme = text.mid(start, end - start);
        start = end;
        if (grapheme.trimmed().isEmpty()) continue;
        QTextLayout layout(grapheme, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        DrawnGrapheme drawn{grapheme, {}};
        bool missing = false;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            for (quint32 index : run.glyphIndexes()) missing = missing || index == 0;
            if (drawn.family.isEmpty()) drawn.family = run.rawFont().familyName();
        }
        if (missing) drawn.family.clear();
        out.push_back(drawn);
    }
    return out;
}

// The graphemes of `text` that `font` cannot draw, for a readable failure.
inline QStringList undrawable(const QString& text, const QFont& font) {
    QStringList missing;
    for (const auto& g : drawnGraphemes(text, font))
        if (g.family.isEmpty()) missing << g.text;
    return missing;
}

// The graphemes that are emoji (or flags) and are not drawn by the colour emoji font.
inline QStringList emojiNotInColour(const QString& text, const QFont& font) {
    QStringList grey;
    for (const auto& g : drawnGraphemes(text, font)) {
        const char32_t first = g.text.toUcs4().value(0);
        const bool emoji = first >= 0x1F000 || (first >= 0x2600 && first < 0x2800);
        if (emoji && g.family != "Noto Color Emoji") grey << g.text + " (" + g.family + ")";
    }
    return grey;
}

}  // namespace tessary::testing
