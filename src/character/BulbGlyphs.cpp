/*
 * Draws the hint bulb's four glyphs into one sheet at run time, cuts single glyphs out of it and
 * derives the bulb's window shape from glyph 0. BulbGlyphSheet fills the sheet with the key colour
 * and calls DrawGlyph once per index; BulbGlyph copies one 20-pixel column of the sheet;
 * BulbRegion keys on a corner pixel of that copy.
 */
#include "character/BulbGlyphs.h"

#include "character/RegionFromBitmap.h"

#include <array>

namespace vm {
namespace {

// Colours and vertical shift of one glyph; kGlyphs is indexed by glyph number, so its order must
// follow the header's numbering.
struct GlyphColours {
    Pixel glass;
    Pixel shine;
    Pixel base;
    int shift; // pressed glyphs sit one pixel lower
};

constexpr std::array<GlyphColours, kBulbGlyphCount> kGlyphs{{
    {0xF2D43C, 0xFFF8C8, 0x8A8A8A, 0}, // normal
    {0xB8B8B8, 0xE0E0E0, 0x8A8A8A, 0}, // disabled
    {0xD9A820, 0xF2D43C, 0x6E6E6E, 1}, // pressed
    {0xFFE866, 0xFFFFFF, 0xA0A0A0, 0}, // hot
}};

// Paints every span of every band of the region as one rectangle.
void Fill(Bitmap& b, const Region& r, Pixel colour)
{
    for (const Region::Band& band : r.Bands())
        for (const Region::Span& s : r.SpansOf(band))
            b.FillRect({s.left, band.top, s.right, band.bottom}, colour);
}

void DrawGlyph(Bitmap& sheet, int index)
{
    const GlyphColours& c = kGlyphs[size_t(index)];
    const int left = index * kBulbWidth;
    // Row 1 for most glyphs and row 2 for the pressed one, whose screw tip then ends at row 2 + 26
    // = 28, exactly the sheet's height.
    const int top = 1 + c.shift;
    // The glass: a round bulb narrowing into the neck.
    const Rect glass{left + 2, top, left + 18, top + 16};
    // The outline shape goes first; the glass fill one pixel inside it overwrites all but a
    // one-pixel rim, and the neck and the shine are laid over the glass in that order.
    Fill(sheet, Region::FromRoundRect(glass, 16, 16, sheet.Bounds()), 0x5A4A10);
    Fill(sheet, Region::FromRoundRect({glass.Left + 1, glass.Top + 1, glass.Right - 1, glass.Bottom - 1}, 14, 14,
                                      sheet.Bounds()),
         c.glass);
    const Point neck[] = {{left + 5, top + 13}, {left + 15, top + 13}, {left + 13, top + 19}, {left + 7, top + 19}};
    Fill(sheet, Region::FromPolygon(neck, sheet.Bounds()), c.glass);
    Fill(sheet, Region::FromRoundRect({left + 5, top + 3, left + 9, top + 8}, 4, 4, sheet.Bounds()), c.shine);
    // The screw base: three threads and a tip.
    for (int i = 0; i < 3; ++i)
        sheet.FillRect({left + 6, top + 19 + 2 * i, left + 14, top + 20 + 2 * i}, c.base);
    sheet.FillRect({left + 7, top + 20, left + 13, top + 25}, c.base);
    sheet.FillRect({left + 8, top + 25, left + 12, top + 26}, 0x404040);
}

} // namespace

Bitmap BulbGlyphSheet()
{
    Bitmap sheet(kBulbWidth * kBulbGlyphCount, kBulbHeight, kBulbKeyColour);
    for (int i = 0; i < kBulbGlyphCount; ++i)
        DrawGlyph(sheet, i);
    return sheet;
}

Bitmap BulbGlyph(const Bitmap& sheet, int index)
{
    Bitmap glyph(kBulbWidth, kBulbHeight);
    for (int y = 0; y < kBulbHeight && y < sheet.Height(); ++y)
        for (int x = 0; x < kBulbWidth; ++x) {
            const int sx = index * kBulbWidth + x;
            // Columns past the sheet's right edge come back as the key colour, so a sheet narrower
            // than expected gives transparent columns.
            glyph.Set(x, y, sx < sheet.Width() ? sheet.At(sx, y) : kBulbKeyColour);
        }
    return glyph;
}

Region BulbRegion(const Bitmap& sheet)
{
    if (sheet.IsEmpty())
        return {};
    const Bitmap glyph = BulbGlyph(sheet, 0);
    // The bottom-left pixel of glyph 0 lies left of every shape DrawGlyph paints, so on a sheet
    // from BulbGlyphSheet it holds the key colour.
    return RegionFromBitmap(glyph, glyph.At(0, kBulbHeight - 1));
}

} // namespace vm
