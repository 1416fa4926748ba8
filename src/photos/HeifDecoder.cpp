/*
 * Decodes the primary image of a HEIF file in memory into a screen-fitted Bitmap. It first asks
 * libheif for the coded planes as they are. When FitFromPlanes accepts their layout, only the
 * sampled pixels are converted, with a YCbCrMatrix built from the file's nclx profile. Otherwise
 * it decodes a second time to interleaved 8-bit RGB and samples that. Every libheif object is held
 * by a unique_ptr whose Freer calls the matching free or release function, so a throw from Check
 * releases them all.
 */
#include "photos/OrientedFit.h"
#include "photos/PhotoDecoders.h"
#include "photos/PictureBounds.h"
#include "util/Error.h"

#include <libheif/heif.h>
#include <memory>

namespace vm {
namespace {

void Check(heif_error error, const char* what)
{
    if (error.code != heif_error_Ok)
        throw Error(std::string(what) + ": " + (error.message ? error.message : "unknown error"));
}

template <typename T, void (*Free)(T*)>
struct Freer {
    // A deleter made from a C free function. Handle and Image use const T because libheif's
    // release functions take const pointers; the mutable pointer a unique_ptr holds converts to
    // const.
    void operator()(T* p) const { Free(p); }
};
using Context = std::unique_ptr<heif_context, Freer<heif_context, heif_context_free>>;
using Handle = std::unique_ptr<heif_image_handle, Freer<const heif_image_handle, heif_image_handle_release>>;
using Image = std::unique_ptr<heif_image, Freer<const heif_image, heif_image_release>>;
using Options = std::unique_ptr<heif_decoding_options, Freer<heif_decoding_options, heif_decoding_options_free>>;

// YCbCr as HEVC codes it, to the show's pixels, for the sampled pixels only:
// no full-size RGB copy is made.
struct YCbCrMatrix {
    // These multiply the centred chroma: R = Y + crToR·Cr, G = Y − cbToG·Cb − crToG·Cr, B = Y +
    // cbToB·Cb.
    float crToR, cbToG, crToG, cbToB;
    bool fullRange;

    static YCbCrMatrix Of(const heif_image_handle* handle)
    {
        float kr = 0.299f, kb = 0.114f; // BT.601, what libheif assumes without a profile
        bool full = true;
        heif_color_profile_nclx* nclx = nullptr;
        // Only the BT.709 and BT.2020 non-constant matrices change the weights; any other matrix
        // keeps BT.601. Without a profile, the range stays full.
        if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code == heif_error_Ok && nclx) {
            switch (nclx->matrix_coefficients) {
            case heif_matrix_coefficients_ITU_R_BT_709_5: kr = 0.2126f, kb = 0.0722f; break;
            case heif_matrix_coefficients_ITU_R_BT_2020_2_non_constant_luminance: kr = 0.2627f, kb = 0.0593f; break;
            default: break;
            }
            full = nclx->full_range_flag != 0;
            heif_nclx_color_profile_free(nclx);
        }
        const float kg = 1 - kr - kb;
        // For BT.601 (kr 0.299, kb 0.114, kg 0.587) this gives crToR 1.402, cbToG ≈ 0.344, crToG ≈
        // 0.714 and cbToB 1.772.
        return {2 * (1 - kr), 2 * kb * (1 - kb) / kg, 2 * kr * (1 - kr) / kg, 2 * (1 - kb), full};
    }

    Pixel operator()(int y, int cb, int cr) const
    {
        float l = float(y), u = float(cb - 128), v = float(cr - 128);
        // Limited range spreads luma 16–235 over 0–255: Y 235 becomes 219·255/219 = 255. Chroma is
        // stretched the same way from its 224-step span.
        if (!fullRange)
            l = (l - 16) * (255.0f / 219), u *= 255.0f / 224, v *= 255.0f / 224;
        // Each channel is clamped to 0–255 and rounded to nearest.
        auto clamp = [](float c) { return unsigned(c <= 0 ? 0 : c >= 255 ? 255 : c + 0.5f); };
        return Pixel(clamp(l + crToR * v) << 16 | clamp(l - cbToG * u - crToG * v) << 8 | clamp(l + cbToB * u));
    }
};

// 8-bit YCbCr (4:2:0, 4:2:2, 4:4:4), planar RGB (what RGB pictures are coded
// as) or monochrome: fitted straight from the planes.
bool FitFromPlanes(const heif_image* image, const YCbCrMatrix& matrix, PictureSize screen, Bitmap& out)
{
    const heif_colorspace space = heif_image_get_colorspace(image);
    const heif_chroma chroma = heif_image_get_chroma_format(image);
    const bool mono = space == heif_colorspace_monochrome, rgb = space == heif_colorspace_RGB;
    const heif_channel first = rgb ? heif_channel_R : heif_channel_Y;
    // Only 8-bit YCbCr, monochrome, or 4:4:4 planar RGB is taken; anything else goes to the RGB
    // fallback.
    if (!(space == heif_colorspace_YCbCr || mono || (rgb && chroma == heif_chroma_444)) ||
        !heif_image_has_channel(image, first) || heif_image_get_bits_per_pixel_range(image, first) != 8)
        return false;
    if (!mono && chroma != heif_chroma_420 && chroma != heif_chroma_422 && chroma != heif_chroma_444)
        return false;
    int yStride = 0, cbStride = 0, crStride = 0;
    const uint8_t* luma = heif_image_get_plane_readonly(image, first, &yStride);
    const uint8_t* cb = mono ? nullptr : heif_image_get_plane_readonly(image, rgb ? heif_channel_G : heif_channel_Cb, &cbStride);
    const uint8_t* cr = mono ? nullptr : heif_image_get_plane_readonly(image, rgb ? heif_channel_B : heif_channel_Cr, &crStride);
    if (!luma || (!mono && (!cb || !cr)))
        return false;
    const PictureSize decoded{heif_image_get_width(image, first), heif_image_get_height(image, first)};
    if (decoded.width <= 0 || decoded.height <= 0)
        return false;
    // 4:2:0 halves chroma both ways and 4:2:2 only across, so under 4:2:0 pixel (5,7) reads chroma
    // (2,3).
    const int shiftX = chroma == heif_chroma_444 ? 0 : 1, shiftY = chroma == heif_chroma_420 ? 1 : 0;
    OrientedFit fit(decoded, 1, FittedSize(decoded, screen)); // rotation boxes already applied
    for (int y = 0; y < decoded.height; ++y) {
        if (!fit.Wants(y))
            continue;
        const uint8_t* yRow = luma + size_t(y) * size_t(yStride);
        if (mono) {
            // One grey byte is copied to all three channels: 0x80 becomes 0x808080.
            fit.PutWith(y, [yRow](int x) { return Pixel(yRow[x] * 0x010101u); });
            continue;
        }
        const uint8_t* cbRow = cb + size_t(y >> shiftY) * size_t(cbStride);
        const uint8_t* crRow = cr + size_t(y >> shiftY) * size_t(crStride);
        if (rgb) { // here "luma", "cb" and "cr" are the red, green and blue planes
            fit.PutWith(y, [&](int x) { return Pixel(yRow[x] << 16 | cbRow[x] << 8 | crRow[x]); });
            continue;
        }
        fit.PutWith(y, [&](int x) { return matrix(yRow[x], cbRow[x >> shiftX], crRow[x >> shiftX]); });
    }
    out = fit.Take();
    return true;
}

} // namespace

Bitmap DecodeHeif(const uint8_t* data, size_t size, PictureSize screen)
{
    Context context(heif_context_alloc());
    // Without a copy, data must stay alive as long as the context is used.
    Check(heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr), "it is no readable HEIF file");
    heif_image_handle* rawHandle = nullptr;
    Check(heif_context_get_primary_image_handle(context.get(), &rawHandle), "it holds no picture");
    Handle handle(rawHandle);
    // The size as shown, rotation boxes applied. The coded planes take 1.5 bytes
    // a pixel; a picture that can't be fitted from them also takes 3 in RGB.
    const PictureSize size0{heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get())};
    // 1.5 + 3 bytes a pixel: a 4000×3000 picture is checked at 54 000 000 bytes.
    CheckPictureCost(size0, uint64_t(size0.width) * uint64_t(size0.height) * 9 / 2);

    Options options(heif_decoding_options_alloc());
    options->convert_hdr_to_8bit = 1; // the show is 8 bits a channel
    heif_image* rawImage = nullptr;
    // The coded planes as they are; most photos are fitted straight from them.
    Check(heif_decode_image(handle.get(), &rawImage, heif_colorspace_undefined, heif_chroma_undefined, options.get()),
          "its picture can't be decoded");
    Image image(rawImage);
    Bitmap fitted;
    // FitFromPlanes returns false for layouts it doesn't handle, and the picture is then decoded
    // again as RGB.
    if (FitFromPlanes(image.get(), YCbCrMatrix::Of(handle.get()), screen, fitted))
        return fitted;
    // The planes are released before the second decode, so both copies never exist at once.
    image.reset();
    Check(heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGB, options.get()),
          "its picture can't be decoded");
    image.reset(rawImage);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const PictureSize decoded{heif_image_get_width(image.get(), heif_channel_interleaved),
                              heif_image_get_height(image.get(), heif_channel_interleaved)};
    if (!plane || decoded.width <= 0 || decoded.height <= 0)
        throw Error("its picture can't be decoded");
    // libheif has already applied the file's rotation and mirror boxes.
    OrientedFit fit(decoded, 1, FittedSize(decoded, screen));
    for (int y = 0; y < decoded.height; ++y) {
        if (!fit.Wants(y))
            continue;
        const uint8_t* row = plane + size_t(y) * size_t(stride);
        fit.PutWith(y, [row](int x) {
            const uint8_t* p = row + size_t(x) * 3;
            // The interleaved RGB bytes come in R, G, B order, 3 bytes a pixel.
            return Pixel(p[0] << 16 | p[1] << 8 | p[2]);
        });
    }
    return fit.Take();
}

} // namespace vm
