/*
 * Checks Dim and DimPixel, which scale each colour channel by a percentage, on both the fast and
 * the plain path chosen by FastPathsScope. Fixed cases pin down the rounding and the clamping at
 * each end. Random noise, compared pixel by pixel with DimPixel and folded into a checksum, ties
 * the bitmap path to the per-pixel one. Two further tests check that brightness is monotonic and
 * that spans and empty bitmaps work.
 */
#include "raster/Dim.h"
#include "raster/FastPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

using namespace vm;

namespace {

struct DimCase {
    Pixel in;
    int percent;
    Pixel out;
};

// Each channel c becomes (c * percent + 50) / 100: rounded to the nearest, halves up.
const DimCase kCases[] = {
    {0x00FFFFFF, 100, 0x00FFFFFF},
    {0x00123456, 100, 0x00123456},
    {0x00FFFFFF, 50, 0x00808080},  // 127.5 rounds up
    {0x00FFFFFF, 10, 0x001A1A1A},  // 25.5 rounds up
    {0x00000000, 10, 0x00000000},
    {0x00010203, 50, 0x00010102},  // 0.5 -> 1, 1 -> 1, 1.5 -> 2
    {0x00FF8001, 33, 0x00542A00},  // 84.15, 42.24, 0.33
    {0x00FF0000, 99, 0x00FC0000},  // 252.45
    {0x00010101, 49, 0x00000000},  // 0.49
    {0xAB123456, 50, 0xAB091A2B},  // the spare byte stays
    {0x00FFFFFF, 5, 0x001A1A1A},   // darker than the darkest: the darkest
    {0x00FFFFFF, -20, 0x001A1A1A},
    {0x00ABCDEF, 150, 0x00ABCDEF}, // brighter than as it is: as it is
};

// Visits rows top to bottom, XORs in each pixel and multiplies, so a change to any pixel or to the
// visiting order changes the result.
uint64_t Fold(uint64_t hash, const Bitmap& b)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            hash = (hash ^ b.At(x, y)) * 0x100000001B3ull;
    return hash;
}

// The same seed gives the same pixels on every run, which the fixed checksum relies on; the top
// byte is cleared.
Bitmap Noise(int w, int h, uint32_t seed)
{
    std::mt19937 random(seed);
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.Set(x, y, Pixel(random()) & 0x00FFFFFFu);
    return b;
}

int Channel(Pixel p, int c) { return int((p >> (8 * c)) & 0xFF); }

class DimPaths : public testing::TestWithParam<bool> {};

} // namespace

TEST_P(DimPaths, EachChannelIsScaledAndRoundedToTheNearest)
{
    // The parameter turns the fast path on or off for the lifetime of this scope.
    FastPathsScope fast(GetParam());
    for (const DimCase& c : kCases) {
        EXPECT_EQ(DimPixel(c.in, c.percent), c.out) << std::hex << c.in << " at " << std::dec << c.percent;
        // Alone and among neighbours, so both the blocks and the pixels after them meet it.
        for (int width : {1, 37}) {
            // Row 0 keeps its fill of 0x404040 and must be dimmed by the same rule as the test
            // pixels.
            Bitmap b(width, 2, 0x00404040);
            b.Set(0, 1, c.in);
            b.Set(width - 1, 1, c.in);
            Dim(b, c.percent);
            EXPECT_EQ(b.At(0, 1), c.out) << std::hex << c.in << " at " << std::dec << c.percent;
            EXPECT_EQ(b.At(width - 1, 1), c.out) << std::hex << c.in << " at " << std::dec << c.percent;
            EXPECT_EQ(b.At(0, 0), DimPixel(0x00404040, c.percent));
        }
    }
}

TEST_P(DimPaths, RandomPixelsGiveTheKnownChecksumAndNeverBrighten)
{
    FastPathsScope fast(GetParam());
    const Bitmap source = Noise(97, 61, 20240611); // odd sizes: rows end mid-vector
    // Fold starts from this fixed value; the expected checksum holds only for these percents taken
    // in this order.
    uint64_t checksum = 0xCBF29CE484222325ull;
    for (int percent : {10, 33, 50, 77, 99, 100}) {
        // Each percent dims a fresh copy, so the results never compound.
        Bitmap dimmed = source;
        Dim(dimmed, percent);
        for (int y = 0; y < source.Height(); ++y)
            for (int x = 0; x < source.Width(); ++x) {
                ASSERT_EQ(dimmed.At(x, y), DimPixel(source.At(x, y), percent)) << x << "," << y << " at " << percent;
                for (int c = 0; c < 3; ++c)
                    ASSERT_LE(Channel(dimmed.At(x, y), c), Channel(source.At(x, y), c));
            }
        checksum = Fold(checksum, dimmed);
    }
    EXPECT_EQ(checksum, 0x346A8DCBA461939Bull) << std::hex << checksum;
}

// Runs each DimPaths test twice, named Fast and Plain.
INSTANTIATE_TEST_SUITE_P(FastAndPlain, DimPaths, testing::Bool(),
                         [](const auto& info) { return info.param ? "Fast" : "Plain"; });

TEST(Dim, MoreBrightnessNeverGivesADarkerChannel)
{
    // Pixel(c) puts c in the low channel only, and each adjacent pair of percents from kDimDarkest
    // to kDimBrightest is compared.
    for (int c = 0; c < 256; ++c)
        for (int percent = kDimDarkest; percent < kDimBrightest; ++percent)
            ASSERT_LE(DimPixel(Pixel(c), percent), DimPixel(Pixel(c), percent + 1)) << c << " at " << percent;
}

TEST(Dim, ASpanDimsOnlyItsPixelsAndAnEmptyBitmapIsFine)
{
    Bitmap b(10, 1, 0x00C8C8C8);
    // The span covers x 3..6; 200 at 50 percent gives (200*50+50)/100 = 100, which is 0x64.
    Dim(std::span<Pixel>(b.Row(0) + 3, 4), 50);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(b.At(x, 0), x >= 3 && x < 7 ? 0x00646464u : 0x00C8C8C8u) << x;
    Bitmap empty;
    // Dimming an empty bitmap must not fail and leaves the bitmap empty.
    Dim(empty, 50);
    EXPECT_TRUE(empty.IsEmpty());
}
