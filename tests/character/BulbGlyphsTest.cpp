// The bulb's glyph sheet we draw ourselves, and shapes from pictures.
#include "character/BulbGlyphs.h"
#include "character/RegionFromBitmap.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(RegionFromBitmap, KeepsEveryPixelButTheTransparentColour)
{
    // A 5 × 3 bitmap filled with the transparent colour.
    Bitmap b(5, 3, 0xFF00FF);
    b.Set(1, 0, 0x102030);
    b.Set(2, 0, 0x102030);
    b.Set(4, 0, 0x000000);
    b.Set(0, 2, 0xAAFF00FF); // the high byte does not count: this one is transparent
    const Region r = RegionFromBitmap(b, 0xFF00FF);
    // Only the three pixels set on the top row are opaque, and the black one counts as well.
    EXPECT_EQ(r.Area(), 3);
    EXPECT_TRUE(r.Contains(1, 0));
    EXPECT_TRUE(r.Contains(2, 0));
    EXPECT_TRUE(r.Contains(4, 0));
    EXPECT_FALSE(r.Contains(3, 0));
    EXPECT_FALSE(r.Contains(0, 2));
}

TEST(RegionFromBitmap, AnEmptyBitmapGivesAnEmptyRegion)
{
    // A default bitmap, and a bitmap filled entirely with the transparent colour, both give
    // nothing.
    EXPECT_TRUE(RegionFromBitmap(Bitmap(), 0).IsEmpty());
    EXPECT_TRUE(RegionFromBitmap(Bitmap(4, 4, 7), 7).IsEmpty());
}

TEST(BulbGlyphs, FourGlyphsOf20By28OnTheKeyColour)
{
    const Bitmap sheet = BulbGlyphSheet();
    // Four glyphs placed side by side: 4 × 20 = 80 wide.
    ASSERT_EQ(sheet.Width(), 80);
    ASSERT_EQ(sheet.Height(), 28);
    // The bottom-left corner of the sheet is background.
    EXPECT_EQ(sheet.At(0, 27), kBulbKeyColour);
    for (int i = 0; i < kBulbGlyphCount; ++i) {
        const Region drawn = RegionFromBitmap(BulbGlyph(sheet, i), kBulbKeyColour);
        // Each glyph is mostly drawn, more than 150 pixels, and none of it lies beyond the glyph's
        // own width.
        EXPECT_GT(drawn.Area(), 150) << "glyph " << i;
        EXPECT_LE(drawn.Bounds().Right, kBulbWidth) << "glyph " << i;
    }
    // The glyphs differ: normal, disabled, pressed, hot.
    for (int i = 0; i < kBulbGlyphCount; ++i)
        for (int j = i + 1; j < kBulbGlyphCount; ++j)
            EXPECT_NE(BulbGlyph(sheet, i), BulbGlyph(sheet, j)) << i << " and " << j;
}

TEST(BulbGlyphs, TheBulbRegionIsGlyphZeroWithoutItsCorners)
{
    const Bitmap sheet = BulbGlyphSheet();
    const Region region = BulbRegion(sheet);
    EXPECT_FALSE(region.Contains(0, 0));
    EXPECT_FALSE(region.Contains(0, 27));
    EXPECT_TRUE(region.Contains(10, 8));  // the glass
    EXPECT_TRUE(region.Contains(10, 23)); // the base
    // The bulb region is exactly the opaque pixels of glyph 0.
    EXPECT_EQ(region, RegionFromBitmap(BulbGlyph(sheet, 0), kBulbKeyColour));
    // An empty sheet gives an empty region instead of failing.
    EXPECT_TRUE(BulbRegion(Bitmap()).IsEmpty());
}

} // namespace
} // namespace vm
