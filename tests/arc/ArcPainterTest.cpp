#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "Views/ArcPainter.h"

namespace tessary {
namespace {

struct Difference {
    int largest = 0;  // largest channel difference
    int over = 0;     // pixels differing by more than the allowance
};

Difference compare(const QImage& a, const QImage& b, int allowance) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int diff = std::max({std::abs(qRed(ra[x]) - qRed(rb[x])), std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                       std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
            d.largest = std::max(d.largest, diff);
            if (diff > allowance) ++d.over;
        }
    }
    return d;
}

QImage render(const ArcGeometry& arc, int dpr, bool plainly) {
    QImage image(QSize(375, 667) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::magenta);  // anything left unpainted shows
    QPainter painter(&image);
    const QRectF all(0, 0, 375, 667);
    plainly ? paintArcPlainly(painter, arc, all) : paintArc(painter, arc, all);
    return image;
}

// The banded painting is an optimisation: it must look like the whole outline filled and
// stroked, at every density, for drags either way, shallow or deep, high or low.
TEST(ArcPainter, BandedPaintingLooksLikeThePlainOutline) {
    struct Drag {
        double tx, ty;
    };
    const Drag drags[] = {{0, 0}, {-1, 0}, {-100, 0}, {-100, -60}, {-260, 250}, {80, 0}, {200, -300}, {-30, 400}};
    for (int dpr = 1; dpr <= 3; ++dpr) {
        for (const Drag drag : drags) {
            ArcGeometry arc({0x4A90E2, 0x1F2124, 0xB71C1C});
            arc.setSize(375, 667);
            arc.firstLayout();
            arc.panBegan();
            arc.panChanged(drag.tx, drag.ty);
            const QImage banded = render(arc, dpr, false);
            const QImage plain = render(arc, dpr, true);
            // Edge pixels differ a little in coverage (the plain outline's curves are flattened
            // more coarsely, and its fill and stroke blend twice); nowhere is a wrong colour
            // painted, and few pixels differ noticeably at all. The card and surround differ by
            // 190 in blue.
            const Difference d = compare(banded, plain, 72);
            EXPECT_EQ(d.over, 0) << "dpr " << dpr << " drag " << drag.tx << "," << drag.ty << " largest " << d.largest;
            EXPECT_LE(compare(banded, plain, 24).over, banded.width() * banded.height() / 1000)
                << "dpr " << dpr << " drag " << drag.tx << "," << drag.ty;
        }
    }
}

TEST(ArcPainter, DeepDragsAcrossTheWholeWidthFallBackToThePlainOutline) {
    ArcGeometry arc;
    arc.setSize(375, 667);
    arc.firstLayout();
    arc.panBegan();
    arc.panChanged(-480, 0);
    const Difference d = compare(render(arc, 2, false), render(arc, 2, true), 0);
    EXPECT_EQ(d.largest, 0);
}

}  // namespace
}  // namespace tessary
