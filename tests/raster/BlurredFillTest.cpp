/*
 * Checks FillScreenWithBlur, which centres a photo on a screen and fills the space around it. A
 * parameterised test runs eight photo and screen shapes through one check. The photo's pixels must
 * come back unchanged at the centred offset. The bar pixels must not be near black, must be darker
 * on average than the photo, and must change only slightly between horizontal neighbours. Two
 * plain tests cover a photo that already fills the screen and input with nothing to fill.
 */
#include "raster/BlurredFill.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace vm;

namespace {

// A photo with detail everywhere: a bright gradient with a fine checker over it.
Bitmap DetailedPhoto(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each 2x2 block alternately adds 60, giving fine detail that a blur has to smooth out
            // in the bars.
            const uint32_t check = ((x / 2 + y / 2) % 2) ? 60 : 0;
            b.Row(y)[x] = PixelFromColor(uint32_t(120 + x * 100 / w + check) | uint32_t(100 + check) << 8 | uint32_t(150 + y * 80 / h) << 16);
        }
    return b;
}

// Adds the three low bytes into a value from 0 to 765 and ignores the top byte.
int Brightness(Pixel p) { return int((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)); }

int Channel(Pixel p, int c) { return int((p >> (8 * c)) & 0xFF); }

struct FillCase {
    const char* name;
    int photoW, photoH, screenW, screenH;
};

class BlurredFillShapes : public ::testing::TestWithParam<FillCase> {};

} // namespace

TEST_P(BlurredFillShapes, FillsTheBarsSoftlyAndLeavesThePhotoSharp)
{
    const FillCase c = GetParam();
    const Bitmap photo = DetailedPhoto(c.photoW, c.photoH);
    const Bitmap screen = FillScreenWithBlur(photo, c.screenW, c.screenH);
    ASSERT_EQ(screen.Width(), c.screenW);
    ASSERT_EQ(screen.Height(), c.screenH);
    // Integer halving centres the photo; for OddSizes it gives x 116 and y 0, and for TinyScreen x
    // 2 and y 0.
    const int px = (c.screenW - c.photoW) / 2, py = (c.screenH - c.photoH) / 2;

    long photoSum = 0, barSum = 0, bars = 0;
    // Starts at the largest possible brightness so that the first bar pixel sets the minimum.
    int darkest = 255 * 3, roughest = 0;
    for (int y = 0; y < c.screenH; ++y) {
        for (int x = 0; x < c.screenW; ++x) {
            const Pixel p = screen.Row(y)[x];
            const bool inPhoto = x >= px && x < px + c.photoW && y >= py && y < py + c.photoH;
            if (inPhoto) {
                ASSERT_EQ(p, photo.Row(y - py)[x - px]) << "photo pixel changed at " << x << "," << y;
                photoSum += Brightness(p);
                continue;
            }
            barSum += Brightness(p), ++bars;
            darkest = std::min(darkest, Brightness(p));
            // Soft: no step between bar neighbours like the photo's checker (60 per channel).
            if (x + 1 < c.screenW && !(x + 1 >= px && x + 1 < px + c.photoW && y >= py && y < py + c.photoH))
                for (int ch = 0; ch < 3; ++ch)
                    roughest = std::max(roughest, std::abs(Channel(p, ch) - Channel(screen.Row(y)[x + 1], ch)));
        }
    }
    // Every listed shape has a screen larger than its photo on at least one axis, so there must be
    // bar pixels.
    ASSERT_GT(bars, 0);
    // A three-channel sum of 120 or less counts as a leftover black bar.
    EXPECT_GT(darkest, 3 * 40) << "no black bar left";
    // Compares the mean bar brightness with the mean photo brightness, both using integer
    // division.
    EXPECT_LT(barSum / bars, photoSum / (long(c.photoW) * c.photoH)) << "the fill is darker than the photo";
    // Only pairs of horizontal neighbours where both pixels are bar pixels count toward roughest.
    EXPECT_LE(roughest, 12) << "the fill is blurred";
}

// Each case is named by its name field through the lambda, so failures show up under names such as
// OddSizes.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BlurredFillShapes,
    ::testing::Values(FillCase{"PortraitOnWideScreen", 240, 360, 640, 360}, FillCase{"WideOnPortraitScreen", 300, 120, 300, 500},
                      FillCase{"SmallPhotoInTheMiddle", 50, 40, 320, 200}, FillCase{"OddSizes", 101, 77, 333, 77},
                      FillCase{"TinyScreen", 3, 5, 7, 5}, FillCase{"OneRowOfAPanorama", 640, 1, 640, 360},
                      FillCase{"OneColumn", 1, 360, 640, 360}, FillCase{"OnePixel", 1, 1, 640, 360}),
    [](const auto& info) { return std::string(info.param.name); });

// When the sizes match there are no bars, so every pixel must equal the photo.
TEST(BlurredFill, APhotoThatFillsTheScreenComesBackUnchanged)
{
    const Bitmap photo = DetailedPhoto(64, 48);
    const Bitmap screen = FillScreenWithBlur(photo, 64, 48);
    ASSERT_EQ(screen.Width(), 64);
    ASSERT_EQ(screen.Height(), 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(screen.Row(y)[x], photo.Row(y)[x]);
}

// An empty photo, a zero width and a negative height each give an empty result.
TEST(BlurredFill, NothingToFillGivesAnEmptyBitmap)
{
    EXPECT_TRUE(FillScreenWithBlur(Bitmap(), 100, 100).IsEmpty());
    EXPECT_TRUE(FillScreenWithBlur(DetailedPhoto(4, 4), 0, 100).IsEmpty());
    EXPECT_TRUE(FillScreenWithBlur(DetailedPhoto(4, 4), 100, -1).IsEmpty());
}
