#pragma once
// Test photos written by our own code in every format the loader reads, from
// one plain picture. Stored orientation is made here by moving pixels the way a
// camera would store them, so the loader has to turn them back.
#include <cstdint>
#include <string>
#include <vector>

namespace vm::test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xAARRGGBB, top row first
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Four coloured quarters (red, blue / green, light grey), `width` x `height`:
// any turn or mirror of it is told apart by its quarters.
Picture Quarters(int width, int height);

// The picture as a camera stores it when it writes orientation `o` (1-8).
Picture Stored(const Picture& upright, int orientation);

// True when the four quarter centres of `shown` have `upright`'s colours
// (within `tolerance` a channel, for lossy formats); `why` says which one differs.
bool SameQuarters(const Picture& upright, const Picture& shown, int tolerance, std::string& why);

// The same by the strongest channel of each quarter (or none, for grey): for
// pictures developed from raw sensor data, whose exact colours are the
// developer's choice.
bool SameHues(const Picture& upright, const Picture& shown, std::string& why);

// Encoders. JPEG through libjpeg, with an EXIF orientation tag when o != 0.
std::vector<uint8_t> Jpeg(const Picture& p, int orientation = 0, bool progressive = false, int quality = 95);
// HEIC through libheif (x265), `orientation` written as its irot/imir boxes.
std::vector<uint8_t> Heic(const Picture& p, int orientation = 1);
// AVIF through libavif, `quarterTurns` anticlockwise (irot) and `mirror` (imir, -1 none).
std::vector<uint8_t> Avif(const Picture& p, int quarterTurns = 0, int mirror = -1);
// A DNG of a Bayer mosaic (RGGB, 16 bits, uncompressed) with the orientation
// tag; with `preview`, the camera's JPEG preview in the first directory and the
// mosaic in a sub-directory, as cameras write them.
std::vector<uint8_t> Dng(const Picture& p, int orientation = 1, const Picture* preview = nullptr);

// A grey progressive JPEG of `width` x `height` whose DC scan is followed by
// `scans` empty refinement scans: a few bytes each, and each one makes a
// decoder walk every block of the picture again.
std::vector<uint8_t> ScanBombJpeg(int width, int height, int scans);

struct TgaKind {
    int imageType;   // 1, 2, 3, 9, 10, 11
    int pixelDepth;  // 8, 15, 16, 24, 32
    int mapDepth;    // colour-mapped: 15, 16, 24, 32
    bool topDown;
    bool rightToLeft;
    bool footer;
    int alphaBits;
};
std::vector<uint8_t> Tga(const Picture& p, const TgaKind& kind);

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace vm::test
