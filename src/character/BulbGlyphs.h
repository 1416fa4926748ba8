#pragma once
// The hint bulb's glyph sheet, drawn here rather than shipped: 80 x 28 pixels,
// four glyphs of 20 x 28 side by side on a transparent key colour (the sheet's
// bottom-left pixel): 0 normal, 1 disabled (never selected), 2 pressed, 3 hot.
#include "raster/Bitmap.h"
#include "raster/Region.h"

namespace vm {

inline constexpr int kBulbWidth = 20;
inline constexpr int kBulbHeight = 28;
inline constexpr int kBulbGlyphCount = 4;
inline constexpr Pixel kBulbKeyColour = 0xFF00FF;

Bitmap BulbGlyphSheet();
// Glyph i (0..3) cut out of the sheet.
Bitmap BulbGlyph(const Bitmap& sheet, int index);
// The bulb's window shape: glyph 0 without its key colour.
Region BulbRegion(const Bitmap& sheet);

} // namespace vm
