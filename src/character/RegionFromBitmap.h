#pragma once
// A window shape from a picture: every pixel that is not the transparent colour.
#include "raster/Bitmap.h"
#include "raster/Region.h"

namespace vm {

// Row by row, each maximal run of pixels whose colour (the low 24 bits) is not
// `transparent` adds one rectangle; an empty bitmap gives an empty region.
Region RegionFromBitmap(const Bitmap& bitmap, Pixel transparent);

} // namespace vm
