/*
 * Reads picture files into the program's Bitmap and writes Bitmaps back out, through Qt's image
 * reader and writer. Loading checks the format the reader reports, while saving picks PNG or PPM
 * from the path's extension, compared with SameText.
 */
#include "ImageFiles.h"

#include "transitions/qt/RasterImage.h"
#include "util/DelphiText.h"
#include "util/Error.h"

#include <QImageReader>
#include <QString>

namespace vm::tool {
namespace {

std::string Extension(const std::string& path)
{
    const auto dot = path.rfind('.');
    // Text after the last dot: "shot.PNG" gives "PNG". A path with no dot gives empty text, which
    // SaveImageFile rejects.
    return dot == std::string::npos ? "" : path.substr(dot + 1);
}

} // namespace

Bitmap LoadImageFile(const std::string& path)
{
    QImageReader reader(QString::fromStdString(path));
    // Taken from the reader rather than from the name, lower-cased so the comparison below is
    // exact.
    const QByteArray format = reader.format().toLower();
    const QImage image = reader.read();
    if (image.isNull())
        throw Error("can't read picture \"" + path + "\": " + reader.errorString().toStdString());
    // Checked only after a successful read, so an unreadable file reports the reader's error
    // rather than a format complaint.
    if (format != "png" && format != "jpeg" && format != "jpg" && format != "bmp" && format != "ppm")
        throw Error("\"" + path + "\" is " + format.toStdString() + ", not PNG, JPEG, BMP or PPM");
    return BitmapFromImage(image);
}

void SaveImageFile(const Bitmap& image, const std::string& path)
{
    const std::string ext = Extension(path);
    if (!SameText(ext, "png") && !SameText(ext, "ppm"))
        throw Error("output \"" + path + "\" must end in .png or .ppm");
    // The Qt format name follows the extension already accepted above, so anything other than png
    // here means ppm.
    if (!ImageOnBitmap(image).save(QString::fromStdString(path), SameText(ext, "png") ? "PNG" : "PPM"))
        throw Error("can't write \"" + path + "\"");
}

} // namespace vm::tool
