/*
 * Fills an overlay with four figures and a bar chart, taken from a single reading of the review
 * store. The constructor builds the widgets with the figures still blank; present() then reads the
 * store, writes the labels and chart, and shows the overlay, in that order. progress_ keeps that
 * reading, so the chart and progressState() agree with the labels, and ratings made later do not
 * show until present() runs again. Closing hands control back through the closed callback.
 */
#include "Controllers/Review/ProgressViewController.h"

#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "Controllers/Review/ProgressChart.h"
#include "Utilities/Extentions/Lazy.h"
#include "platform/ui/AppFonts.h"

namespace tessary {

namespace {

QLabel* whiteLabel(QWidget* parent, const char* name, const QFont& font) {
    auto* label = named(new QLabel(parent), name);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet("color:white;");
    return label;
}

}  // namespace

ProgressViewController::ProgressViewController(Services services, QWidget* host)
    : Overlay(host), services_(std::move(services)) {
    setObjectName("ProgressViewController");
    build();
}

void ProgressViewController::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(10);

    auto* top = new QHBoxLayout;
    auto* title = whiteLabel(this, "progressTitle", appFont("OpenSans-Bold", 24));
    title->setText(tr("Progress"));
    // The stretch of 1 gives the title the spare width, which pushes the button to the right edge.
    top->addWidget(title, 1);
    closeButton_ = named(new QPushButton(tr("Done"), this), "progressCloseButton");
    closeButton_->setCursor(Qt::PointingHandCursor);
    closeButton_->setStyleSheet(
        "QPushButton{color:white;background:transparent;border:1px solid white;border-radius:3px;padding:4px 12px;}"
        "QPushButton:pressed{background:rgba(255,255,255,40);}"
        "QPushButton:focus{background:rgba(255,255,255,28);}");
    connect(closeButton_, &QPushButton::clicked, this, &ProgressViewController::close);
    top->addWidget(closeButton_);
    column->addLayout(top);
    column->addSpacing(8);

    const QFont figure = appFont("OpenSans-Semibold", 17);
    dueLabel_ = whiteLabel(this, "dueTodayLabel", figure);
    reviewedLabel_ = whiteLabel(this, "reviewedTodayLabel", figure);
    streakLabel_ = whiteLabel(this, "streakLabel", figure);
    retentionLabel_ = whiteLabel(this, "retentionLabel", figure);
    for (QLabel* label : {dueLabel_, reviewedLabel_, streakLabel_, retentionLabel_}) column->addWidget(label);
    auto* retentionNote = whiteLabel(this, "retentionNote", appFont("OpenSans-Light", 14));
    retentionNote->setText(
        tr("Of your reviews of words already learnt, the share you remembered (not rated Again). "
           "The review aims to keep it at your desired retention."));
    column->addWidget(retentionNote);
    column->addSpacing(12);

    auto* chartTitle = whiteLabel(this, "chartTitle", appFont("OpenSans-Semibold", 14));
    chartTitle->setText(tr("Reviews a day, last 30 days"));
    column->addWidget(chartTitle);
    chart_ = named(new ProgressChart(this), "progressChart");
    chart_->setMinimumHeight(120);
    // The chart takes the height left over by the labels, and at least the 120 pixels set above.
    column->addWidget(chart_, 1);
    setFocusPolicy(Qt::StrongFocus);
}

void ProgressViewController::present() {
    showProgress();
    presentOverlay();
    // With the focus on Done, Space closes the view, and a key the button does not use, such as
    // Escape, travels up to keyPressEvent().
    closeButton_->setFocus(Qt::OtherFocusReason);
}

void ProgressViewController::close() {
    // The callback is copied so that running it after the dismissal needs nothing from this
    // object.
    auto closed = services_.closed;
    dismissOverlay(0, [closed] {
        if (closed) closed();
    });
}

void ProgressViewController::showProgress() {
    // The due count comes from the opener, as it depends on the day's limit of new words; with no
    // callback it is 0.
    progress_ = readProgress(*services_.store, services_.now(), services_.startOfDay,
                             services_.dueToday ? services_.dueToday() : 0);
    dueLabel_->setText(tr("Due today: %1").arg(progress_.dueToday));
    reviewedLabel_->setText(tr("Reviewed today: %1").arg(progress_.reviewedToday));
    streakLabel_->setText(tr("Days in a row: %1").arg(progress_.streak));
    // The share runs from 0 to 1, so 0.904 becomes 90.4 and shows as 90%. An empty value means no
    // ratings to judge by, which is told apart from a true 0%.
    retentionLabel_->setText(progress_.retention30
                                 ? tr("Retention, last 30 days: %1%").arg(std::lround(*progress_.retention30 * 100))
                                 : tr("Retention, last 30 days: none yet"));
    chart_->setCounts(progress_.perDay);
}

void ProgressViewController::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out before the test; Escape with Shift, Ctrl or Alt goes on to the
    // base class.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        close();
        return;
    }
    Overlay::keyPressEvent(event);
}

void ProgressViewController::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor("#1F2124"));
}

QJsonObject ProgressViewController::progressState() const {
    QJsonArray perDay;
    for (const std::size_t count : progress_.perDay) perDay.append(qint64(count));
    // Rounded to four decimals, so 0.916666 is given as 0.9167; a default QJsonValue is null,
    // which marks a missing share.
    const QJsonValue retention =
        progress_.retention30 ? QJsonValue(std::round(*progress_.retention30 * 10000) / 10000) : QJsonValue();
    // "open" turns false as soon as the dismissal starts, even if the view can still be seen.
    return QJsonObject{{"open", isVisible() && !isDismissing()},
                       {"dueToday", qint64(progress_.dueToday)},
                       {"reviewedToday", qint64(progress_.reviewedToday)},
                       {"streak", progress_.streak},
                       {"retention30", retention},
                       {"perDay", perDay},
                       {"retentionText", retentionLabel_->text()}};
}

}  // namespace tessary
