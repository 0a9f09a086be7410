#pragma once

#include <QFont>
#include <QString>

#include <optional>

#include "Utilities/Extentions/AttributedText.h"
#include "Utilities/Extentions/LabelText.h"
#include "core/Word.h"

namespace tessary {

// How the card turns a word's fields into text.

// The part-of-speech tag: parentheses removed, then "n", "v", "adj" and "adv" (exactly) spelt
// out; anything else as it is. None when the word has no type (the tag is hidden).
std::optional<QString> partOfSpeechText(const Word* word);

// "🇬🇧" + puk + " 🇺🇸" + pus; none unless the word has both spellings (the line is cleared).
std::optional<QString> phoneticText(const Word* word);

// The phonetic line as the label shows it, with "@" raising the character after it.
AttributedText phoneticLine(const QString& text);
// `text` wrapped at `width` in `font` as a label wraps it, cut to its first `lines` lines with
// "…" ending the last one when there were more; empty when `lines` is below 1.
QString textInLines(const QString& text, const QFont& font, qreal width, int lines);
// How many lines `text` takes wrapped at `width` in `font`.
int lineCount(const QString& text, const QFont& font, qreal width);
// `text` with every run's font `scale` times its size (pixel sizes rounded, at least 1).
AttributedText scaledText(const AttributedText& text, double scale);

// The word's name lower-cased; empty when there is none.
QString nameText(const Word* word);

QString toQString(TextView text);

}  // namespace tessary
