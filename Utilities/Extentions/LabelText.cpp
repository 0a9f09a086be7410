#include "Utilities/Extentions/LabelText.h"

#include <QTextBoundaryFinder>

#include "core/TextHead.h"

namespace tessary {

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
    const std::string_view head = utf8Head(*text, kLabelTextBytes);
    return labelText(QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size())));
}

}  // namespace tessary
