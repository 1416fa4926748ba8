/*
 * Turns a photo file into a bitmap for a screen of a given size. The file's first bytes pick the
 * decoder, and every decoder is given the screen size. Any failure comes out as one Error that
 * names the path. When fill is set, the result is passed on to FillScreenWithBlur with the
 * screen's width and height.
 */
#include "show/PictureLoader.h"

#include "raster/BlurredFill.h"
#include "raster/StretchCopy.h"
#include "show/JpegDecoder.h"
#include "show/PhotoDecoders.h"
#include "show/PhotoFile.h"
#include "show/PictureFiles.h"
#include "show/qt/QtPictureReader.h"
#include "util/Error.h"

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace vm {
namespace {

Bitmap DecodeFile(const std::string& path, PictureSize screen)
{
    RegularFile file = OpenPhotoFile(path);
    const std::vector<uint8_t> head = ReadPhotoHead(file, kFormatProbeBytes);
    // The file's content is probed first; the format taken from the file name, or else the Qt
    // reader, is only the fallback handed to DetectPictureFormat.
    const PictureFormat format =
        DetectPictureFormat(head.data(), head.size(), PictureFormatOfName(path).value_or(PictureFormat::Qt));
    using Decode = Bitmap (*)(const uint8_t*, size_t, PictureSize);
    Decode fromBytes = nullptr;
    switch (format) {
    case PictureFormat::Jpeg: {
        // The descriptor's ownership moves from file to the stdio stream, whose deleter closes it;
        // if fdopen fails, nothing owns the descriptor yet, so it is closed by hand.
        const int fd = file.Release();
        std::unique_ptr<FILE, int (*)(FILE*)> stream(fdopen(fd, "rb"), std::fclose);
        if (!stream) {
            ::close(fd);
            throw Error("it cannot be read");
        }
        return DecodeJpegFile(stream.get(), screen);
    }
    case PictureFormat::Qt: return DecodeWithQt(std::move(file), screen);
    case PictureFormat::Heif: fromBytes = DecodeHeif; break;
    case PictureFormat::Avif: fromBytes = DecodeAvif; break;
    case PictureFormat::Raw: fromBytes = DecodeRaw; break;
    case PictureFormat::Tga: fromBytes = DecodeTarga; break;
    }
    // Only the byte decoders' cases get here: the whole file is read into memory and handed over
    // with the screen size.
    const std::vector<uint8_t> bytes = ReadPhotoFile(file);
    return fromBytes(bytes.data(), bytes.size(), screen);
}

} // namespace

Bitmap RescaleImage(const Bitmap& source, PictureSize screen)
{
    const PictureSize size{source.Width(), source.Height()};
    const PictureSize fitted = FittedSize(size, screen);
    // A size that FittedSize leaves unchanged returns the source as it is, without a stretch; for
    // example, an 800 x 600 source fitted to 800 x 600 copies no pixels through StretchBlt.
    if (fitted == size)
        return source;
    Bitmap target(fitted.width, fitted.height);
    StretchBlt(target, 0, 0, fitted.width, fitted.height, source, 0, 0, size.width, size.height);
    return target;
}

Bitmap LoadPictureFitted(const std::string& path, PictureSize screen)
{
    try {
        return DecodeFile(path, screen);
    } catch (const std::bad_alloc&) {
        throw Error("Cannot read the photo \"" + path + "\": there is not enough memory to decode it");
    } catch (const std::exception& e) {
        throw Error("Cannot read the photo \"" + path + "\": " + e.what());
    }
}

Bitmap LoadPictureForScreen(const std::string& path, PictureSize screen, bool fill)
{
    Bitmap picture = LoadPictureFitted(path, screen);
    return fill ? FillScreenWithBlur(picture, screen.width, screen.height) : picture;
}

} // namespace vm
