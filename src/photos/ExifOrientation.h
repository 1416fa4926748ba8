#pragma once
// The orientation tag (0x0112) of a picture's EXIF block, read by the
// caption's EXIF reader: only IFD0 is looked at, every offset is checked
// against the block, and anything unexpected means upright.
#include "photos/Orientation.h"

#include <cstddef>
#include <cstdint>

namespace vm {

// `app1`: the payload of a JPEG APP1 segment ("Exif", two zero bytes, TIFF data).
Orientation ExifOrientationOfApp1(const uint8_t* app1, size_t size);

// `tiff`: TIFF data starting at its byte-order mark (as HEIF and WebP store EXIF).
Orientation ExifOrientationOfTiff(const uint8_t* tiff, size_t size);

} // namespace vm
