/*
 * Decodes the first image of an AVIF file in memory into a Bitmap fitted to the screen. The
 * libavif decoder and the RGB pixel buffer are owned by unique_ptrs with custom deleters, so a
 * throw from Check releases both. The steps run in order: parse, check the header size against the
 * picture cost, decode, convert to 8-bit BGRA, then sample only the rows and columns OrientedFit
 * asks for, with the image's rotate and mirror flags given as an orientation.
 */
#include "photos/OrientedFit.h"
#include "photos/PhotoDecoders.h"
#include "photos/PictureBounds.h"
#include "util/Error.h"

#include <avif/avif.h>
#include <algorithm>
#include <memory>

namespace vm {
namespace {

struct DecoderFree {
    void operator()(avifDecoder* d) const { avifDecoderDestroy(d); }
};
struct PixelsFree {
    void operator()(avifRGBImage* rgb) const { avifRGBImageFreePixels(rgb); }
};

void Check(avifResult result, const char* what)
{
    if (result != AVIF_RESULT_OK)
        throw Error(std::string(what) + ": " + avifResultToString(result));
}

Orientation OrientationOf(const avifImage& image)
{
    // irot's angle counts quarter turns; without its flag, no turn is applied.
    const int turns = (image.transformFlags & AVIF_TRANSFORM_IROT) ? image.irot.angle : 0;
    int mirror = 0;
    if (image.transformFlags & AVIF_TRANSFORM_IMIR)
        mirror = image.imir.mode == 0 ? 2 : 1; // 0: top and bottom exchanged
    return OrientationFromTurnsAndMirror(turns, mirror);
}

} // namespace

Bitmap DecodeAvif(const uint8_t* data, size_t size, PictureSize screen)
{
    std::unique_ptr<avifDecoder, DecoderFree> decoder(avifDecoderCreate());
    if (!decoder)
        throw Error("out of memory");
    // The library refuses any limit above its own default.
    decoder->imageSizeLimit = uint32_t(std::min<int64_t>(kMaxPicturePixels, AVIF_DEFAULT_IMAGE_SIZE_LIMIT));
    decoder->strictFlags = AVIF_STRICT_DISABLED; // what other viewers show, we show
    Check(avifDecoderSetIOMemory(decoder.get(), data, size), "it is no readable AVIF file");
    Check(avifDecoderParse(decoder.get()), "it is no readable AVIF file");
    // After parsing, the header already has the picture's size, so the cost can be checked before
    // any pixel is decoded.
    const avifImage& header = *decoder->image;
    const PictureSize stored{int(header.width), int(header.height)};
    // The coded planes (up to 6 bytes a pixel at 16 bits) and the 4-byte result.
    CheckPictureCost(stored, uint64_t(stored.width) * uint64_t(stored.height) * 10);
    Check(avifDecoderNextImage(decoder.get()), "its picture can't be decoded");

    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, decoder->image);
    rgb.format = AVIF_RGB_FORMAT_BGRA;
    rgb.depth = 8;
    avifRGBImageAllocatePixels(&rgb);
    // Only the pixel buffer is owned here; rgb itself is a local, so the deleter just frees its
    // pixels.
    std::unique_ptr<avifRGBImage, PixelsFree> pixels(&rgb);
    if (!rgb.pixels)
        throw Error("out of memory");
    Check(avifImageYUVToRGB(decoder->image, &rgb), "its colours can't be converted");

    const PictureSize decoded{int(rgb.width), int(rgb.height)};
    const Orientation orientation = OrientationOf(*decoder->image);
    OrientedFit fit(decoded, orientation, FittedSize(UprightSize(decoded, orientation), screen));
    for (int y = 0; y < decoded.height; ++y) {
        if (!fit.Wants(y))
            continue;
        const uint8_t* row = rgb.pixels + size_t(y) * rgb.rowBytes;
        fit.PutWith(y, [row](int x) {
            const uint8_t* p = row + size_t(x) * 4;
            const unsigned a = p[3]; // transparent parts over the show's black
            // Each channel is premultiplied by alpha: red 255 with alpha 128 becomes 128. The
            // bytes are in BGRA order, so p[2] is red.
            return Pixel((p[2] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[0] * a / 255));
        });
    }
    return fit.Take();
}

} // namespace vm
