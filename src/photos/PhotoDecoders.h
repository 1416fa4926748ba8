#pragma once
// The photo formats decoded from the file's bytes in memory: HEIF (libheif),
// AVIF (libavif), camera RAW (libraw) and Targa (our toolkit's reader). Each returns the picture
// upright (the format's own rotation and mirror boxes, or the camera's flip)
// and fitted to `screen`, refuses pictures beyond PictureBounds before it
// decodes, and throws vm::Error with the reason alone. Any thread.
#include "photos/FitPicture.h"
#include "raster/Bitmap.h"

#include <cstddef>
#include <cstdint>

namespace vm {

// Neither library decodes at a reduced size: one full decode, then the fit.
Bitmap DecodeHeif(const uint8_t* data, size_t size, PictureSize screen);
Bitmap DecodeAvif(const uint8_t* data, size_t size, PictureSize screen);

// The camera's embedded JPEG preview when it is at least the fitted size,
// otherwise a half-size decode of the raw data.
Bitmap DecodeRaw(const uint8_t* data, size_t size, PictureSize screen);

// Transparent parts over the show's black.
Bitmap DecodeTarga(const uint8_t* data, size_t size, PictureSize screen);

} // namespace vm
