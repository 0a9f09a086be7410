// Paint time of one bent-card frame of the arc at 375 by 667 points, at device pixel ratios
// 1, 2 and 3, measured beside filling the same image with one colour in the same run. Then the
// whole player card (texts, flags and buttons on the arc) painted by the real screen during a
// bounce, beside the bare arc control in the same bends, in a fresh process per ratio (the
// ratio is the platform's scale factor there), with the CPU a swipe costs per card.
//
// Usage: bench_arc_paint [rounds] [cards]   (default 300 frames per ratio, 20 cards)
// Last line: RESULT frame_ms_dpr1=<x> frame_ms_dpr2=<x> frame_ms_dpr3=<x> dpr3_vs_fill=<x>
//            card_frame_ms_dpr1=<x> card_frame_ms_dpr2=<x> card_frame_ms_dpr3=<x>
//            card_vs_arc_dpr3=<x> swipe_cpu_ms_per_card=<x>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/ArcGeometry.h"
#include "Views/ArcPainter.h"
#include "bench/arc_paint/CardFrames.h"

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

// One fresh process per ratio; its last line is "CARD first new frame arc cpu".
bool cardFramesAt(int dpr, int cards, tessary::bench::CardFrameTimes* out) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", QString::number(dpr));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--card-frames", QString::number(cards)});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) return false;
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return false;
    const QStringList f = lines.last().split(' ');
    if (f.size() != 6 || f[0] != "CARD") return false;
    *out = {f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), cards};
    return true;
}

int cardFramesChild(int argc, char** argv) {
    QApplication app(argc, argv);
    const int cards = argc > 2 ? std::max(3, std::atoi(argv[2])) : 20;
    const auto t = tessary::bench::measureCardFrames(cards);
    std::printf("CARD %.4f %.4f %.4f %.4f %.4f\n", t.firstFrameMs, t.newCardFrameMs, t.cardFrameMs, t.arcFrameMs,
                t.swipeCpuMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--card-frames") return cardFramesChild(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const int cards = argc > 2 ? std::max(3, std::atoi(argv[2])) : 20;

    Timing t[4];
    for (int dpr = 1; dpr <= 3; ++dpr) {
        t[dpr] = measure(dpr, rounds);
        std::printf("dpr %d: %dx%d px  frame %.3f ms  fill %.3f ms  (%.2fx fill)  swept bands only %.3f ms\n", dpr,
                    375 * dpr, 667 * dpr, t[dpr].frameMs, t[dpr].fillMs, t[dpr].frameMs / t[dpr].fillMs, t[dpr].bandMs);
    }
    std::printf("goal: a full frame under 2 ms at ratio 3 (one 60 Hz frame is 16.7 ms)\n");

    tessary::bench::CardFrameTimes c[4];
    for (int dpr = 1; dpr <= 3; ++dpr) {
        if (!cardFramesAt(dpr, cards, &c[dpr])) {
            std::fprintf(stderr, "bench_arc_paint: the card run at ratio %d failed\n", dpr);
            return 1;
        }
        std::printf(
            "dpr %d card: first frame of the process %.3f ms, first frame of a new card %.3f ms, "
            "bounce frame %.3f ms against the bare arc %.3f ms (%.2fx); swipe CPU per card %.2f ms (%d cards)\n",
            dpr, c[dpr].firstFrameMs, c[dpr].newCardFrameMs, c[dpr].cardFrameMs, c[dpr].arcFrameMs,
            c[dpr].cardFrameMs / c[dpr].arcFrameMs, c[dpr].swipeCpuMs, c[dpr].cards);
    }
    std::printf("goal: a whole card frame at most 1.5x the arc alone at ratio 3\n");
    std::printf(
        "RESULT frame_ms_dpr1=%.3f frame_ms_dpr2=%.3f frame_ms_dpr3=%.3f dpr3_vs_fill=%.2f "
        "card_frame_ms_dpr1=%.3f card_frame_ms_dpr2=%.3f card_frame_ms_dpr3=%.3f card_vs_arc_dpr3=%.2f "
        "swipe_cpu_ms_per_card=%.2f\n",
        t[1].frameMs, t[2].frameMs, t[3].frameMs, t[3].frameMs / t[3].fillMs, c[1].cardFrameMs, c[2].cardFrameMs,
        c[3].cardFrameMs, c[3].cardFrameMs / c[3].arcFrameMs, c[1].swipeCpuMs);
    return 0;
}
