/*
 * Compares drawing through a PaintCache with drawing straight onto an image, and counts
 * recordings() to tell a fresh drawing from a copy. drawCardBits is the content in each test and
 * canvas gives the filled image it lands on. The tests vary the painter's ratio, shift and
 * rotation, since these decide whether a kept recording still fits.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "tests/ui/InkBounds.h"
#include "Views/PaintCache.h"

namespace tessary {
namespace {

using testing::largestDifference;

// White text with a colour flag and a rounded border, as the card draws them.
void drawCardBits(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Open Sans"));
    font.setPixelSize(17);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QPointF(6, 22), QStringLiteral("🇬🇧/kənˈsɪd(ə)rəb(ə)l/ tall"));
    p.drawText(QPointF(10, 46), QStringLiteral("enough to be noticed"));
    p.setPen(QPen(Qt::white, 1));
    p.drawRoundedRect(QRectF(4.5, 52.5, 90, 20), 3, 3);
}

QImage canvas(qreal ratio) {
    // The size is in device pixels, rounded: 160 by 90 at ratio 1.25 is 200 by 112.5 and becomes
    // 200 by 113. Setting the ratio afterwards lets painters go on working in points.
    QImage image((QSizeF(160, 90) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0xE2, 0x60, 0x4A));  // a card colour under the texts
    return image;
}

TEST(PaintCache, CopiesGiveThePixelsOfDrawingDirectlyAtEachRatioAndPlace) {
    struct Case {
        qreal ratio;
        QPointF shift;  // where the painter puts the area, fractions of a point included
    };
    // Several shifts end between device pixels: 0.4 at ratio 1.25 is half a pixel, and 0.5 at
    // ratio 3 is one and a half.
    const Case cases[] = {{1, {0, 0}},   {2, {0, 0}},      {3, {0, 0}},       {3, {7, 5}},
                          {1.5, {1, 1}}, {1.25, {0.4, 0}}, {2, {0.25, 0.75}}, {3, {0.5, 0.5}}};
    const QRect area(0, 0, 100, 80);
    for (const Case& c : cases) {
        QImage direct = canvas(c.ratio);
        {
            QPainter p(&direct);
            p.translate(c.shift);
            p.setClipRect(area);
            drawCardBits(p);
        }
        PaintCache cache;
        QImage copied = canvas(c.ratio);
        for (int frame = 0; frame < 2; ++frame) {
            // Each frame starts from a fresh background, or the second would blend its smooth
            // edges over the first one's and differ from the direct drawing.
            copied = canvas(c.ratio);
            QPainter p(&copied);
            p.translate(c.shift);
            cache.draw(p, area, drawCardBits);
        }
        EXPECT_EQ(cache.recordings(), 1) << "ratio " << c.ratio << ": the second frame is a copy";
        // Premultiplied pixels kept between the two steps may round one level apart, no more;
        // the glyphs are rasterised at the ratio, as drawing directly does, so nothing is blurred.
        EXPECT_LE(largestDifference(direct, copied), 1) << "ratio " << c.ratio << " shift " << c.shift.x();
    }
}

TEST(PaintCache, DrawsAgainWhenTheRatioThePlaceOrTheContentChanges) {
    PaintCache cache;
    const QRect area(0, 0, 100, 80);
    auto frame = [&](qreal ratio, QPointF shift = {}) {
        QImage image = canvas(ratio);
        QPainter p(&image);
        p.translate(shift);
        cache.draw(p, area, drawCardBits);
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
        int recordings;
    };
    // The steps share one cache, so the counts add up and the order matters. Going back to ratio 2
    // records a third time because the recording for ratio 3 has taken the place of the first.
    const Step steps[] = {
        {"first frame", [&] { frame(2); }, 1},
        {"same frame again", [&] { frame(2); }, 1},
        {"another ratio", [&] { frame(3); }, 2},
        {"back to the first ratio", [&] { frame(2); }, 3},
        {"moved by whole device pixels",
         [&] {
             frame(2, {1, 0});
         },
         3},
        {"moved by half a device pixel",
         [&] {
             // At ratio 2 a shift of 1 is two whole pixels and the recording still fits, while
             // 1.25 is two and a half, so the glyph edges fall differently.
             frame(2, {1.25, 0});
         },
         4},
        {"content changed",
         [&] {
             // Ratio and shift are those of the step before, so it is the call to invalidate()
             // that brings the new recording.
             cache.invalidate();
             frame(2, {1.25, 0});
         },
         5},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(cache.recordings(), step.recordings) << step.what;
    }
}

TEST(PaintCache, ARotatingPainterIsDrawnOnDirectly) {
    PaintCache cache;
    QImage image = canvas(2);
    QPainter p(&image);
    p.rotate(10);
    int paints = 0;
    cache.draw(p, QRect(0, 0, 100, 80), [&](QPainter& painter) {
        ++paints;
        drawCardBits(painter);
    });
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(cache.recordings(), 0);
}

}  // namespace
}  // namespace tessary
