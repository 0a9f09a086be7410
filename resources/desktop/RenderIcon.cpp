// Renders the app icon's SVG to square PNGs at build time: render-icon SVG OUTDIR SIZE...
// writes OUTDIR/SIZE.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render-icon SVG OUTDIR SIZE...\n");
        return 2;
    }
    // The platform has to be chosen before the QGuiApplication is built, because Qt loads its
    // platform plugin there; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(".")) return 1;
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        // toInt gives 0 for text that is not a number, so "abc" and "-16" both stop the run here
        // with 2, while PNGs of earlier sizes stay on disk.
        if (size <= 0) return 2;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        // The painter finishes with the image before it is saved.
        painter.end();
        if (!image.save(out.filePath(QStringLiteral("%1.png").arg(size)))) return 1;
    }
    return 0;
}
