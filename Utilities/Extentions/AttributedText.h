#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace tessary {

struct TextAttributes {
    QFont font;
    qreal baselineOffset = 0;  // points; positive raises the text
    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

// Text plus runs of attributes that cover it: one line of mixed fonts and baseline offsets,
// for labels that show more than one style (see AttributedLabel).
class AttributedText {
public:
    struct Run {
        qsizetype start = 0;
        qsizetype length = 0;
        TextAttributes attributes;
        friend bool operator==(const Run&, const Run&) = default;
    };

    AttributedText() = default;
    AttributedText(QString text, const TextAttributes& attributes);

    const QString& text() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }
    // In text order, without gaps or overlaps; neighbours always differ.
    const std::vector<Run>& runs() const { return runs_; }
    TextAttributes attributesAt(qsizetype index) const;

    // Replaces whatever attributes the UTF-16 units [start, start + length) had.
    void setAttributes(qsizetype start, qsizetype length, const TextAttributes& attributes);

    // The one line's measures, in points: its width, its height above and below the baseline
    // (raised runs included) and each run's advance. Measuring shapes the text, so callers that
    // need them more than once keep them.
    struct Measures {
        qreal width = 0;
        qreal ascent = 0;
        qreal descent = 0;
        std::vector<qreal> advances;
        QSizeF size() const { return {width, ascent + descent}; }
    };
    Measures measure() const;

    // Natural size of the one line, in points.
    QSizeF size() const { return measure().size(); }
    // Draws the line with the painter's pen inside `rect`, placed by `alignment`.
    void draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment) const;

    // The pieces draw() draws: each run's text, font and baseline origin.
    struct PlacedRun {
        QString text;
        QFont font;
        QPointF origin;
    };
    std::vector<PlacedRun> place(const QRectF& rect, Qt::Alignment alignment) const {
        return place(rect, alignment, measure());
    }
    // The same with the line's measures at hand.
    std::vector<PlacedRun> place(const QRectF& rect, Qt::Alignment alignment, const Measures& line) const;

    friend bool operator==(const AttributedText&, const AttributedText&) = default;

private:
    void merge();

    QString text_;
    std::vector<Run> runs_;
};

// The phonetic line's styling: every "@" is removed and raises the one character after it
// (10-point Helvetica, 5 points up); everything else is 14-point Helvetica. A marker at the very
// end raises nothing; two markers in a row raise the same character.
AttributedText superscriptText(const QString& text);

}  // namespace tessary
