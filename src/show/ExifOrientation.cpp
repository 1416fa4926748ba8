/*
 * Reads the orientation value from the TIFF data of an Exif block, and returns 1 whenever anything
 * is missing, malformed or out of bounds. TiffBytes reads 16- and 32-bit values in the byte order
 * that the header's first two bytes name. ExifOrientationOfTiff searches only the first IFD's
 * entries for the orientation tag. ExifOrientationOfApp1 checks and strips the six-byte Exif
 * prefix of an APP1 payload, then passes the rest on.
 */
#include "show/ExifOrientation.h"

#include <cstring>

namespace vm {
namespace {

class TiffBytes {
public:
    TiffBytes(const uint8_t* data, size_t size, bool little) : data_(data), size_(size), little_(little) {}

    // Written as count <= size_ - offset after testing offset <= size_, so no sum can overflow:
    // with size 100, offset 98 and count 12, the test fails because 12 > 2.
    bool Has(size_t offset, size_t count) const { return offset <= size_ && count <= size_ - offset; }
    uint16_t Word(size_t at) const
    {
        return little_ ? uint16_t(data_[at] | data_[at + 1] << 8) : uint16_t(data_[at] << 8 | data_[at + 1]);
    }
    uint32_t Long(size_t at) const
    {
        return little_ ? uint32_t(Word(at)) | uint32_t(Word(at + 2)) << 16 : uint32_t(Word(at)) << 16 | Word(at + 2);
    }

private:
    const uint8_t* data_;
    size_t size_;
    bool little_;
};

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;

} // namespace

Orientation ExifOrientationOfTiff(const uint8_t* tiff, size_t size)
{
    if (tiff == nullptr || size < 8)
        return 1;
    bool little;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        little = true;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        little = false;
    else
        return 1;
    const TiffBytes bytes(tiff, size, little);
    if (bytes.Word(2) != 42)
        return 1;
    // The IFD offset counts from the start of the TIFF header. An offset past the end, or one
    // leaving no room for the 2-byte entry count, gives 1.
    const size_t ifd = bytes.Long(4);
    if (!bytes.Has(ifd, 2))
        return 1;
    const size_t count = bytes.Word(ifd);
    for (size_t i = 0; i < count; ++i) {
        // Entries are 12 bytes each and follow the count, so with ifd 8 entry 1 starts at 22. A
        // count larger than the data holds ends with 1 at the first entry past the end.
        const size_t entry = ifd + 2 + i * 12;
        if (!bytes.Has(entry, 12))
            return 1;
        if (bytes.Word(entry) != kOrientationTag)
            continue;
        // The value must be of type SHORT with a count of at least 1. It then sits inline at entry
        // + 8, read in the file's byte order.
        if (bytes.Word(entry + 2) != kShortType || bytes.Long(entry + 4) < 1)
            return 1;
        const Orientation o = bytes.Word(entry + 8);
        return IsValidOrientation(o) ? o : 1;
    }
    return 1;
}

Orientation ExifOrientationOfApp1(const uint8_t* app1, size_t size)
{
    static constexpr uint8_t kExifId[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (app1 == nullptr || size < sizeof kExifId || std::memcmp(app1, kExifId, sizeof kExifId) != 0)
        return 1;
    return ExifOrientationOfTiff(app1 + sizeof kExifId, size - sizeof kExifId);
}

} // namespace vm
