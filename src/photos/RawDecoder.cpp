/*
 * Decodes a camera RAW buffer into an upright bitmap fitted to the screen. It first reads the
 * stored size and libraw's flip. When the embedded preview, turned upright, covers the fitted size
 * and is a JPEG, it goes to DecodeJpegBytes instead, and a preview that fails there falls back to
 * developing the raw data. Development runs at half size with the camera's white balance and
 * leaves the turn to OrientedFit, which receives only the rows it wants.
 */
#include "photos/JpegDecoder.h"
#include "photos/OrientedFit.h"
#include "photos/PhotoDecoders.h"
#include "photos/PictureBounds.h"
#include "util/Error.h"

#include <libraw/libraw.h>
#include <memory>

namespace vm {
namespace {

// libraw's flip (dcraw's): 3 half round, 5 a quarter anticlockwise, 6 a quarter clockwise.
Orientation OrientationOfFlip(int flip)
{
    // Any flip other than 3, 5 or 6 is taken as no turn. For example, flip 5 becomes EXIF
    // orientation 8.
    switch (flip) {
    case 3: return 3;
    case 5: return 8;
    case 6: return 6;
    default: return 1;
    }
}

void Check(int result, const char* what)
{
    // Any libraw code but success throws, with `what` before libraw's own message.
    if (result != LIBRAW_SUCCESS)
        throw Error(std::string(what) + ": " + libraw_strerror(result));
}

struct ImageFree {
    void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};

// Both sides must be at least as large. A 1920x1080 preview covers 1600x1067 but not 2000x1000.
bool Covers(PictureSize have, PictureSize want) { return have.width >= want.width && have.height >= want.height; }

} // namespace

Bitmap DecodeRaw(const uint8_t* data, size_t size, PictureSize screen)
{
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE);
    Check(raw->open_buffer(const_cast<uint8_t*>(data), size), "it is no camera RAW file libraw reads");
    const Orientation orientation = OrientationOfFlip(raw->imgdata.sizes.flip);
    const PictureSize stored{raw->imgdata.sizes.width, raw->imgdata.sizes.height};
    const PictureSize fitted = FittedSize(UprightSize(stored, orientation), screen);

    // The camera's own rendering, when it is large enough, is both faster and truer.
    const PictureSize preview{raw->imgdata.thumbnail.twidth, raw->imgdata.thumbnail.theight};
    // The order matters: unpack_thumb runs only once the size already covers, and a thumbnail in
    // any format but JPEG falls through to full development.
    if (Covers(UprightSize(preview, orientation), fitted) && raw->unpack_thumb() == LIBRAW_SUCCESS &&
        raw->imgdata.thumbnail.tformat == LIBRAW_THUMBNAIL_JPEG) {
        try {
            return DecodeJpegBytes(reinterpret_cast<const uint8_t*>(raw->imgdata.thumbnail.thumb),
                                   raw->imgdata.thumbnail.tlength, screen, orientation);
        } catch (const Error&) {
            // a broken preview: the raw data may still be good
        }
    }

    // The cost is estimated from the full raw_width and raw_height and checked before anything is
    // unpacked. For example, 6000x4000 gives 120,000,000 bytes.
    const PictureSize rawSize{raw->imgdata.sizes.raw_width, raw->imgdata.sizes.raw_height};
    // Raw samples (2 bytes), the half-size working image (8 bytes a quarter pixel), the result.
    CheckPictureCost(rawSize, uint64_t(rawSize.width) * uint64_t(rawSize.height) * 5);
    // This halves each side of the developed image, so the fit below works from the decoded size,
    // not the stored one.
    raw->imgdata.params.half_size = 1;
    raw->imgdata.params.user_flip = 0; // turned upright below, in the fit
    raw->imgdata.params.use_camera_wb = 1;
    Check(raw->unpack(), "its raw data can't be read");
    Check(raw->dcraw_process(), "its raw data can't be developed");
    int result = LIBRAW_SUCCESS;
    // ImageFree releases the image through dcraw_clear_mem on every exit, including the throws
    // below.
    std::unique_ptr<libraw_processed_image_t, ImageFree> image(raw->dcraw_make_mem_image(&result));
    Check(result, "its raw data can't be developed");
    // Only an 8-bit, 3-colour bitmap is accepted, because the loop reads exactly 3 bytes a pixel.
    if (!image || image->type != LIBRAW_IMAGE_BITMAP || image->colors != 3 || image->bits != 8)
        throw Error("its raw data can't be developed");

    const PictureSize decoded{image->width, image->height};
    OrientedFit fit(decoded, orientation, FittedSize(UprightSize(decoded, orientation), screen));
    for (int y = 0; y < decoded.height; ++y) {
        if (!fit.Wants(y))
            continue;
        // Rows are read as packed, width times 3 bytes each.
        const uint8_t* row = image->data + size_t(y) * size_t(decoded.width) * 3;
        fit.PutWith(y, [row](int x) {
            const uint8_t* p = row + size_t(x) * 3;
            // Packs R, G and B into 0xRRGGBB.
            return Pixel(p[0] << 16 | p[1] << 8 | p[2]);
        });
    }
    return fit.Take();
}

} // namespace vm
