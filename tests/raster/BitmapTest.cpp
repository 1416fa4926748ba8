/*
 * Exercises Bitmap construction, resizing, memory reuse and clipping, along with the free Draw and
 * PixelFromColor helpers. Each test builds small bitmaps and checks single pixels through At.
 */
#include "raster/Bitmap.h"

#include <gtest/gtest.h>

using namespace vm;

TEST(Bitmap, ColourNumberBecomesPixel)
{
    // The middle byte stays where it is and the two outer bytes trade places, 0x33 and 0x11.
    EXPECT_EQ(PixelFromColor(0x00112233), 0x00332211u); // red low byte -> red in bits 16..23
}

TEST(Bitmap, ZeroSizedIsEmptyAndHoldsNothing)
{
    // A negative width is treated the same as zero.
    for (auto [w, h] : {std::pair{0, 0}, {0, 5}, {5, 0}, {-3, 4}}) {
        Bitmap b(w, h);
        EXPECT_TRUE(b.IsEmpty());
        EXPECT_EQ(b.ByteCount(), 0u);
    }
}

TEST(Bitmap, ResizeKeepsPixelsThatStayInside)
{
    Bitmap b(3, 2, 7);
    b.Set(2, 1, 9);
    b.Resize(4, 4);
    EXPECT_EQ(b.At(2, 1), 9u);
    EXPECT_EQ(b.At(0, 0), 7u);
    // (3,3) lies outside the old 3x2 area, so it holds 0 rather than the fill value 7.
    EXPECT_EQ(b.At(3, 3), 0u);
}

TEST(Bitmap, ClearAndResetKeepTheMemoryForTheNextPicture)
{
    Bitmap b(8, 6, 1);
    const Pixel* memory = b.Data();
    b.Clear();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(b.ByteCount(), 0u);
    // None of these sizes holds more than the 48 pixels first allocated for 8x6, and each one must
    // reuse that memory.
    for (auto [w, h] : {std::pair{4, 3}, {8, 6}, {6, 8}}) {
        b.Reset(w, h, 5);
        b.Set(0, 0, 9); // left over for the next Reset to cover
        EXPECT_EQ(b.Data(), memory) << w << "x" << h;
    }
    // The 9 left at (0,0) must be overwritten, so Reset has to fill every pixel, not only the new
    // ones.
    b.Reset(6, 8, 5);
    EXPECT_EQ(b, Bitmap(6, 8, 5));
    b.Reset(3, -1, 5);
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(b, Bitmap());
}

TEST(Bitmap, DrawIsClippedToTheDestination)
{
    Bitmap dst(4, 4, 0), src(3, 3, 5);
    // Placed at x -1 and y 2, the 3x3 source covers columns -1..1 and rows 2..4; clipping keeps
    // only columns 0..1 and rows 2..3.
    Draw(dst, -1, 2, src);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.At(x, y), (y >= 2 && x <= 1) ? 5u : 0u) << x << "," << y;
}

TEST(Bitmap, FillRectIsClipped)
{
    Bitmap b(3, 3, 0);
    // The rectangle reads as left, top, right, bottom with right exclusive: it covers columns
    // -5..1, so (1,2) is filled and (2,2) is not.
    b.FillRect({-5, 1, 2, 99}, 4);
    EXPECT_EQ(b.At(1, 2), 4u);
    EXPECT_EQ(b.At(2, 2), 0u);
    EXPECT_EQ(b.At(0, 0), 0u);
}
