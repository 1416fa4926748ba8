/*
 * Reads the EXIF orientation from either an APP1 payload or bare TIFF data through ReadIfd0Short.
 * It falls back to 1 for null input, a missing Exif identifier, a tag that can't be read, or a
 * value IsValidOrientation rejects.
 */
#include "photos/ExifOrientation.h"

#include "metadata/qvJpegInfo.h"

#include <cstring>

namespace vm {

Orientation ExifOrientationOfTiff(const uint8_t* tiff, size_t size)
{
    constexpr uint16_t kOrientationTag = 0x0112;
    if (tiff == nullptr)
        return 1;
    const std::optional<uint16_t> o = ReadIfd0Short({tiff, size}, kOrientationTag);
    return o && IsValidOrientation(*o) ? *o : 1;
}

Orientation ExifOrientationOfApp1(const uint8_t* app1, size_t size)
{
    static constexpr uint8_t kExifId[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (app1 == nullptr || size < sizeof kExifId || std::memcmp(app1, kExifId, sizeof kExifId) != 0)
        return 1;
    return ExifOrientationOfTiff(app1 + sizeof kExifId, size - sizeof kExifId);
}

} // namespace vm
