/*
 * Turns a stored word into the two texts of a row, then measures and paints those texts.
 * configure() makes the strings once, already cut to label size; paint() and sizeHint() later read
 * such strings back from the model's roles. Height, line rectangles and drawing all rest on the
 * same margin and the same line heights, so a row's measured size and its painted content agree
 * only while these sums are changed together.
 */
#include "Controllers/Remember/Views/WordTableViewCell.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "Utilities/Extentions/LabelText.h"
#include "platform/ui/AppFonts.h"
#include "core/TextCase.h"
#include "core/TextHead.h"
#include "core/WordStore.h"

namespace tessary {

namespace {

// The id (whole: it names the word) and the start of the name, type and meanings: what a row
// needs of its word, in a block of its own so a row never holds a stored word's recordings.
Word rowWord(const Word& word) {
    static constexpr Word::Field kShown[] = {Word::Field::name, Word::Field::type, Word::Field::vi, Word::Field::en,
                                             Word::Field::kr,   Word::Field::jp,   Word::Field::cn};
    return wordHead(word, kShown, kLabelTextBytes);
}

}  // namespace

// Only these four exact spellings are spelt out; any other text passes through labelText().
QString typeDisplayText(std::string_view type) {
    if (type == "(n)") return "(noun)";
    if (type == "(v)") return "(verb)";
    if (type == "(adj)") return "(adjective)";
    if (type == "(adv)") return "(adverb)";
    return labelText(TextView(type));
}

// The metrics are built from the fonts, so the fonts must stay declared before them in the class.
WordTableViewCell::WordTableViewCell(QObject* parent)
    : QStyledItemDelegate(parent),
      nameFont_(appFont("OpenSans-Bold", 14)),
      meanFont_(appFont("OpenSans-Regular", 12)),
      nameMetrics_(nameFont_),
      meanMetrics_(meanFont_) {}

// A null word gives a row with both texts empty, and a word without a meaning in the language
// leaves only the meaning empty.
WordRow WordTableViewCell::configure(const Word* word, std::string_view language) {
    WordRow row;
    if (!word) return row;
    row.word = rowWord(*word);
    // Cut as a card label is, before any lower-casing or layout: a long field would otherwise
    // take seconds to convert and measure each time the row is made.
    row.name = labelText(word->name());
    // The joined text is cut again, since adding the type can make it longer than a label may be.
    // A type shows only beside a name: "run" with "(v)" becomes "run (verb)".
    if (word->type() && word->name()) row.name = labelText(row.name + " " + typeDisplayText(*word->type()));
    if (const TextView meaning = word->meaning(language))
        row.meaning = labelText(QString::fromStdString(lowercased(utf8Head(*meaning, kLabelTextBytes))));
    return row;
}

int WordTableViewCell::lineHeight(const QFontMetrics& metrics, const QString& text) {
    return text.isEmpty() ? 0 : metrics.height();
}

int WordTableViewCell::rowHeight(const QString& name, const QString& meaning) const {
    return kMargin + lineHeight(nameMetrics_, name) + kMargin + lineHeight(meanMetrics_, meaning) + kMargin;
}

QRect WordTableViewCell::nameRect(int width, const QString& name) const {
    // A row narrower than its two side margins gets a width of 0 rather than a negative one.
    return {kMargin, kMargin, std::max(0, width - 2 * kMargin), lineHeight(nameMetrics_, name)};
}

QRect WordTableViewCell::meanRect(int width, const QString& name, const QString& meaning) const {
    // Must match the first three terms of rowHeight(), or the meaning would leave its place in the
    // row.
    const int top = kMargin + lineHeight(nameMetrics_, name) + kMargin;
    return {kMargin, top, std::max(0, width - 2 * kMargin), lineHeight(meanMetrics_, meaning)};
}

QString WordTableViewCell::shownName(const QString& name, int width) const {
    return nameMetrics_.elidedText(name, Qt::ElideRight, nameRect(width, name).width());
}

QString WordTableViewCell::shownMeaning(const QString& meaning, int width) const {
    return meanMetrics_.elidedText(meaning, Qt::ElideRight, std::max(0, width - 2 * kMargin));
}

void WordTableViewCell::paintRow(QPainter* painter, const QRect& rect, const QString& name,
                                 const QString& meaning) const {
    // The painter belongs to the caller, so the shifted origin, pen and font are undone at the
    // end.
    painter->save();
    // Moving the origin lets nameRect() and meanRect() be used as they are, in row coordinates.
    painter->translate(rect.topLeft());
    painter->setPen(Qt::white);
    if (!name.isEmpty()) {
        painter->setFont(nameFont_);
        painter->drawText(nameRect(rect.width(), name), Qt::AlignLeft | Qt::AlignVCenter,
                          shownName(name, rect.width()));
    }
    if (!meaning.isEmpty()) {
        painter->setFont(meanFont_);
        painter->drawText(meanRect(rect.width(), name, meaning), Qt::AlignLeft | Qt::AlignVCenter,
                          shownMeaning(meaning, rect.width()));
    }
    painter->restore();
}

void WordTableViewCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    paintRow(painter, option.rect, index.data(Qt::DisplayRole).toString(), index.data(MeaningRole).toString());
}

QSize WordTableViewCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {option.rect.width(), rowHeight(index.data(Qt::DisplayRole).toString(), index.data(MeaningRole).toString())};
}

}  // namespace tessary
