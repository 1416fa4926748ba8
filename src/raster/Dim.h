#pragma once
// Dimming a picture to a brightness: each of red, green and blue becomes
// c * percent / 100, rounded to the nearest (halves up), so the result is the
// same on every machine. The spare byte stays as it is. In place, one pass,
// no allocation. Pure; any thread.
#include "raster/Bitmap.h"

#include <span>

namespace vm {

constexpr int kDimDarkest = 10;   // percent; darker would hide the picture
constexpr int kDimBrightest = 100; // the pixels as they are

// One pixel; percent is kept within kDimDarkest ... kDimBrightest.
constexpr Pixel DimPixel(Pixel p, int percent)
{
    percent = percent < kDimDarkest ? kDimDarkest : percent > kDimBrightest ? kDimBrightest : percent;
    const auto channel = [&](int shift) { return (((p >> shift) & 0xFF) * Pixel(percent) + 50) / 100 << shift; };
    return (p & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

void Dim(std::span<Pixel> pixels, int percent);
void Dim(Bitmap& bitmap, int percent);

} // namespace vm
