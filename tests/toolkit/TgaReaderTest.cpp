/*
 * Feeds Targa bytes built by test::Tga to DecodeTga and checks both the refusals and the decoded
 * alpha. RefusalOf turns a thrown Error into its message, or into "decoded" when nothing was
 * thrown. Most cases start from a valid file and patch single bytes at fixed header or footer
 * offsets.
 */
#include "toolkit/TgaReader.h"

#include "photos/PhotoMaker.h"
#include "util/Error.h"

#include <gtest/gtest.h>

using namespace vm;

namespace {

// That is 16,777,216 pixels, well above any picture these tests build.
constexpr uint64_t kAnySize = 1 << 24;

// A file that decodes returns "decoded", which contains none of the expected reasons, so the find
// checks fail.
std::string RefusalOf(const std::vector<uint8_t>& bytes, uint64_t maxPixels = kAnySize)
{
    try {
        DecodeTga(bytes.data(), bytes.size(), maxPixels);
    } catch (const Error& e) {
        return e.what();
    }
    return "decoded";
}

// Two pixels across, one down: red, then half-transparent blue.
test::Picture TwoPixels()
{
    // The high byte is alpha: 0xFF is opaque and 0x80 is half.
    return {2, 1, {0xFFFF0000u, 0x800000FFu}};
}

} // namespace

TEST(TgaReader, HeadersThatCannotBeTargaAreRefusedWithTheReason)
{
    const std::vector<uint8_t> good = test::Tga(test::Quarters(8, 6), {2, 24, 0, false, false, false, 0});
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
        const char* reason;
    };
    const Case cases[] = {
        {"no image", 2, 0, "no Targa picture"},
        {"image type 4", 2, 4, "no Targa picture"},
        {"24-bit grey", 2, 3, "24 bits per pixel is not possible"},
        {"colour map type 2", 1, 2, "colour map type 2"},
        {"colour-mapped without a map", 2, 1, "has no colour map"},
        {"zero width", 12, 0, "0 x 6 pixels"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        bytes[c.at] = c.value;
        // Width is 16-bit little-endian at bytes 12–13, so both bytes are cleared to make it 0.
        if (c.at == 12)
            bytes[13] = 0;
        if (std::string(c.what) == "colour-mapped without a map")
            bytes[16] = 8;
        EXPECT_NE(RefusalOf(bytes).find(c.reason), std::string::npos) << c.what << ": " << RefusalOf(bytes);
    }
    EXPECT_EQ(RefusalOf({}), "the file is empty");
}

TEST(TgaReader, ShortDataIsRefusedBeforeThePictureIsAllocated)
{
    const std::vector<uint8_t> rle = test::Tga(test::Quarters(40, 30), {10, 24, 0, false, false, false, 0});
    std::vector<uint8_t> huge = rle;
    // Width and height at bytes 12–15 become 65535. UINT64_MAX lifts the pixel limit, so only the
    // data-length check can refuse.
    huge[12] = huge[13] = huge[14] = huge[15] = 0xFF; // 65535 x 65535 from a few hundred bytes
    EXPECT_NE(RefusalOf(huge, UINT64_MAX).find("ends before the 65535 x 65535 pixels"), std::string::npos);
    // 40 x 30 = 1200 pixels, which is over the limit of 100.
    EXPECT_NE(RefusalOf(rle, 100).find("more than can be shown"), std::string::npos);
    std::vector<uint8_t> cut(rle.begin(), rle.end() - 20);
    EXPECT_NE(RefusalOf(cut).find("ends inside the Targa picture data"), std::string::npos) << RefusalOf(cut);
}

TEST(TgaReader, AlphaCountsOnlyWhereTheFileSaysItIsAlpha)
{
    struct Case {
        const char* what;
        test::TgaKind kind;
        TgaAlpha want;
    };
    const Case cases[] = {
        {"32 bits with 8 alpha bits", {2, 32, 0, true, false, false, 8}, TgaAlpha::Straight},
        {"32 bits, alpha bits 0", {2, 32, 0, true, false, false, 0}, TgaAlpha::None},
        {"footer says alpha", {2, 32, 0, true, false, true, 8}, TgaAlpha::Straight},
        {"24 bits", {2, 24, 0, true, false, false, 0}, TgaAlpha::None},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = test::Tga(TwoPixels(), c.kind);
        const TgaImage image = DecodeTga(bytes.data(), bytes.size(), kAnySize);
        EXPECT_EQ(image.alpha, c.want) << c.what;
        // Only the low 24 bits are compared, so the colour is checked whatever alpha was chosen.
        EXPECT_EQ(image.pixels[0] & 0xFFFFFF, 0xFF0000u) << c.what;
    }
    // A footer whose extension area says "no alpha" (attributes type 0) makes it opaque.
    std::vector<uint8_t> bytes = test::Tga(TwoPixels(), {2, 32, 0, true, false, true, 8});
    // In a Targa 2.0 file, the 26-byte footer follows a 495-byte extension area whose byte 494 is
    // the attributes type. The index is therefore size − 27.
    bytes[bytes.size() - 26 - 495 + 494] = 0;
    const TgaImage opaque = DecodeTga(bytes.data(), bytes.size(), kAnySize);
    EXPECT_EQ(opaque.alpha, TgaAlpha::None);
    // The second pixel's alpha of 0x80 is read as 0xFF, giving opaque blue.
    EXPECT_EQ(opaque.pixels[1], 0xFF0000FFu);
}
