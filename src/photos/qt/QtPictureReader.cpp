/*
 * Decodes any format Qt's readers handle, from an already opened file descriptor. When Qt reports
 * a header size, that size is checked against the picture cost, and the allocation limit is set
 * from the decode budget before the single full read. The orientation comes from the reader but is
 * applied by OrientedFit. Each row is converted by format: RGB32 is taken as it is, ARGB32 is
 * darkened over black, premultiplied data drops its alpha, and any other format goes through
 * QImage::pixel.
 */
#include "photos/qt/QtPictureReader.h"

#include "photos/OrientedFit.h"
#include "photos/PictureBounds.h"
#include "util/Error.h"

#include <QFile>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <algorithm>
#include <climits>

namespace vm {
namespace {

// Qt's transformations are listed in EXIF's order.
Orientation OrientationOf(QImageIOHandler::Transformations t)
{
    // Switching on the flags as an int matches the exact combinations only; any other value gives
    // orientation 1.
    switch (int(t)) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
    }
}

// Turns the reader's error into the reason text; any kind not listed keeps Qt's own message in
// brackets.
std::string ReasonOf(const QImageReader& reader)
{
    switch (reader.error()) {
    case QImageReader::UnsupportedFormatError: return "its content is no picture format this program reads";
    case QImageReader::DeviceError: return "it cannot be read";
    default: return "its picture data is damaged (" + reader.errorString().toStdString() + ")";
    }
}

// Straight or premultiplied alpha: the show's background is black.
Pixel OverBlack(QRgb p)
{
    const unsigned a = qAlpha(p);
    if (a == 255)
        return Pixel(p & 0xFFFFFF);
    // For example, straight 0x80FF4020 gives 0x802010.
    return Pixel((qRed(p) * a / 255) << 16 | (qGreen(p) * a / 255) << 8 | qBlue(p) * a / 255);
}

} // namespace

Bitmap DecodeWithQt(RegularFile file, PictureSize screen)
{
    QFile device;
    // Release hands the descriptor to QFile, which closes it through AutoCloseHandle; if open
    // fails, nobody owns it, so it is closed here.
    const int fd = file.Release();
    if (!device.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Error("it cannot be read");
    }
    QImageReader reader(&device); // the format from the content, whatever the name
    reader.setAutoTransform(false); // turned upright in the fit, without a full-size copy
    const QSize header = reader.size();
    // Some readers report no size before decoding; then the early check is skipped and only the
    // allocation limit bounds the read.
    if (header.isValid())
        CheckPictureCost({header.width(), header.height()}, uint64_t(header.width()) * uint64_t(header.height()) * 4);
    // The budget in bytes is shifted into megabytes and capped for Qt's int parameter. For
    // example, 512 MiB gives 512.
    reader.setAllocationLimit(int(std::min<uint64_t>(DecodeMemoryBudget() >> 20, INT_MAX)));
    const Orientation orientation = OrientationOf(reader.transformation());
    const QImage image = reader.read();
    if (image.isNull())
        throw Error(ReasonOf(reader));

    const PictureSize decoded{image.width(), image.height()};
    // The fitted size comes from the upright size: with orientation 6, a 4000x3000 image is fitted
    // as 3000x4000.
    OrientedFit fit(decoded, orientation, FittedSize(UprightSize(decoded, orientation), screen));
    const QImage::Format format = image.format();
    for (int y = 0; y < decoded.height; ++y) {
        if (!fit.Wants(y))
            continue;
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (format == QImage::Format_RGB32)
            fit.PutWith(y, [row](int x) { return Pixel(row[x] & 0xFFFFFF); });
        else if (format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied)
            fit.PutWith(y, [row, premultiplied = format == QImage::Format_ARGB32_Premultiplied](int x) {
                // Premultiplied channels are already scaled by alpha, so dropping the alpha gives
                // the colour over black.
                return premultiplied ? Pixel(row[x] & 0xFFFFFF) : OverBlack(row[x]);
            });
        else
            fit.PutWith(y, [&image, y](int x) { return OverBlack(image.pixel(x, y)); });
    }
    return fit.Take();
}

} // namespace vm
