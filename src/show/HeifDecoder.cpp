/*
 * Decodes the primary picture of a HEIF file held in memory into a Bitmap fitted to the screen.
 * The libheif context, handle, image and options are held in unique_ptrs whose deleters call the
 * matching libheif free or release function, so a throw from Check at any step releases what was
 * made so far. The cost check runs on the handle's size before any decoding. The decoded
 * interleaved RGB plane is then passed row by row to an OrientedFit with orientation 1.
 */
#include "show/PhotoDecoders.h"
#include "show/OrientedFit.h"
#include "show/PictureBounds.h"
#include "util/Error.h"

#include <libheif/heif.h>
#include <memory>

namespace vm {
namespace {

// Turns a failed libheif call into vm::Error, with `what` as the reason and libheif's message
// after it; a null message becomes "unknown error".
void Check(heif_error error, const char* what)
{
    if (error.code != heif_error_Ok)
        throw Error(std::string(what) + ": " + (error.message ? error.message : "unknown error"));
}

// Adapts a libheif free function to a unique_ptr deleter. The const T for handles and images
// matches release functions that take const pointers.
template <typename T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Context = std::unique_ptr<heif_context, Freer<heif_context, heif_context_free>>;
using Handle = std::unique_ptr<heif_image_handle, Freer<const heif_image_handle, heif_image_handle_release>>;
using Image = std::unique_ptr<heif_image, Freer<const heif_image, heif_image_release>>;
using Options = std::unique_ptr<heif_decoding_options, Freer<heif_decoding_options, heif_decoding_options_free>>;

} // namespace

Bitmap DecodeHeif(const uint8_t* data, size_t size, PictureSize screen)
{
    Context context(heif_context_alloc());
    // Without copy, the context reads `data` in place, so the caller's buffer must stay valid
    // until the context is freed at return.
    Check(heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr), "it is no readable HEIF file");
    heif_image_handle* rawHandle = nullptr;
    Check(heif_context_get_primary_image_handle(context.get(), &rawHandle), "it holds no picture");
    Handle handle(rawHandle);
    // The size as shown, rotation boxes applied; the decode keeps the coded
    // planes (1.5 bytes a pixel) beside the RGB result.
    const PictureSize size0{heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get())};
    // The cost is 4.5 bytes a pixel: 3 for RGB plus 1.5 for the coded planes. So 4000 x 3000 gives
    // 54,000,000. It is computed in 64 bits so large sizes can't overflow int.
    CheckPictureCost(size0, uint64_t(size0.width) * uint64_t(size0.height) * 9 / 2);

    Options options(heif_decoding_options_alloc());
    options->convert_hdr_to_8bit = 1; // the show is 8 bits a channel
    heif_image* rawImage = nullptr;
    Check(heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGB, options.get()),
          "its picture can't be decoded");
    Image image(rawImage);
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
        // Rows are addressed by the plane's stride, which may be larger than width * 3.
        const uint8_t* row = plane + size_t(y) * size_t(stride);
        fit.PutWith(y, [row](int x) {
            const uint8_t* p = row + size_t(x) * 3;
            // Packs the channels as 0xRRGGBB: (255, 128, 0) gives 0xFF8000.
            return Pixel(p[0] << 16 | p[1] << 8 | p[2]);
        });
    }
    return fit.Take();
}

} // namespace vm
