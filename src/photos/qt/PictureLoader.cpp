/*
 * Loads photo files for the show. DecodeFile opens the file, reads its first bytes and passes the
 * file to the chosen format's decoder, or to Qt's reader when that format has none.
 * LoadPictureFitted wraps every failure in one message that names the path. LoadPictureForScreen
 * and LoaderForScreen add the optional blurred fill on top of it.
 */
#include "photos/PictureLoader.h"

#include "photos/PhotoFile.h"
#include "photos/PhotoFormats.h"
#include "photos/qt/QtPictureReader.h"
#include "raster/BlurredFill.h"
#include "raster/StretchCopy.h"
#include "util/Error.h"

namespace vm {
namespace {

Bitmap DecodeFile(const std::string& path, PictureSize screen)
{
    RegularFile file = OpenPhotoFile(path);
    const std::vector<uint8_t> head = ReadPhotoHead(file, kFormatProbeBytes);
    const PhotoFormat& format = ChoosePhotoFormat(head, path);
    // The file is moved into whichever decoder runs, which then owns it.
    return format.decode ? format.decode(std::move(file), screen) : DecodeWithQt(std::move(file), screen);
}

} // namespace

Bitmap RescaleImage(const Bitmap& source, PictureSize screen)
{
    const PictureSize size{source.Width(), source.Height()};
    const PictureSize fitted = FittedSize(size, screen);
    // A source that already fits is returned whole, with no stretch.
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

ScreenLoader LoaderForScreen(PictureSize screen, bool fill)
{
    // screen and fill are captured by value, so the loader stays usable after the caller's values
    // are gone.
    return [screen, fill](const std::string& path) { return LoadPictureForScreen(path, screen, fill); };
}

} // namespace vm
