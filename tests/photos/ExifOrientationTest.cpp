/*
 * Tests the reader that takes the orientation value out of an Exif APP1 payload. App1 builds a
 * minimal payload with the Exif prefix, a TIFF header in either byte order, one IFD holding the
 * given entries and a zero link to the next IFD, so each test sets exactly the bytes the reader
 * sees. One test reads all eight values in both byte orders; the other feeds malformed or
 * unexpected payloads and expects 1 every time.
 */
#include "photos/ExifOrientation.h"

#include <gtest/gtest.h>
#include <array>
#include <vector>

using namespace vm;

namespace {

// "Exif", two zeros and a TIFF block whose IFD0 holds `entries` (tag, type, count, value).
std::vector<uint8_t> App1(bool little, std::vector<std::array<uint32_t, 4>> entries)
{
    // The six-byte prefix puts the TIFF header at offset 6, so IFD0's offset field lands at bytes
    // 10 to 13.
    std::vector<uint8_t> b = {'E', 'x', 'i', 'f', 0, 0};
    auto put16 = [&](uint32_t v) {
        // "II" writes the low byte first and "MM" the high byte first, matching the marker written
        // below.
        little ? b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}) : b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)});
    };
    auto put32 = [&](uint32_t v) {
        if (little)
            put16(v & 0xFFFF), put16(v >> 16);
        else
            put16(v >> 16), put16(v & 0xFFFF);
    };
    b.insert(b.end(), little ? std::initializer_list<uint8_t>{'I', 'I'} : std::initializer_list<uint8_t>{'M', 'M'});
    // 42 is the TIFF magic number, and offset 8 places IFD0 right after the eight-byte TIFF
    // header.
    put16(42), put32(8), put16(uint32_t(entries.size()));
    for (auto [tag, type, count, value] : entries) {
        put16(tag), put16(type), put32(count);
        if (type == 3)
            put16(value), put16(0); // a SHORT sits at the start of the field
        else
            put32(value);
    }
    // A zero next-IFD offset ends the chain after IFD0.
    put32(0);
    return b;
}

} // namespace

TEST(ExifOrientation, ReadsTheTagInEitherByteOrder)
{
    for (bool little : {true, false})
        for (int o = 1; o <= 8; ++o) {
            // The ASCII entry comes ahead of tag 0x0112, so the reader has to step past an
            // unrelated entry to find the orientation.
            const auto app1 = App1(little, {{0x010F, 2, 4, 0}, {0x0112, 3, 1, uint32_t(o)}});
            EXPECT_EQ(ExifOrientationOfApp1(app1.data(), app1.size()), o) << little;
        }
}

TEST(ExifOrientation, AnythingUnexpectedMeansUpright)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"no tag", App1(true, {{0x010F, 2, 4, 0}})},
        {"value 0", App1(true, {{0x0112, 3, 1, 0}})},
        {"value 9", App1(true, {{0x0112, 3, 1, 9}})},
        {"a LONG", App1(true, {{0x0112, 4, 1, 6}})},
        {"count 0", App1(true, {{0x0112, 3, 0, 6}})},
        {"not Exif", {'J', 'F', 'I', 'F', 0, 0}},
        {"empty", {}},
    };
    auto cut = App1(false, {{0x0112, 3, 1, 6}});
    // Eight bytes are the four-byte next-IFD link plus the last four bytes of the twelve-byte
    // entry.
    cut.resize(cut.size() - 8); // the entry runs past the block
    cases.push_back({"cut", cut});
    auto far = App1(true, {{0x0112, 3, 1, 6}});
    // In little-endian order these four bytes make the IFD0 offset 0x7FFFFFFF.
    far[10] = 0xFF, far[11] = 0xFF, far[12] = 0xFF, far[13] = 0x7F; // IFD0 far outside
    cases.push_back({"IFD outside", far});
    for (const Case& c : cases)
        EXPECT_EQ(ExifOrientationOfApp1(c.bytes.data(), c.bytes.size()), 1) << c.what;
}
