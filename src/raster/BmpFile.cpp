/*
 * Builds an uncompressed 24-bit BMP file in memory. A 14-byte file header and a 40-byte info
 * header are written through Put16 and Put32, followed by the pixel rows from the bottom row up.
 * Each row is padded to a multiple of four bytes. Sizes are worked out in 64 bits before anything
 * is written, so a picture too large for the 32-bit size fields is refused with an Error rather
 * than wrapping.
 */
#include "raster/BmpFile.h"

#include "util/Error.h"

#include <cstdint>
#include <limits>

namespace vm {
namespace {

// Writes the value little-endian, low byte first, as the file format requires.
void Put16(std::string& out, uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

constexpr uint32_t kFileHeader = 14, kInfoHeader = 40;
constexpr int32_t kPixelsPerMetre = 2835; // 72 dots an inch

} // namespace

std::string EncodeBmp24(const Bitmap& bitmap)
{
    // Each row takes three bytes a pixel, rounded up to a multiple of four: a width of 5 gives 15
    // bytes, and (15 + 3) & ~3 = 16.
    const uint64_t stride = (uint64_t(bitmap.Width()) * 3 + 3) & ~uint64_t(3);
    const uint64_t imageSize = stride * uint64_t(bitmap.Height());
    // An empty bitmap is refused here too, so every file produced holds at least one pixel.
    if (bitmap.IsEmpty() || kFileHeader + kInfoHeader + imageSize > std::numeric_limits<uint32_t>::max())
        throw Error("A picture of " + std::to_string(bitmap.Width()) + " x " + std::to_string(bitmap.Height()) +
                    " pixels can't be stored as a bitmap file");
    std::string out;
    out.reserve(size_t(kFileHeader + kInfoHeader + imageSize));
    out += "BM";
    Put32(out, uint32_t(kFileHeader + kInfoHeader + imageSize));
    Put32(out, 0);
    Put32(out, kFileHeader + kInfoHeader);
    Put32(out, kInfoHeader);
    Put32(out, uint32_t(bitmap.Width()));
    Put32(out, uint32_t(bitmap.Height())); // positive: bottom-up rows
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0); // no compression
    Put32(out, uint32_t(imageSize));
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, 0);
    Put32(out, 0);
    // These are the zero bytes that fill out each row: one byte for a width of 5 (16 - 15).
    const size_t padding = size_t(stride - uint64_t(bitmap.Width()) * 3);
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        const Pixel* row = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Only the low three bytes of a pixel are written, as blue, green and red; the top
            // byte is left out.
            out += char(row[x] & 0xFF);         // blue
            out += char((row[x] >> 8) & 0xFF);  // green
            out += char((row[x] >> 16) & 0xFF); // red
        }
        out.append(padding, '\0');
    }
    return out;
}

} // namespace vm
