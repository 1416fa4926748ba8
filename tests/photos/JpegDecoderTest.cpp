/*
 * Tests the JPEG decoding path against fixture files and generated pictures. The tests cover
 * choosing the eighth scale, decoding at the fitted size, grey, CMYK and progressive input, and
 * refusing truncated, foreign and missing files. They also check that a huge header never leads to
 * a full-size allocation, that scans are capped, and that an orientation-6 photo comes out
 * upright. Full-size decodes with kHuge serve as references for the scaled ones.
 */
#include "photos/JpegDecoder.h"

#include "photos/PhotoMaker.h"

#include "raster/StretchCopy.h"
#include "util/Error.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace vm;

namespace {

// VM_SOURCE_DIR is a build-time macro; the fixtures are read from the source tree, not copied.
std::string Fixture(const char* name) { return std::string(VM_SOURCE_DIR) + "/tests/photos/fixtures/" + name; }

const PictureSize kHuge{100000, 100000}; // a screen nothing exceeds: decoded at full size

// Shift 16 picks red, 8 green and 0 blue, as the CMYK check below relies on.
int Channel(Pixel p, int shift) { return int((p >> shift) & 0xFF); }

// Averages the absolute per-channel difference over every pixel of a; b must be at least as large
// as a.
double MeanDifference(const Bitmap& a, const Bitmap& b)
{
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            for (int shift : {0, 8, 16})
                sum += std::abs(Channel(a.At(x, y), shift) - Channel(b.At(x, y), shift));
    return sum / (3.0 * a.Width() * a.Height());
}

} // namespace

TEST(JpegScaleFor, SmallestEighthThatStillCoversTheFittedSize)
{
    // 4000 * 3 / 8 = 1500 still covers 1280, but 4000 * 2 / 8 = 1000 does not, so the scale is 3.
    EXPECT_EQ(JpegScaleFor({4000, 3000}, {1280, 960}), 3);
    EXPECT_EQ(JpegScaleFor({6000, 4000}, {1620, 1080}), 3);
    EXPECT_EQ(JpegScaleFor({1920, 1080}, {1920, 1080}), 8);
    // 1025 * 7 / 8 = 896 falls short of 1024, so only the full 8/8 decode covers it.
    EXPECT_EQ(JpegScaleFor({1025, 768}, {1024, 767}), 8);
    // 8000 / 8 = 1000 exactly covers 1000, so the smallest scale is enough.
    EXPECT_EQ(JpegScaleFor({8000, 8000}, {1000, 1000}), 1);
    EXPECT_EQ(JpegScaleFor({1, 20000}, {1, 1080}), 1);
}

TEST(JpegDecoder, APhotoThatFitsComesOutAtItsOwnSize)
{
    EXPECT_EQ(JpegSize(Fixture("photo.jpg")), (PictureSize{40, 30}));
    const Bitmap photo = LoadJpegFitted(Fixture("photo.jpg"), {1920, 1080});
    EXPECT_EQ(photo.Width(), 40);
    EXPECT_EQ(photo.Height(), 30);
    // The picture needs no shrinking on either screen, so both decodes must be identical pixel for
    // pixel.
    EXPECT_EQ(photo, LoadJpegFitted(Fixture("photo.jpg"), kHuge));
}

TEST(JpegDecoder, ALargePhotoIsDecodedScaledToExactlyItsFittedSize)
{
    const Bitmap fitted = LoadJpegFitted(Fixture("large.jpg"), {1280, 1024});
    ASSERT_EQ(fitted.Width(), 1280);
    ASSERT_EQ(fitted.Height(), 960);

    // Against a full-size decode, then the nearest-pixel fit: the same picture.
    const Bitmap full = LoadJpegFitted(Fixture("large.jpg"), kHuge);
    ASSERT_EQ(full.Width(), 4000);
    Bitmap reference(1280, 960);
    // The reference samples the nearest source pixel; the 3.0 tolerance absorbs the difference
    // between that and the scaled decode.
    StretchBlt(reference, 0, 0, 1280, 960, full, 0, 0, 4000, 3000);
    EXPECT_LT(MeanDifference(fitted, reference), 3.0);
}

TEST(JpegDecoder, GreyCmykAndProgressivePhotosDecodeToColour)
{
    const Bitmap gray = LoadJpegFitted(Fixture("gray.jpg"), kHuge);
    EXPECT_NEAR(Channel(gray.At(0, 0), 16), 255, 3); // white top
    // A grey picture decodes with equal red and blue at every pixel.
    EXPECT_EQ(Channel(gray.At(5, 11), 0), Channel(gray.At(5, 11), 16));

    const Bitmap cmyk = LoadJpegFitted(Fixture("cmyk.jpg"), kHuge);
    ASSERT_EQ(cmyk.Width(), 16);
    EXPECT_GT(Channel(cmyk.At(8, 6), 16), 200); // red
    EXPECT_LT(Channel(cmyk.At(8, 6), 8), 60);
    EXPECT_LT(Channel(cmyk.At(8, 6), 0), 60);

    const Bitmap progressive = LoadJpegFitted(Fixture("progressive.jpg"), {20, 20});
    EXPECT_EQ(progressive.Width(), 20);
    // A 20x20 screen gives 20x15, so the fixture has a 4:3 aspect.
    EXPECT_EQ(progressive.Height(), 15);
}

// A grey band where the end is missing looks broken: the show passes over it.
TEST(JpegDecoder, ATruncatedPhotoIsRefused)
{
    try {
        LoadJpegFitted(Fixture("truncated.jpg"), kHuge);
        ADD_FAILURE() << "decoded";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("ends before its picture is complete"), std::string::npos) << e.what();
    }
}

TEST(JpegDecoder, UndecodableFilesRaiseAnErrorThatNamesThem)
{
    for (const char* name : {"png-named.jpg", "empty.jpg", "missing.jpg"}) {
        try {
            LoadJpegFitted(Fixture(name), {1920, 1080});
            ADD_FAILURE() << name << " decoded";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST(JpegDecoder, AHugeHeaderWithoutDataNeverAllocatesTheFullPicture)
{
    // A 20000 x 20000 header followed by little data: refused or decoded
    // small, never a 1.6-gigabyte bitmap.
    std::vector<uint8_t> bytes;
    {
        // Only the first 4096 bytes are kept, so the edited header is followed by little image
        // data.
        FILE* f = std::fopen(Fixture("photo.jpg").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        uint8_t buffer[4096];
        size_t n = std::fread(buffer, 1, sizeof buffer, f);
        std::fclose(f);
        bytes.assign(buffer, buffer + n);
    }
    // Looks for the first baseline or progressive frame marker; its height and width are
    // big-endian at offsets 5 to 8 after the 0xFF.
    for (size_t i = 0; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            bytes[i + 5] = 0x4E; bytes[i + 6] = 0x20; // height 20000
            bytes[i + 7] = 0x4E; bytes[i + 8] = 0x20; // width 20000
            break;
        }
    try {
        const Bitmap b = DecodeJpegFitted(bytes.data(), bytes.size(), {640, 480}, "huge");
        // A square 20000x20000 picture fitted to 640x480 is limited by the height, giving 480x480.
        EXPECT_EQ(b.Width(), 480);
        EXPECT_EQ(b.Height(), 480);
    } catch (const Error&) {
        SUCCEED();
    }
}

// 40,000 empty scans in 400 KB: refused after the first hundred, not decoded for minutes.
TEST(JpegDecoder, AScanBombIsStoppedAtTheScanLimit)
{
    const std::vector<uint8_t> bomb = test::ScanBombJpeg(2048, 2048, 40000);
    try {
        DecodeJpegFitted(bomb.data(), bomb.size(), {640, 480}, "bomb.jpg");
        ADD_FAILURE() << "decoded";
    } catch (const Error& e) {
        // The error names the limit of 100 scans.
        EXPECT_NE(std::string(e.what()).find("more than 100 scans"), std::string::npos) << e.what();
    }
    // A few scans are an ordinary progressive picture.
    const std::vector<uint8_t> fine = test::ScanBombJpeg(64, 64, 3);
    EXPECT_EQ(DecodeJpegFitted(fine.data(), fine.size(), {640, 480}, "fine.jpg").Width(), 64);
}

// The turn is folded into the scaled decode: the fitted size follows the upright picture.
TEST(JpegDecoder, APortraitPhotoIsScaledAndTurnedUpright)
{
    // Upright 600x800 on 400x200: the height limits it, so the width becomes 600 * 200 / 800 =
    // 150.
    const test::Picture upright = test::Quarters(600, 800);
    const std::vector<uint8_t> bytes = test::Jpeg(test::Stored(upright, 6), 6, true);
    const Bitmap shown = DecodeJpegFitted(bytes.data(), bytes.size(), {400, 200}, "portrait.jpg");
    EXPECT_EQ(shown.Width(), 150);
    EXPECT_EQ(shown.Height(), 200);
    // Copies the 150 * 200 decoded pixels into a test picture for the quarter comparison.
    test::Picture got{shown.Width(), shown.Height(), {shown.Data(), shown.Data() + 150 * 200}};
    std::string why;
    EXPECT_TRUE(test::SameQuarters(upright, got, 40, why)) << why;
}
