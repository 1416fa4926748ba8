#include "raster/BlurredFill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vm {
namespace {

// The cover is this many times smaller than the screen before it is blurred: the
// blur radius of a few small pixels becomes a soft glow of many screen pixels.
constexpr int kShrink = 16;
constexpr int kBlurRadius = 2; // small pixels; three passes make it almost Gaussian
constexpr int kBlurPasses = 3;
constexpr int kBrightness = 140; // of 256: darkened, so the photo stands out

// Small image of the cover: the centred part of the photo with the screen's shape,
// each small pixel the mean of a 4 x 4 grid of samples in its cell.
std::vector<uint8_t> SampleCover(const Bitmap& photo, int sw, int sh, int screenWidth, int screenHeight)
{
    // The largest centred crop of the photo with the screen's aspect ratio.
    int cw = photo.Width(), ch = photo.Height();
    if (int64_t(cw) * screenHeight > int64_t(ch) * screenWidth)
        cw = std::max(1, int(int64_t(ch) * screenWidth / screenHeight));
    else
        ch = std::max(1, int(int64_t(cw) * screenHeight / screenWidth));
    const int cx = (photo.Width() - cw) / 2, cy = (photo.Height() - ch) / 2;
    std::vector<uint8_t> out(size_t(sw) * size_t(sh) * 4);
    constexpr int kGrid = 4;
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int j = 0; j < kGrid; ++j) {
                const int py = cy + int((int64_t(y) * kGrid + j) * ch / (int64_t(sh) * kGrid));
                const Pixel* row = photo.Row(py);
                for (int i = 0; i < kGrid; ++i) {
                    const Pixel p = row[cx + int((int64_t(x) * kGrid + i) * cw / (int64_t(sw) * kGrid))];
                    sum[0] += p & 0xFF, sum[1] += (p >> 8) & 0xFF, sum[2] += (p >> 16) & 0xFF;
                }
            }
            uint8_t* o = &out[(size_t(y) * sw + x) * 4];
            for (int c = 0; c < 3; ++c)
                o[c] = uint8_t(sum[c] / (kGrid * kGrid) * kBrightness / 256);
            o[3] = 0;
        }
    }
    return out;
}

// One box-blur pass along rows (step 4) or columns (step 4 * width), edges clamped.
void BoxBlur(std::vector<uint8_t>& img, int count, int lines, size_t step, size_t lineStep)
{
    std::vector<int> src(size_t(count) * 3);
    const int window = 2 * kBlurRadius + 1;
    for (int line = 0; line < lines; ++line) {
        uint8_t* base = img.data() + size_t(line) * lineStep;
        for (int k = 0; k < count; ++k)
            for (int c = 0; c < 3; ++c)
                src[size_t(k) * 3 + c] = base[size_t(k) * step + c];
        int sum[3] = {0, 0, 0};
        for (int k = -kBlurRadius; k <= kBlurRadius; ++k)
            for (int c = 0; c < 3; ++c)
                sum[c] += src[size_t(std::clamp(k, 0, count - 1)) * 3 + c];
        for (int k = 0; k < count; ++k) {
            for (int c = 0; c < 3; ++c)
                base[size_t(k) * step + c] = uint8_t(sum[c] / window);
            const size_t out = size_t(std::clamp(k - kBlurRadius, 0, count - 1)) * 3;
            const size_t in = size_t(std::clamp(k + kBlurRadius + 1, 0, count - 1)) * 3;
            for (int c = 0; c < 3; ++c)
                sum[c] += src[in + c] - src[out + c];
        }
    }
}

// Source position and weight (of 256) of output index k of n stretched from m.
struct Tap {
    int index;
    int weight; // of the next sample
};

std::vector<Tap> LinearTaps(int n, int m)
{
    std::vector<Tap> taps(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int64_t pos = std::max<int64_t>(0, ((2 * int64_t(k) + 1) * m * 256) / (2 * int64_t(n)) - 128);
        const int index = std::min(int(pos >> 8), m - 1);
        taps[size_t(k)] = {index, index + 1 < m ? int(pos & 0xFF) : 0};
    }
    return taps;
}

// out = (a * (256 - f) + b * f) / 256 per byte; written so the compiler vectorises it.
void MixBytes(uint8_t* __restrict out, const uint8_t* __restrict a, const uint8_t* __restrict b, size_t n, int f)
{
    const uint16_t fa = uint16_t(256 - f), fb = uint16_t(f);
    for (size_t i = 0; i < n; ++i)
        out[i] = uint8_t((uint16_t(a[i]) * fa + uint16_t(b[i]) * fb) >> 8);
}

} // namespace

Bitmap FillScreenWithBlur(const Bitmap& photo, int screenWidth, int screenHeight)
{
    if (photo.IsEmpty() || screenWidth <= 0 || screenHeight <= 0)
        return {};
    if (photo.Width() >= screenWidth && photo.Height() >= screenHeight)
        return photo;
    const int sw = std::max(2, (screenWidth + kShrink - 1) / kShrink);
    const int sh = std::max(2, (screenHeight + kShrink - 1) / kShrink);
    std::vector<uint8_t> small = SampleCover(photo, sw, sh, screenWidth, screenHeight);
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        BoxBlur(small, sw, sh, 4, size_t(sw) * 4);
        BoxBlur(small, sh, sw, size_t(sw) * 4, 4);
    }

    // Stretched up: each small row widened once, then screen rows mixed from two of them.
    const std::vector<Tap> across = LinearTaps(screenWidth, sw), down = LinearTaps(screenHeight, sh);
    std::vector<uint8_t> wide(size_t(sh) * size_t(screenWidth) * 4);
    for (int y = 0; y < sh; ++y) {
        const uint8_t* s = &small[size_t(y) * sw * 4];
        uint8_t* w = &wide[size_t(y) * screenWidth * 4];
        for (int x = 0; x < screenWidth; ++x) {
            const Tap t = across[size_t(x)];
            const uint8_t* a = s + size_t(t.index) * 4;
            const uint8_t* b = t.weight ? a + 4 : a;
            for (int c = 0; c < 4; ++c)
                w[size_t(x) * 4 + c] = uint8_t((a[c] * (256 - t.weight) + b[c] * t.weight) >> 8);
        }
    }

    Bitmap screen(screenWidth, screenHeight);
    const int px = (screenWidth - photo.Width()) / 2, py = (screenHeight - photo.Height()) / 2;
    const Rect photoArea = Rect{px, py, px + photo.Width(), py + photo.Height()}.Intersected(screen.Bounds());
    const size_t rowBytes = size_t(screenWidth) * 4;
    for (int y = 0; y < screenHeight; ++y) {
        const Tap t = down[size_t(y)];
        const uint8_t* a = &wide[size_t(t.index) * rowBytes];
        const uint8_t* b = t.weight ? a + rowBytes : a;
        auto* out = reinterpret_cast<uint8_t*>(screen.Row(y));
        const bool photoRow = y >= photoArea.Top && y < photoArea.Bottom;
        // Only the bars are blended; the photo's own pixels are copied over it below.
        auto blend = [&](int from, int to) {
            if (to > from)
                MixBytes(out + size_t(from) * 4, a + size_t(from) * 4, b + size_t(from) * 4, size_t(to - from) * 4, t.weight);
        };
        if (!photoRow) {
            blend(0, screenWidth);
            continue;
        }
        blend(0, photoArea.Left);
        blend(photoArea.Right, screenWidth);
        std::memcpy(screen.Row(y) + photoArea.Left, photo.Row(y - py) + (photoArea.Left - px),
                    size_t(photoArea.Width()) * sizeof(Pixel));
    }
    return screen;
}

} // namespace vm
