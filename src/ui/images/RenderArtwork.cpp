// Renders the artwork's SVG sources into the PNG files the program carries, at the designed size
// and at two and three times that size for high-density screens (QIcon picks the "@2x"/"@3x"
// files by itself). Pictures from PNG need no SVG plugin at start-up, which keeps the start fast.
//
// Regenerate after editing an SVG:
//   cmake --build build --target render-artwork
//   QT_QPA_PLATFORM=offscreen build/src/render-artwork src/ui/images src/ui/images/*.svg
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: render-artwork <output dir> <file.svg>...\n");
        return 2;
    }
    for (const QString &svg : args.mid(2)) {
        const QSize designed = QImage(svg).size();
        if (designed.isEmpty()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(svg));
            return 1;
        }
        const QIcon source(svg);
        const QString stem = args.at(1) + QLatin1Char('/') + QFileInfo(svg).completeBaseName();
        for (int scale : {1, 2, 3}) {
            QImage image(designed * scale, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            source.paint(&painter, image.rect());
            painter.end();
            const QString file =
                stem + (scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale)) + ".png";
            if (!image.save(file, "PNG", 9)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
