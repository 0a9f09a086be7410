#include "Controllers/Play/CardText.h"

#include <QTextBoundaryFinder>

#include "platform/ui/AppFonts.h"

namespace tessary {

QString toQString(TextView text) {
    return text ? QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size())) : QString();
}

std::optional<QString> partOfSpeechText(const Word* word) {
    if (!word || !word->type()) return std::nullopt;
    QString type = labelText(word->type());
    type.remove('(');
    type.remove(')');
    if (type == "n") return QString("noun");
    if (type == "v") return QString("verb");
    if (type == "adj") return QString("adjective");
    if (type == "adv") return QString("adverb");
    return type;
}

std::optional<QString> phoneticText(const Word* word) {
    if (!word || !word->puk() || !word->pus()) return std::nullopt;
    return QString("🇬🇧") + labelText(word->puk()) + QString(" 🇺🇸") + labelText(word->pus());
}

AttributedText phoneticLine(const QString& text) {
    AttributedText line = superscriptText(text);
    // Helvetica has no flags. With the app's colour emoji family behind it, as every other card
    // text has, the flags are found at the first try instead of after asking every installed
    // font in turn, for each size the line is drawn at.
    const std::vector<AttributedText::Run> runs = line.runs();
    for (const AttributedText::Run& run : runs) {
        TextAttributes attributes = run.attributes;
        attributes.font = withAppFallbacks(attributes.font);
        line.setAttributes(run.start, run.length, attributes);
    }
    return line;
}

QString nameText(const Word* word) {
    if (!word || !word->name()) return {};
    return labelText(word->name()).toLower();
}

QString labelText(QString text) {
    if (text.size() <= kLabelTextLimit) return text;
    // Only the head is searched for a boundary, so the cost does not grow with the text.
    const qsizetype room = kLabelTextLimit - 1;  // one unit for the ellipsis
    // A few units past the cut, so the character that starts there is seen whole.
    QString head = text.left(room + 8);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head);
    graphemes.setPosition(room);
    qsizetype cut = graphemes.isAtBoundary() ? room : graphemes.toPreviousBoundary();
    if (cut < 0) cut = 0;
    head.truncate(cut);
    head.append(QChar(0x2026));
    return head;
}

QString labelText(TextView text) {
    if (!text) return {};
    // A UTF-16 unit never takes more than three bytes of UTF-8, so this head holds more units
    // than the limit whenever the field is cut here.
    constexpr std::size_t budget = 4 * static_cast<std::size_t>(kLabelTextLimit);
    if (text->size() <= budget) return labelText(toQString(text));
    std::size_t end = budget;
    while (end > 0 && (static_cast<unsigned char>((*text)[end]) & 0xC0) == 0x80) --end;  // not mid-character
    return labelText(QString::fromUtf8(text->data(), static_cast<qsizetype>(end)));
}

}  // namespace tessary
