#pragma once

#include <QString>

#include "core/TextHead.h"
#include "core/Word.h"

namespace tessary {

// The most UTF-16 units a label or a list row is given. Far more than any card or row can
// show; a longer text (a damaged or hostile entry) would take seconds to lay out or lower-case.
inline constexpr qsizetype kLabelTextLimit = 4096;
// The most UTF-8 bytes that can hold kLabelTextLimit units: a UTF-16 unit never takes more
// than three bytes of UTF-8, so a field cut here still holds more units than the limit.
inline constexpr std::size_t kLabelTextBytes = kShownTextBytes;
static_assert(kLabelTextBytes >= 3 * static_cast<std::size_t>(kLabelTextLimit));

// `text` as a label takes it: as it is up to kLabelTextLimit units, otherwise cut at the
// last whole character (grapheme) that fits and ended with "…".
QString labelText(QString text);
// The same for a word's field, converting only the head of a long one; empty for none.
QString labelText(TextView text);

}  // namespace tessary
