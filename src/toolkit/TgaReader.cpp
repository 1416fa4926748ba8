/*
 * Decodes Targa pictures held in a byte buffer. ReadTgaInfo parses and vets the 18-byte header,
 * throwing Error with a readable reason for anything it cannot show. DecodeTga calls it first and
 * then skips the image ID and colour map. It checks the bytes the header promises against the
 * buffer, and writes raw or run-length pixels upright as 0xAARRGGBB values. Finally it decides,
 * from the descriptor and the optional extension area, whether alpha means anything.
 */
#include "toolkit/TgaReader.h"

#include "util/Error.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vm {
namespace {

constexpr size_t kHeaderSize = 18;
constexpr size_t kFooterSize = 26;
// The signature is compared together with its NUL, 18 bytes that fill the 26-byte footer from
// offset 8 to its end.
constexpr char kSignature[] = "TRUEVISION-XFILE."; // then a NUL
constexpr size_t kExtensionSize = 495;
constexpr size_t kAttributesTypeAt = 494; // in the extension area

// These are little-endian 16- and 32-bit reads, and callers make sure the bytes exist.
uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Long(const uint8_t* p) { return uint32_t(Word(p)) | uint32_t(Word(p + 2)) << 16; }

// Widens a 5-bit channel to 8 bits by repeating its top bits in the low three: 31 gives 255, 16
// gives 132 and 0 gives 0.
uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }

// A stored colour of 15 to 32 bits as 0xAARRGGBB; `alphaBits` says whether the
// top bit (16) or byte (32) is alpha.
uint32_t ColourOf(const uint8_t* p, int depth, bool alpha)
{
    switch (depth) {
    case 15:
    case 16: {
        const uint32_t v = Word(p);
        // A 15-bit colour is always opaque. A 16-bit colour uses its top bit as all-or-nothing
        // alpha only when asked.
        const uint32_t a = (depth == 16 && alpha) ? ((v & 0x8000) ? 0xFF : 0) : 0xFF;
        return a << 24 | Expand5((v >> 10) & 31) << 16 | Expand5((v >> 5) & 31) << 8 | Expand5(v & 31);
    }
    case 24: return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    case 32: return (alpha ? uint32_t(p[3]) : 0xFFu) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    default: return 0xFF000000u;
    }
}

bool HasFooter(const uint8_t* data, size_t size)
{
    return size >= kHeaderSize + kFooterSize &&
           std::memcmp(data + size - kFooterSize + 8, kSignature, sizeof kSignature) == 0;
}

// The 2.0 extension area's verdict on the alpha bits, when there is one.
int AttributesType(const uint8_t* data, size_t size)
{
    if (!HasFooter(data, size))
        return -1;
    // The footer begins with the extension area's offset. It is rejected when it is zero or points
    // past the footer's start. It is also rejected when fewer than 495 bytes lie before the
    // footer, or when the area's own size word is smaller than that.
    const size_t extension = Long(data + size - kFooterSize);
    if (extension == 0 || extension > size - kFooterSize || size - kFooterSize - extension < kExtensionSize ||
        Word(data + extension) < kExtensionSize)
        return -1;
    return data[extension + kAttributesTypeAt];
}

[[noreturn]] void Refuse(const std::string& why) { throw Error(why); }

} // namespace

TgaInfo ReadTgaInfo(const uint8_t* data, size_t size)
{
    if (size < kHeaderSize)
        Refuse(size == 0 ? "the file is empty" : "the file is too short for a Targa picture");
    TgaInfo info;
    info.imageType = data[2];
    info.width = Word(data + 12);
    info.height = Word(data + 14);
    info.pixelDepth = data[16];
    info.rightToLeft = data[17] & 0x10;
    info.topDown = data[17] & 0x20;
    info.hasFooter = HasFooter(data, size);
    const int kind = info.imageType & 7;
    // Only types 1 to 3 and their run-length forms 9 to 11 pass. For example, 10 masks to 2, while
    // 0 and 8 both mask to 0 and are refused.
    if ((info.imageType & ~8) < 1 || (info.imageType & ~8) > 3)
        Refuse("it is no Targa picture (image type " + std::to_string(info.imageType) + ")");
    const int depth = info.pixelDepth;
    const bool depthOk = kind == 1   ? depth == 8 || depth == 16
                         : kind == 2 ? depth == 15 || depth == 16 || depth == 24 || depth == 32
                                     : depth == 8 || depth == 16;
    if (!depthOk)
        Refuse("a Targa picture with " + std::to_string(depth) + " bits per pixel is not possible");
    // Colour map type 1 means a map follows the ID. Type 0 remains allowed for true-colour and
    // grey pictures.
    if (data[1] > 1)
        Refuse("it is no Targa picture (colour map type " + std::to_string(data[1]) + ")");
    if (kind == 1) {
        const int mapDepth = data[7];
        if (data[1] != 1 || Word(data + 5) == 0)
            Refuse("the colour-mapped Targa picture has no colour map");
        if (mapDepth != 15 && mapDepth != 16 && mapDepth != 24 && mapDepth != 32)
            Refuse("a Targa colour map of " + std::to_string(mapDepth) + " bits is not possible");
    }
    if (info.width == 0 || info.height == 0)
        Refuse("the Targa picture is " + std::to_string(info.width) + " x " + std::to_string(info.height) + " pixels");
    return info;
}

TgaImage DecodeTga(const uint8_t* data, size_t size, uint64_t maxPixels)
{
    const TgaInfo info = ReadTgaInfo(data, size);
    const int kind = info.imageType & 7;
    const bool rle = info.imageType & 8;
    const uint64_t pixelCount = uint64_t(info.width) * uint64_t(info.height);
    // Width and height are each at most 65535, so their product cannot overflow 64 bits; maxPixels
    // bounds the allocation below.
    if (pixelCount > maxPixels)
        Refuse("the Targa picture is " + std::to_string(info.width) + " x " + std::to_string(info.height) +
               " pixels, more than can be shown");

    // The colour map, after the image ID.
    size_t at = kHeaderSize + data[0];
    const size_t end = info.hasFooter ? size - kFooterSize : size;
    std::vector<uint32_t> map;
    const int mapFirst = Word(data + 3), mapLength = Word(data + 5), mapDepth = data[7];
    // The descriptor's low four bits give the number of alpha bits per pixel.
    const int alphaBits = data[17] & 0x0F;
    if (data[1] == 1) {
        const size_t entryBytes = size_t(mapDepth + 7) / 8;
        // at is compared with end first, so end - at cannot wrap below zero.
        if (at > end || size_t(mapLength) * entryBytes > end - at)
            Refuse("the file ends inside the Targa colour map");
        if (kind == 1) {
            map.resize(size_t(mapLength));
            for (int i = 0; i < mapLength; ++i)
                map[size_t(i)] = ColourOf(data + at + size_t(i) * entryBytes, mapDepth, true);
        }
        at += size_t(mapLength) * entryBytes;
    }
    if (at > end)
        Refuse("the file ends before the Targa picture data");

    const size_t bytesPerPixel = size_t(info.pixelDepth + 7) / 8;
    // The least data the header's picture needs: run-length packets hold up to 128 pixels.
    const uint64_t leastData = rle ? (pixelCount + 127) / 128 * (1 + bytesPerPixel) : pixelCount * bytesPerPixel;
    if (leastData > end - at)
        Refuse("the file ends before the " + std::to_string(info.width) + " x " + std::to_string(info.height) +
               " pixels its header promises");

    // Alpha counts only where the descriptor says the pixels have alpha bits.
    const bool keepAlpha = alphaBits > 0 && ((kind == 2 && (info.pixelDepth == 32 || info.pixelDepth == 16)) ||
                                             (kind == 3 && info.pixelDepth == 16) ||
                                             (kind == 1 && (mapDepth == 32 || mapDepth == 16)));
    auto pixelAt = [&](const uint8_t* p) -> uint32_t {
        switch (kind) {
        case 1: {
            // Stored indices count from mapFirst. An index outside the map gives opaque black
            // instead of an error.
            const int index = (info.pixelDepth == 8 ? p[0] : Word(p)) - mapFirst;
            return index >= 0 && index < int(map.size()) ? map[size_t(index)] : 0xFF000000u;
        }
        case 2: return ColourOf(p, info.pixelDepth, keepAlpha);
        default: {
            const uint32_t a = info.pixelDepth == 16 ? p[1] : 0xFF;
            // The grey value is copied into red, green and blue, so 0x80 becomes 0x808080. In a
            // 16-bit grey pixel, the second byte is the alpha.
            return a << 24 | uint32_t(p[0]) * 0x010101u;
        }
        }
    };

    // Each pixel goes straight to its upright place.
    TgaImage image;
    image.width = info.width;
    image.height = info.height;
    image.pixels.resize(pixelCount);
    const size_t w = size_t(info.width), h = size_t(info.height);
    auto put = [&](size_t index, uint32_t p) {
        const size_t row = index / w, column = index % w;
        // Rows are stored bottom-up unless topDown is set. With w = 4 and h = 3, stream index 0
        // lands at index 8, the start of the last row.
        image.pixels[(info.topDown ? row : h - 1 - row) * w + (info.rightToLeft ? w - 1 - column : column)] = p;
    };
    size_t n = 0;
    while (n < pixelCount) {
        if (!rle) {
            // The raw data was measured in full against leastData above, so this read needs no
            // check of its own.
            put(n++, pixelAt(data + at));
            at += bytesPerPixel;
            continue;
        }
        if (at >= end)
            Refuse("the file ends inside the Targa picture data");
        const uint8_t packet = data[at++];
        // The low seven bits hold the count less one, so 0x83 is a run of 4 and 0x03 is four raw
        // pixels. A packet that reaches past the picture is cut to the pixels still missing.
        const size_t count = std::min<size_t>((packet & 0x7F) + 1, pixelCount - n);
        const size_t need = (packet & 0x80) ? bytesPerPixel : count * bytesPerPixel;
        if (need > end - at)
            Refuse("the file ends inside the Targa picture data");
        for (size_t i = 0; i < count; ++i)
            put(n + i, pixelAt(data + at + ((packet & 0x80) ? 0 : i * bytesPerPixel)));
        at += need;
        n += count;
    }

    const int attributes = AttributesType(data, size);
    // Alpha is dropped when the pixels carry no alpha bits, or when the extension area names type
    // 0, 1 or 2. Type 4 means premultiplied. Any other value, including -1 when there is no
    // extension area, means straight alpha.
    image.alpha = !keepAlpha || attributes == 0 || attributes == 1 || attributes == 2 ? TgaAlpha::None
                  : attributes == 4                                                   ? TgaAlpha::Premultiplied
                                                                                      : TgaAlpha::Straight;
    if (image.alpha != TgaAlpha::None) {
        // Many writers leave the alpha bytes of opaque pictures at 0.
        bool allClear = true;
        for (uint32_t p : image.pixels)
            if (p >> 24) {
                allClear = false;
                break;
            }
        if (allClear)
            image.alpha = TgaAlpha::None;
    }
    // Without meaningful alpha, every pixel becomes fully opaque, whatever its alpha byte held.
    if (image.alpha == TgaAlpha::None)
        for (uint32_t& p : image.pixels)
            p |= 0xFF000000u;
    return image;
}

} // namespace vm
