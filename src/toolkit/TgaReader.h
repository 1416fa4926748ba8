#pragma once
// Truevision Targa pictures, every kind the format allows: uncompressed and
// run-length encoded; true colour (15, 16, 24, 32 bits), grey (8 bits, or 16
// with alpha) and colour-mapped (8- or 16-bit indices into a map of 15 to 32
// bits); with or without the 2.0 footer; rows from the bottom or the top,
// columns from either side. Plain code over bytes in memory; any thread.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vm {

enum class TgaAlpha {
    None,          // opaque: no alpha bits, or the file says they mean nothing
    Straight,      // alpha beside unchanged colours
    Premultiplied, // colours already multiplied by alpha (2.0 attributes type 4)
};

struct TgaInfo {
    int width = 0;
    int height = 0;
    int imageType = 0;  // 1, 2, 3 or those + 8 (run-length encoded)
    int pixelDepth = 0; // bits per stored pixel or index
    bool topDown = false;
    bool rightToLeft = false;
    bool hasFooter = false; // "TRUEVISION-XFILE." at the end
};

struct TgaImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, rows top to bottom, left to right
    TgaAlpha alpha = TgaAlpha::None;
};

// The header alone; throws vm::Error with the reason when it is no Targa file
// this reader can decode.
TgaInfo ReadTgaInfo(const uint8_t* data, size_t size);

// The whole picture, upright. Refuses (vm::Error) pictures of more than
// `maxPixels` and files too short to hold what their header claims, before
// allocating the picture.
TgaImage DecodeTga(const uint8_t* data, size_t size, uint64_t maxPixels);

} // namespace vm
