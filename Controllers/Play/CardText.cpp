#include "Controllers/Play/CardText.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QTextLayout>

#include <limits>
#include <utility>
#include <vector>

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
    // The four parts of speech in the learner's language; any other as the catalogue writes it.
    if (type == "n") return QCoreApplication::translate("PartOfSpeech", "noun");
    if (type == "v") return QCoreApplication::translate("PartOfSpeech", "verb");
    if (type == "adj") return QCoreApplication::translate("PartOfSpeech", "adjective");
    if (type == "adv") return QCoreApplication::translate("PartOfSpeech", "adverb");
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

namespace {

// Where each line of `text` starts, wrapped at `width` in `font` as a label wraps it: at most
// `most` lines, and whether there were more.
std::pair<std::vector<int>, bool> lineStarts(const QString& text, const QFont& font, qreal width, int most) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<int> starts;
    bool more = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (static_cast<int>(starts.size()) == most) {
            more = true;
            break;
        }
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    return {std::move(starts), more};
}

}  // namespace

int lineCount(const QString& text, const QFont& font, qreal width) {
    return static_cast<int>(lineStarts(text, font, width, std::numeric_limits<int>::max()).first.size());
}

QString textInLines(const QString& text, const QFont& font, qreal width, int lines) {
    if (lines < 1) return {};
    const auto [starts, more] = lineStarts(text, font, width, lines);
    if (!more) return text;
    // The last line kept holds the rest of the text, elided to the width.
    const int last = starts.back();
    return text.left(last) + QFontMetricsF(font).elidedText(text.mid(last), Qt::ElideRight, width);
}

AttributedText scaledText(const AttributedText& text, double scale) {
    AttributedText scaled = text;
    if (scale == 1.0) return scaled;
    for (const AttributedText::Run& run : text.runs()) {
        TextAttributes attributes = run.attributes;
        if (attributes.font.pixelSize() > 0)
            attributes.font.setPixelSize(qMax(1, qRound(attributes.font.pixelSize() * scale)));
        else if (attributes.font.pointSizeF() > 0)
            attributes.font.setPointSizeF(attributes.font.pointSizeF() * scale);
        scaled.setAttributes(run.start, run.length, attributes);
    }
    return scaled;
}

QString nameText(const Word* word) {
    if (!word || !word->name()) return {};
    return labelText(word->name()).toLower();
}

}  // namespace tessary
