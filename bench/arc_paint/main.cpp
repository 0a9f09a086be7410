// Paint time of one bent-card frame of the arc at 375 by 667 points, at device pixel ratios
// 1, 2 and 3, measured beside filling the same image with one colour in the same run.
//
// Usage: bench_arc_paint [rounds]   (default 300 frames per ratio)
// Last line: RESULT frame_ms_dpr1=<x> frame_ms_dpr2=<x> frame_ms_dpr3=<x> dpr3_vs_fill=<x>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ArcGeometry.h"
#include "ArcPainter.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Timing {
    double frameMs;
    double fillMs;
    double bandMs;
};

// Frames alternate with fills so both see the same machine state; the control point moves a
// little every frame, as it does during a bounce.
Timing measure(int dpr, int rounds) {
    const QSize points(375, 667);
    QImage image(points * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    tessary::ArcGeometry arc;
    arc.setSize(points.width(), points.height());
    arc.firstLayout();
    arc.panBegan();

    std::vector<double> frames, fills, bands;
    const QColor fillColor(0x1F, 0x21, 0x24);
    volatile unsigned sink = 0;
    for (int i = -20; i < rounds; ++i) {
        arc.panChanged(-100 - (i % 7), 20 + (i % 5));

        auto start = Clock::now();
        {
            QPainter painter(&image);
            tessary::paintArc(painter, arc, QRectF(QPointF(0, 0), QSizeF(points)));
        }
        const double frame = msSince(start);
        sink = sink + image.constScanLine(image.height() / 2)[0];

        start = Clock::now();
        image.fill(fillColor);
        const double fill = msSince(start);
        sink = sink + image.constScanLine(image.height() / 2)[0];

        // What the view actually repaints while the bulge moves: the bands the edges sweep.
        start = Clock::now();
        {
            QPainter painter(&image);
            const auto b = arc.bentBands(arc.center().x);
            for (const auto& band : b) {
                const QRect area = QRectF(band.left - 4, 0, band.right - band.left + 8, points.height())
                                       .toAlignedRect()
                                       .intersected(QRect(QPoint(0, 0), points));
                if (area.isEmpty()) continue;
                painter.setClipRect(area);
                tessary::paintArc(painter, arc, area);
            }
        }
        const double band = msSince(start);
        sink = sink + image.constScanLine(image.height() / 2)[0];

        if (i >= 0) {
            frames.push_back(frame);
            fills.push_back(fill);
            bands.push_back(band);
        }
    }
    (void)sink;
    return {median(frames), median(fills), median(bands)};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;

    Timing t[4];
    for (int dpr = 1; dpr <= 3; ++dpr) {
        t[dpr] = measure(dpr, rounds);
        std::printf("dpr %d: %dx%d px  frame %.3f ms  fill %.3f ms  (%.2fx fill)  swept bands only %.3f ms\n", dpr,
                    375 * dpr, 667 * dpr, t[dpr].frameMs, t[dpr].fillMs, t[dpr].frameMs / t[dpr].fillMs,
                    t[dpr].bandMs);
    }
    std::printf("goal: a full frame under 2 ms at ratio 3 (one 60 Hz frame is 16.7 ms)\n");
    std::printf("RESULT frame_ms_dpr1=%.3f frame_ms_dpr2=%.3f frame_ms_dpr3=%.3f dpr3_vs_fill=%.2f\n", t[1].frameMs,
                t[2].frameMs, t[3].frameMs, t[3].frameMs / t[3].fillMs);
    return 0;
}
