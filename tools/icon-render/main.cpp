// icon-render: draws the program's SVG icon into PNG files of the hicolor
// sizes at build time. Usage: icon-render ICON.svg OUTDIR SIZE...
// Writes OUTDIR/SIZExSIZE/apps/vistamoor.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon-render ICON.svg OUTDIR SIZE...\n");
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = QString(argv[i]).toInt();
        QImageReader reader(QString::fromLocal8Bit(argv[1]), "svg");
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (image.isNull() || size <= 0) {
            std::fprintf(stderr, "icon-render: can't draw %s at %s: %s\n", argv[1], argv[i],
                         qPrintable(reader.errorString()));
            return 1;
        }
        const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        QDir().mkpath(folder);
        if (!image.save(folder + "/vistamoor.png")) {
            std::fprintf(stderr, "icon-render: can't write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
