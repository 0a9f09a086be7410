#include "CardText.h"

namespace tessary {

QString toQString(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

std::optional<QString> partOfSpeechText(const Word* word) {
    if (!word || !word->type) return std::nullopt;
    QString type = QString::fromStdString(*word->type);
    type.remove('(');
    type.remove(')');
    if (type == "n") return QString("noun");
    if (type == "v") return QString("verb");
    if (type == "adj") return QString("adjective");
    if (type == "adv") return QString("adverb");
    return type;
}

std::optional<QString> phoneticText(const Word* word) {
    if (!word || !word->puk || !word->pus) return std::nullopt;
    return QString("🇬🇧") + QString::fromStdString(*word->puk) + QString(" 🇺🇸") + QString::fromStdString(*word->pus);
}

AttributedText phoneticLine(const QString& text) { return superscriptText(text); }

QString nameText(const Word* word) {
    if (!word || !word->name) return {};
    return QString::fromStdString(*word->name).toLower();
}

}  // namespace tessary
