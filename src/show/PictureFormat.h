#pragma once
// Which decoder reads a photo. The file's first bytes decide where they can
// (a PNG named .heic is read as the PNG it is); the name decides only for
// formats without a signature (Targa) and for camera RAW files, which mostly
// look like TIFF.
#include <cstddef>
#include <cstdint>

namespace vm {

enum class PictureFormat {
    Jpeg, // libjpeg, ours
    Heif, // libheif
    Avif, // libavif
    Raw,  // libraw
    Tga,  // our Targa reader
    Qt,   // Qt's image readers (PNG, BMP, TIFF, WebP, GIF, icons, portable any-maps)
};

// How many leading bytes DetectPictureFormat wants to see.
constexpr size_t kFormatProbeBytes = 64;

// `byName`: the format the file's extension names (PictureFormatOfName).
PictureFormat DetectPictureFormat(const uint8_t* head, size_t size, PictureFormat byName);

} // namespace vm
