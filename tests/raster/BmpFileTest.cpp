#include "raster/BmpFile.h"

#include "util/Error.h"

#include <gtest/gtest.h>

using namespace vm;

namespace {

uint32_t Read32(const std::string& b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

} // namespace

// Rows bottom up, blue-green-red, each padded to a multiple of four bytes.
TEST(EncodeBmp24, HeaderRowsAndPaddingAsDesktopsReadThem)
{
    Bitmap bitmap(3, 2);
    bitmap.Set(0, 0, 0x112233); // top left
    bitmap.Set(2, 1, 0xAABBCC); // bottom right
    const std::string bytes = EncodeBmp24(bitmap);
    const size_t stride = 12; // 9 bytes of pixels, 3 of padding
    ASSERT_EQ(bytes.size(), 54 + 2 * stride);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Read32(bytes, 2), bytes.size());
    EXPECT_EQ(Read32(bytes, 10), 54u);
    EXPECT_EQ(Read32(bytes, 18), 3u);
    EXPECT_EQ(Read32(bytes, 22), 2u);
    EXPECT_EQ(uint8_t(bytes[28]), 24);
    EXPECT_EQ(Read32(bytes, 34), 2 * stride);
    // The first stored row is the bottom one.
    EXPECT_EQ(bytes.substr(54 + 6, 3), "\xCC\xBB\xAA");
    EXPECT_EQ(bytes.substr(54 + 9, 3), std::string(3, '\0'));
    EXPECT_EQ(bytes.substr(54 + stride, 3), "\x33\x22\x11");
}

TEST(EncodeBmp24, AnEmptyBitmapIsRefused)
{
    EXPECT_THROW(EncodeBmp24(Bitmap()), Error);
}
