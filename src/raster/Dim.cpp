#include "raster/Dim.h"

#include "raster/FastPaths.h"

#include <algorithm>
#include <cstdint>

namespace vm {
namespace {

// Blocks of pixels whose bytes are all scaled as 16-bit lanes, so the compiler
// vectorises it: c * percent + 50 stays below 2^16 and the division by the
// constant 100 becomes a multiply. The spare bytes are put back per block, which
// keeps the byte loop free of a per-lane factor (that alone makes it 7 times slower).
void DimBlocks(Pixel* __restrict pixels, size_t count, int percent)
{
    constexpr size_t kBlock = 16;
    const uint16_t factor = uint16_t(percent);
    size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        Pixel* block = pixels + i;
        Pixel spare[kBlock];
        for (size_t k = 0; k < kBlock; ++k)
            spare[k] = block[k] & 0xFF000000u;
        auto* bytes = reinterpret_cast<uint8_t*>(block);
        for (size_t k = 0; k < kBlock * 4; ++k)
            bytes[k] = uint8_t(uint16_t(bytes[k] * factor + 50) / 100);
        for (size_t k = 0; k < kBlock; ++k)
            block[k] = (block[k] & 0x00FFFFFFu) | spare[k];
    }
    for (; i < count; ++i)
        pixels[i] = DimPixel(pixels[i], percent);
}

} // namespace

void Dim(std::span<Pixel> pixels, int percent)
{
    percent = std::clamp(percent, kDimDarkest, kDimBrightest);
    if (percent == kDimBrightest)
        return;
    if (FastPathsEnabled()) {
        DimBlocks(pixels.data(), pixels.size(), percent);
        return;
    }
    for (Pixel& p : pixels)
        p = DimPixel(p, percent);
}

void Dim(Bitmap& bitmap, int percent)
{
    if (!bitmap.IsEmpty())
        Dim(std::span<Pixel>(bitmap.Data(), size_t(bitmap.Width()) * size_t(bitmap.Height())), percent);
}

} // namespace vm
