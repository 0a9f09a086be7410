/*
 * Holds a string as runs of attributes, lets a range be restyled, and lays the runs out on one
 * line for drawing. The runs stay in order and cover the text without gaps or overlaps, which the
 * drawing relies on. measure() finds the run widths and the line's extents, place() turns them
 * into an origin per run, and draw() paints the result. superscriptText() uses the same pieces to
 * raise each character that follows a marker.
 */
#include "Utilities/Extentions/AttributedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace tessary {

AttributedText::AttributedText(QString text, const TextAttributes& attributes) : text_(std::move(text)) {
    // An empty text has no runs, so attributesAt() falls through to the default attributes.
    if (!text_.isEmpty()) runs_.push_back({0, text_.size(), attributes});
}

TextAttributes AttributedText::attributesAt(qsizetype index) const {
    for (const Run& run : runs_) {
        if (index >= run.start && index < run.start + run.length) return run.attributes;
    }
    return {};
}

void AttributedText::setAttributes(qsizetype start, qsizetype length, const TextAttributes& attributes) {
    // A range is cut to the text: with 5 characters, start 3 and length 10 covers 3 to 5. A
    // negative length counts as zero and changes nothing.
    start = std::clamp<qsizetype>(start, 0, text_.size());
    const qsizetype end = std::clamp<qsizetype>(start + std::max<qsizetype>(length, 0), start, text_.size());
    if (start == end) return;
    std::vector<Run> result;
    for (const Run& run : runs_) {
        const qsizetype runEnd = run.start + run.length;
        if (runEnd <= start || run.start >= end) {
            result.push_back(run);
            continue;
        }
        // One run can leave a piece on both sides: restyling 4 to 6 inside a run from 0 to 10
        // keeps 0 to 4 and 6 to 10.
        if (run.start < start) result.push_back({run.start, start - run.start, run.attributes});
        if (runEnd > end) result.push_back({end, runEnd - end, run.attributes});
    }
    result.push_back({start, end - start, attributes});
    // The new run was added last, and merge() compares neighbours only, so the order must be
    // restored first.
    std::sort(result.begin(), result.end(), [](const Run& a, const Run& b) { return a.start < b.start; });
    runs_ = std::move(result);
    merge();
}

void AttributedText::merge() {
    std::vector<Run> merged;
    for (const Run& run : runs_) {
        if (!merged.empty() && merged.back().attributes == run.attributes &&
            merged.back().start + merged.back().length == run.start) {
            merged.back().length += run.length;
        } else {
            merged.push_back(run);
        }
    }
    runs_ = std::move(merged);
}

// Each run is measured once: measuring shapes the text afresh every time, and a colour emoji
// is decoded from its bitmap each time it is shaped.
AttributedText::Measures AttributedText::measure() const {
    Measures line;
    line.advances.reserve(runs_.size());
    for (const Run& run : runs_) {
        const QFontMetricsF metrics(run.attributes.font);
        line.advances.push_back(metrics.horizontalAdvance(text_.mid(run.start, run.length)));
        line.width += line.advances.back();
        // A positive offset raises the run, so it needs more room above the baseline and less
        // below.
        line.ascent = std::max(line.ascent, metrics.ascent() + run.attributes.baselineOffset);
        line.descent = std::max(line.descent, metrics.descent() - run.attributes.baselineOffset);
    }
    return line;
}

std::vector<AttributedText::PlacedRun> AttributedText::place(const QRectF& rect, Qt::Alignment alignment,
                                                             const Measures& line) const {
    // The line is not clipped or wrapped: centred text wider than rect sticks out equally on both
    // sides.
    qreal x = rect.left();
    if (alignment & Qt::AlignHCenter)
        x = rect.center().x() - line.width / 2;
    else if (alignment & Qt::AlignRight)
        x = rect.right() - line.width;
    qreal top = rect.top();
    if (alignment & Qt::AlignVCenter)
        top = rect.center().y() - (line.ascent + line.descent) / 2;
    else if (alignment & Qt::AlignBottom)
        top = rect.bottom() - (line.ascent + line.descent);
    const qreal baseline = top + line.ascent;

    std::vector<PlacedRun> placed;
    placed.reserve(runs_.size());
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const Run& run = runs_[i];
        // The runs share one baseline, and y grows downwards, so raising a run means subtracting
        // its offset.
        placed.push_back({text_.mid(run.start, run.length), run.attributes.font,
                          QPointF(x, baseline - run.attributes.baselineOffset)});
        x += line.advances[i];
    }
    return placed;
}

void AttributedText::draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment) const {
    painter.save();
    for (const PlacedRun& run : place(rect, alignment)) {
        painter.setFont(run.font);
        painter.drawText(run.origin, run.text);
    }
    painter.restore();
}

AttributedText superscriptText(const QString& text) {
    QString working = text;
    std::vector<qsizetype> positions;
    // Each marker is removed before the next search, so the positions index the stripped text:
    // "a@b@c" becomes "abc" with positions 1 and 2.
    for (qsizetype at = working.indexOf(u'@'); at >= 0; at = working.indexOf(u'@')) {
        positions.push_back(at);
        working.remove(at, 1);
    }
    // Sizes are in points, which are the window's logical pixels.
    QFont base(QStringLiteral("Helvetica"));
    base.setPixelSize(14);
    QFont small(QStringLiteral("Helvetica"));
    small.setPixelSize(10);

    AttributedText result(working, TextAttributes{base, 0});
    for (qsizetype at : positions) {
        // A marker at the very end has no character after it and is just removed.
        if (at < working.size()) result.setAttributes(at, 1, TextAttributes{small, 5});
    }
    return result;
}

}  // namespace tessary
