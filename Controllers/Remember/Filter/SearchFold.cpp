#include "Controllers/Remember/Filter/SearchFold.h"

namespace tessary {

namespace {

// Latin letters, plain and accented: Basic Latin, Latin-1, Extended-A and -B, IPA, and the
// Extended Additional block that holds most Vietnamese letters.
bool isLatin(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0x00C0 && c <= 0x02AF) ||
           (c >= 0x1E00 && c <= 0x1EFF);
}

// Latin letters that carry their stroke in the letter itself, so no decomposition removes it.
char16_t strippedStroke(char16_t c) {
    switch (c) {
        case 0x0111:
            return u'd';  // đ
        case 0x00F8:
            return u'o';  // ø
        case 0x0142:
            return u'l';  // ł
        case 0x0127:
            return u'h';  // ħ
        case 0x0180:
            return u'b';  // ƀ
        case 0x01B6:
            return u'z';  // ƶ
        default:
            return c;
    }
}

}  // namespace

QString foldedForSearch(QStringView text) {
    const QString decomposed = text.toString().toCaseFolded().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    bool afterLatin = false;
    for (const QChar ch : decomposed) {
        const bool mark = ch.category() == QChar::Mark_NonSpacing;
        if (mark && afterLatin) continue;  // an accent on a Latin letter
        if (!mark) afterLatin = isLatin(ch.unicode());
        out.append(QChar(strippedStroke(ch.unicode())));
    }
    return out;
}

}  // namespace tessary
