#include "Views/SexyArcView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "Views/ArcPainter.h"
#include "Utilities/Extentions/Contrast.h"
#include "Utilities/Extentions/PaletteColor.h"
#include "Utilities/Extentions/SharedColors.h"

namespace tessary {

namespace {

Rgb toRgb(const QColor& color) {
    return color.rgb() & 0xFFFFFFu;
}
QColor toColor(Rgb rgb) {
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

}  // namespace

SexyArcView::SexyArcView()
    : QWidget(nullptr),
      arc_(ArcGeometry::Colors{toRgb(colors::arcInitialCard()), toRgb(colors::darkBackground()),
                               toRgb(colors::deepRed())}),
      ticker_(std::make_unique<DisplayFrameTicker>(this)),
      nextColor_([] { return randomPaletteColor(); }) {
    // Every pixel is painted here, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    pan_ = new PanGestureRecognizer(this);
    // A click that wobbles a little (on the word, the speaker, the language label) is not a
    // swipe: the card moves only once the pointer has travelled as far as a phone's pan needs.
    pan_->setMinimumDistance(kPanSlop);
    pan_->setShouldBegin([this] { return shouldBeginPan(); });
    connect(pan_, &PanGestureRecognizer::panned, this, &SexyArcView::handlePan);
}

SexyArcView::~SexyArcView() {
    if (ticker_) ticker_->stop();
}

void SexyArcView::setFrameTicker(std::unique_ptr<FrameTicker> ticker) {
    if (!ticker || isTicking()) return;
    ticker_ = std::move(ticker);
}

void SexyArcView::setHighContrast(bool on) {
    if (highContrast_ == on) return;
    highContrast_ = on;
    update();
}

ArcGeometry::Colors SexyArcView::shownColors() const {
    ArcGeometry::Colors colors = arc_.colors();
    if (highContrast_) {
        for (Rgb* rgb : {&colors.card, &colors.surround, &colors.next})
            *rgb = toRgb(darkenedForWhiteText(toColor(*rgb)));
    }
    return colors;
}

QColor SexyArcView::primaryColor() const {
    return toColor(shownColors().card);
}
QColor SexyArcView::bgrColor() const {
    return toColor(shownColors().next);
}
QColor SexyArcView::surroundColor() const {
    return toColor(shownColors().surround);
}

QPainterPath SexyArcView::cardPath() const {
    return arcPath(arc_);
}

void SexyArcView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arc_.setSize(width(), height());
}

void SexyArcView::paintEvent(QPaintEvent* event) {
    arc_.setSize(width(), height());
    arc_.firstLayout();
    ArcGeometry shown = arc_;
    shown.setColors(shownColors());
    QPainter painter(this);
    // While the card moves only the bands its edges sweep are repainted; painting each of them
    // on its own keeps the rest of the card untouched.
    for (const QRect& rect : event->region()) {
        painter.setClipRect(rect);
        paintArc(painter, shown, rect);
    }
}

void SexyArcView::mousePressEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

void SexyArcView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void SexyArcView::mouseReleaseEvent(QMouseEvent* event) {
    event->setAccepted(event->button() == Qt::LeftButton);
}

bool SexyArcView::shouldBeginPan() {
    if (arc_.isBounced()) return false;
    // Without a delegate the card still bends and recolours; nobody is told.
    return delegate_ ? delegate_->arcViewShouldBeginSwipe() : true;
}

void SexyArcView::handlePan(PanGestureRecognizer::State state) {
    const QPointF t = pan_->translation();
    switch (state) {
        case PanGestureRecognizer::State::began:
            arc_.setSize(width(), height());
            arc_.panBegan();
            break;
        case PanGestureRecognizer::State::changed: {
            const double fromX = arc_.center().x;
            arc_.panChanged(t.x(), t.y());
            updateBent(fromX);
            break;
        }
        case PanGestureRecognizer::State::ended:
            if (arc_.panEnded(t.x(), toRgb(nextColor_ ? nextColor_() : colors::deepTeal()))) {
                update();  // new colours everywhere
                startBounce();
            }
            break;
        case PanGestureRecognizer::State::cancelled: {
            const double fromX = arc_.center().x;
            arc_.panCancelled();
            updateBent(fromX);
            break;
        }
        default:
            break;
    }
}

bool SexyArcView::performSwipe(Direction direction) {
    if (!shouldBeginPan()) return false;
    arc_.setSize(width(), height());
    if (!arc_.panBegan()) return false;
    // The smallest movement that points the right way: right to left asks for the next card.
    const double tx = direction == Direction::right ? -1.0 : 1.0;
    if (arc_.panEnded(tx, toRgb(nextColor_ ? nextColor_() : colors::deepTeal()))) {
        update();
        startBounce();
        return true;
    }
    return false;
}

void SexyArcView::startBounce() {
    QPointer<SexyArcView> self(this);
    if (delegate_) delegate_->arcViewDidSwipe(arc_.direction());
    if (!self || !arc_.isBounced()) return;
    if (ticker_ && !ticker_->isRunning()) ticker_->start([this](double seconds) { tick(seconds); });
}

void SexyArcView::tick(double seconds) {
    const double fromX = arc_.center().x;
    const bool ended = arc_.tick(seconds);
    updateBent(fromX);
    if (ended) finishBounce();
}

void SexyArcView::finishBounce() {
    QPointer<SexyArcView> self(this);
    if (delegate_) delegate_->arcViewDidFinishBounce();
    if (!self) return;
    arc_.finishBounce();
    if (ticker_) ticker_->stop();
}

void SexyArcView::updateBent(double fromX) {
    if (!arc_.isPlaced()) return;
    const auto before = arc_.bentBands(fromX);
    const auto after = arc_.bentBands(arc_.center().x);
    // Room for the antialiased 1-point outline on either side of an edge.
    constexpr double margin = 2;
    QRegion dirty;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const double left = std::min(before[i].left, after[i].left) - margin;
        const double right = std::max(before[i].right, after[i].right) + margin;
        const int x0 = std::max(0, static_cast<int>(std::floor(left)));
        const int x1 = std::min(width(), static_cast<int>(std::ceil(right)));
        if (x1 > x0) dirty += QRect(x0, 0, x1 - x0, height());
    }
    if (!dirty.isEmpty()) update(dirty);
}

}  // namespace tessary
