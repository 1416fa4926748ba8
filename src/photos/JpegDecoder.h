#pragma once
// JPEG photos through libjpeg. A photo much larger than the screen is decoded
// at the smallest of the library's DCT scales (n/8) that is still at least its
// fitted size, and each decoded row goes straight to its place in the fitted,
// upright bitmap (EXIF orientation), so no full-size bitmap is ever made.
// The work per picture is bounded: at most kMaxJpegScans scans, at most
// kMaxPicturePixels pixels, and no more memory than PictureBounds allow.
#include "photos/FitPicture.h"
#include "photos/Orientation.h"
#include "raster/Bitmap.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vm {

// The picture's size from its header; throws vm::Error when it is no JPEG.
PictureSize JpegSize(const std::string& path);

// Decodes the JPEG, turns it upright and fits it to `screen` (FittedSize of the
// upright size). Throws vm::Error naming the file when it can't be decoded.
Bitmap LoadJpegFitted(const std::string& path, PictureSize screen);

// The same from bytes in memory; `name` is used in error messages.
Bitmap DecodeJpegFitted(const uint8_t* data, size_t size, PictureSize screen, const std::string& name);

// The same from an open file or from memory; the error names only the reason.
Bitmap DecodeJpegFile(FILE* file, PictureSize screen);
Bitmap DecodeJpegBytes(const uint8_t* data, size_t size, PictureSize screen);

// Embedded previews (camera RAW) that carry their orientation elsewhere:
// `orientation` overrides the EXIF one when it is not 0.
Bitmap DecodeJpegBytes(const uint8_t* data, size_t size, PictureSize screen, Orientation orientation);

// The DCT scale numerator (1..8, over 8) libjpeg should use for a picture of
// `picture` size to reach at least `fitted` (both in stored orientation).
int JpegScaleFor(PictureSize picture, PictureSize fitted);

} // namespace vm
