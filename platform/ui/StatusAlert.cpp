/*
 * Shows a passing notice on a frosted panel in the middle of the window. showFor photographs the
 * window where the panel will be, blurs that picture, presents the overlay without taking the
 * keyboard and starts the timer that dismisses it. paintEvent then draws the stored picture, a
 * light veil, the image and the two texts. It shares its measurements with panelRect, so a change
 * to a gap or font in one must be made in the other.
 */
#include "platform/ui/StatusAlert.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "platform/ui/AppFonts.h"
#include "platform/ui/Icons.h"

namespace tessary {

namespace {
constexpr int kPanelWidth = 250;
constexpr int kImageSize = 90;
constexpr int kFadeMs = 200;

// Averages each pixel with its `r` neighbours on both sides, along rows or columns. A running sum
// makes the cost independent of `r`: each step adds the pixel entering the window and subtracts
// the one leaving it. With r = 1, a channel reading 10, 40, 70 starts at 10 + 10 + 40 = 60 and
// gives 20; adding 70 and subtracting 10 gives 120, so 40; then 180, so 60.
void boxBlurPass(QImage& img, int r, bool horizontal) {
    const int w = img.width(), h = img.height();
    const int outer = horizontal ? h : w, inner = horizontal ? w : h;
    std::vector<QRgb> line(static_cast<std::size_t>(inner));
    for (int o = 0; o < outer; ++o) {
        auto px = [&](int i) -> QRgb& {
            return horizontal ? reinterpret_cast<QRgb*>(img.scanLine(o))[i]
                              : reinterpret_cast<QRgb*>(img.scanLine(i))[o];
        };
        // Read from a copy, because the line is overwritten while earlier pixels are still needed
        // for the subtraction.
        for (int i = 0; i < inner; ++i) line[static_cast<std::size_t>(i)] = px(i);
        int sr = 0, sg = 0, sb = 0, sa = 0;
        // Past either end the edge pixel is repeated, so borders don't darken.
        auto at = [&](int i) { return line[static_cast<std::size_t>(std::clamp(i, 0, inner - 1))]; };
        for (int i = -r; i <= r; ++i) {
            QRgb c = at(i);
            sr += qRed(c), sg += qGreen(c), sb += qBlue(c), sa += qAlpha(c);
        }
        const int n = 2 * r + 1;
        for (int i = 0; i < inner; ++i) {
            px(i) = qRgba(sr / n, sg / n, sb / n, sa / n);
            QRgb add = at(i + r + 1), sub = at(i - r);
            sr += qRed(add) - qRed(sub), sg += qGreen(add) - qGreen(sub);
            sb += qBlue(add) - qBlue(sub), sa += qAlpha(add) - qAlpha(sub);
        }
    }
}
}  // namespace

QImage blurred(const QImage& source, int radius) {
    // Premultiplied, so that transparent pixels don't bleed their colour into the average. The
    // source stays as it was: QImage makes its own copy on the first write.
    QImage img = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (img.isNull() || radius <= 0) return img;
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(img, radius, true);
        boxBlurPass(img, radius, false);
    }
    return img;
}

StatusAlert::StatusAlert(const QString& imageName, QString title, QString message, QWidget* host)
    : Overlay(host), imageName_(imageName), title_(std::move(title)), message_(std::move(message)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRect StatusAlert::panelRect() const {
    const int textWidth = kPanelWidth - 32;
    const QFontMetrics titleMetrics(systemFont(23, QFont::Bold)), messageMetrics(systemFont(16));
    const int titleHeight =
        titleMetrics.boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap | Qt::AlignHCenter, title_).height();
    const int messageHeight =
        messageMetrics.boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap | Qt::AlignHCenter, message_)
            .height();
    // The same stack as paintEvent draws: a title 28 high and a message 20 high give 24 + 90 + 16
    // + 28 + 8 + 20 + 24 = 210. The image's space is counted even if there is no such image.
    const int height = 24 + kImageSize + 16 + titleHeight + 8 + messageHeight + 24;
    return QRect((width() - kPanelWidth) / 2, (this->height() - height) / 2, kPanelWidth, height);
}

void StatusAlert::showFor(double seconds) {
    // Take the window as it is beneath the panel before showing ourselves over it.
    setGeometry(window()->rect());
    const QRect panel = panelRect();
    // The panel's rectangle serves for the window as well, since the overlay covers it from its
    // top left corner.
    const QImage under = window()->grab(panel).toImage();
    backdrop_ = blurred(under, 12);
    presentOverlay(Keyboard::leave);  // it passes: the keyboard stays where the user is
    // Tied to this object, so the timer does nothing if the alert is gone by then.
    QTimer::singleShot(static_cast<int>(seconds * 1000), this, [this] { dismissOverlay(kFadeMs); });
}

void StatusAlert::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect panel = panelRect();
    QPainterPath shape;
    shape.addRoundedRect(panel, 10, 10);
    p.setClipPath(shape);
    if (!backdrop_.isNull()) p.drawImage(panel, backdrop_);
    p.fillRect(panel, QColor(255, 255, 255, 200));  // the prominent, light frosting
    p.setClipping(false);

    const QPixmap image = iconPixmap(imageName_, QSize(kImageSize, kImageSize), devicePixelRatioF());
    int y = panel.top() + 24;
    if (!image.isNull()) p.drawPixmap(panel.center().x() - kImageSize / 2, y, image);
    y += kImageSize + 16;
    const QRect textArea(panel.left() + 16, y, panel.width() - 32, panel.bottom() - y);
    p.setPen(QColor(60, 60, 67));
    p.setFont(systemFont(23, QFont::Bold));
    // Receives the space the wrapped title really took, which is where the message starts from.
    QRect used;
    p.drawText(textArea, Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop, title_, &used);
    p.setFont(systemFont(16));
    p.drawText(textArea.adjusted(0, used.height() + 8, 0, 0), Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop,
               message_);
}

}  // namespace tessary
