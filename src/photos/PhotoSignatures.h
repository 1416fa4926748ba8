#pragma once
// What a photo file's first bytes say about its format, one test a row of the
// format table (PhotoFormats.h). Pure functions of the bytes; any thread.
#include <cstdint>
#include <span>

namespace vm {

enum class Signature {
    None,   // not this format's bytes
    Shared, // a container other formats use too: TIFF holds camera RAW as well as plain pictures
    Own,    // this format's and no other's
};

using HeadBytes = std::span<const uint8_t>;

Signature JpegSignature(HeadBytes head);
// The ISO base media file type box: HEIF, AVIF and Canon's CR3 differ by its brands.
Signature HeifSignature(HeadBytes head);
Signature AvifSignature(HeadBytes head);
Signature RawSignature(HeadBytes head);
// Targa has no signature: only its name says what it is.
Signature NoSignature(HeadBytes head);
// What Qt's readers know by their bytes: PNG, GIF, BMP, WebP, and TIFF (shared).
Signature QtSignature(HeadBytes head);

} // namespace vm
