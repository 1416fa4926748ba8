#pragma once
// A bitmap as the bytes of a Windows bitmap file: 24 bits a pixel, rows bottom
// up, each padded to four bytes; the format every desktop reads.
#include "raster/Bitmap.h"

#include <string>

namespace vm {

std::string EncodeBmp24(const Bitmap& bitmap);

} // namespace vm
