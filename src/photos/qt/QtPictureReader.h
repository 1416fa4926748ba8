#pragma once
// The formats Qt's image readers decode (PNG, BMP, TIFF, WebP, GIF, icons,
// portable any-maps), read from an open file so any name works. One full
// decode, bounded by PictureBounds instead of Qt's fixed 128 MB limit, then
// upright (TIFF's orientation) and fitted in one pass. Any thread.
#include "photos/FitPicture.h"
#include "raster/Bitmap.h"
#include "util/RegularFile.h"

namespace vm {

// Throws vm::Error with the reason alone.
Bitmap DecodeWithQt(RegularFile file, PictureSize screen);

} // namespace vm
