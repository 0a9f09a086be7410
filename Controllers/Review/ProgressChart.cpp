/*
 * Draws one bar a day, each scaled against the busiest day, with that day's count as the label at
 * the top. setCounts() stores the counts and asks for a repaint, and paintEvent() works from those
 * counts alone. The last entry is today and stands at the right edge in its own colour.
 */
#include "Controllers/Review/ProgressChart.h"

#include <QPainter>

#include <algorithm>

namespace tessary {

namespace {

constexpr int kLabelHeight = 16;
constexpr int kGap = 2;

}  // namespace

ProgressChart::ProgressChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAccessibleName(tr("Reviews a day, last 30 days"));
}

void ProgressChart::setCounts(const std::array<std::size_t, ReviewProgress::kDays>& perDay) {
    counts_ = perDay;
    update();
}

void ProgressChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A strip is kept free above for the highest count and below for the day labels.
    const QRect area = rect().adjusted(0, kLabelHeight, 0, -kLabelHeight);
    const std::size_t busiest = *std::max_element(counts_.begin(), counts_.end());

    painter.setPen(QColor(255, 255, 255, 90));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, width(), kLabelHeight), Qt::AlignLeft | Qt::AlignVCenter, QString::number(busiest));
    painter.drawText(QRect(0, area.bottom() + 1, width(), kLabelHeight), Qt::AlignRight | Qt::AlignVCenter,
                     tr("today"));
    painter.drawText(QRect(0, area.bottom() + 1, width(), kLabelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     tr("30 days ago"));
    // With no reviews the base line and labels still show; leaving here also avoids dividing by
    // zero below.
    if (busiest == 0 || area.height() <= 0) return;

    // The slot stays fractional so that rounding does not build up across the chart. At width 320
    // with 30 days it is about 10.67: bars are 10 - 2 = 8 wide and the last starts at 309.
    const double slot = static_cast<double>(area.width()) / ReviewProgress::kDays;
    const int barWidth = std::max(1, static_cast<int>(slot) - kGap);
    for (int day = 0; day < ReviewProgress::kDays; ++day) {
        const std::size_t count = counts_[static_cast<std::size_t>(day)];
        if (count == 0) continue;
        // At least a pixel for any day with a rating, so no reviewed day looks empty.
        const int height = std::max(1, static_cast<int>(static_cast<double>(area.height()) *
                                                        static_cast<double>(count) / static_cast<double>(busiest)));
        const int x = area.left() + static_cast<int>(slot * day);
        const QColor colour = day == ReviewProgress::kDays - 1 ? QColor("#F5A623") : QColor("#4A90E2");
        // QRect::bottom() is the last row inside the area, so adding 1 makes each bar end on that
        // row.
        painter.fillRect(x, area.bottom() + 1 - height, barWidth, height, colour);
    }
}

}  // namespace tessary
