#include "Controllers/Play/CardText.h"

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

}  // namespace tessary
