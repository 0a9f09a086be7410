#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStyledItemDelegate>

#include <string>
#include <string_view>

#include "core/Word.h"

namespace tessary {

// The part of speech as the remember list shows it: "(n)", "(v)", "(adj)" and "(adv)" spelt
// out, any other stored text as it is.
QString typeDisplayText(std::string_view type);

// What one row shows of a word: the word with its part of speech, and its meaning below in
// the meaning language. `word` is kept (without its recordings) so the row can be deleted.
struct WordRow {
    Word word;
    QString name;
    QString meaning;
};

// The remember list's row: paints the name line in bold 14 and the meaning line in regular
// 12, both white, 10 points in from the edges and apart, each on one line cut short with an
// ellipsis. A row is as tall as its lines and margins; a line without text takes no height.
class WordTableViewCell final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr const char* reuseIdentifier = "cell";
    static constexpr int kMargin = 10;
    // The model role of the meaning line; the name line is Qt::DisplayRole.
    static constexpr int MeaningRole = Qt::UserRole + 1;

    explicit WordTableViewCell(QObject* parent = nullptr);

    // The row's texts for a word (none: both empty) in a meaning language.
    static WordRow configure(const Word* word, std::string_view language);

    const QFont& nameFont() const { return nameFont_; }
    const QFont& meanFont() const { return meanFont_; }
    int rowHeight(const QString& name, const QString& meaning) const;
    // The height of a row with both lines: what rows not measured yet are taken to be.
    int estimatedRowHeight() const { return rowHeight("x", "x"); }
    // Where the two lines sit in a row of `width` (row coordinates); an empty line has no height.
    QRect nameRect(int width, const QString& name) const;
    QRect meanRect(int width, const QString& name, const QString& meaning) const;
    // A line as drawn in a row of `width`.
    QString shownName(const QString& name, int width) const;
    QString shownMeaning(const QString& meaning, int width) const;

    // Draws the two lines of a row whose content starts at `rect`'s top left.
    void paintRow(QPainter* painter, const QRect& rect, const QString& name, const QString& meaning) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static int lineHeight(const QFontMetrics& metrics, const QString& text);

    QFont nameFont_;
    QFont meanFont_;
    QFontMetrics nameMetrics_;
    QFontMetrics meanMetrics_;
};

}  // namespace tessary
