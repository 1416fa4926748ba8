/*
 * Decodes a Targa buffer into a bitmap fitted to the screen, without any turn (orientation 1). The
 * header's size is checked against the picture cost before the full decode. Pixels that are not
 * fully opaque are darkened over black, unless the file marks its alpha as premultiplied.
 */
#include "photos/OrientedFit.h"
#include "photos/PhotoDecoders.h"
#include "photos/PictureBounds.h"
#include "toolkit/TgaReader.h"

namespace vm {

Bitmap DecodeTarga(const uint8_t* data, size_t size, PictureSize screen)
{
    const TgaInfo info = ReadTgaInfo(data, size);
    const PictureSize stored{info.width, info.height};
    CheckPictureCost(stored, uint64_t(stored.width) * uint64_t(stored.height) * 4);
    const TgaImage image = DecodeTga(data, size, uint64_t(kMaxPicturePixels));
    OrientedFit fit(stored, 1, FittedSize(stored, screen));
    const bool premultiplied = image.alpha == TgaAlpha::Premultiplied;
    for (int y = 0; y < stored.height; ++y) {
        if (!fit.Wants(y))
            continue;
        const uint32_t* row = image.pixels.data() + size_t(y) * size_t(stored.width);
        fit.PutWith(y, [row, premultiplied](int x) {
            const uint32_t p = row[x], a = p >> 24;
            if (a == 0xFF || premultiplied)
                return Pixel(p & 0xFFFFFF);
            // Each channel is scaled by alpha/255. For example, p=0x80FF4020 (a=128) gives
            // 0x802010.
            return Pixel(((p >> 16 & 0xFF) * a / 255) << 16 | ((p >> 8 & 0xFF) * a / 255) << 8 | (p & 0xFF) * a / 255);
        });
    }
    return fit.Take();
}

} // namespace vm
