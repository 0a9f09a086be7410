#pragma once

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

// The word's name lower-cased; empty when there is none.
QString nameText(const Word* word);

QString toQString(TextView text);

}  // namespace tessary
