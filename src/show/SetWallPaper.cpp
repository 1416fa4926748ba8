/*
 * Makes a photo the desktop wallpaper. The photo is decoded as a JPEG at its own size, encoded as
 * a 24-bit BMP and written atomically to a fixed file in the data folder. That path is then handed
 * to ApplyWallpaper.
 */
#include "show/SetWallPaper.h"

#include "photos/JpegDecoder.h"
#include "platform/Paths.h"
#include "raster/BmpFile.h"
#include "util/AtomicFile.h"

#include <limits>

namespace vm {

std::string WallpaperBitmapPath() { return Paths::DataDir() + "/Vistamoor Wallpaper.bmp"; }

Bitmap DecodeWallpaperPhoto(const std::string& photoPath)
{
    // A bound no photo reaches: the wallpaper keeps the photo's own size.
    constexpr int kUnbounded = std::numeric_limits<int>::max();
    return LoadJpegFitted(photoPath, {kUnbounded, kUnbounded});
}

WallpaperOutcome SetWallPaper(const std::string& photoPath, std::string_view currentDesktop, const CommandRunner& run)
{
    const std::string bitmapPath = WallpaperBitmapPath();
    // Decoding and writing throw before ApplyWallpaper runs, so a failure never reaches the
    // desktop.
    WriteFileAtomically(bitmapPath, EncodeBmp24(DecodeWallpaperPhoto(photoPath)));
    return ApplyWallpaper(bitmapPath, currentDesktop, run);
}

} // namespace vm
