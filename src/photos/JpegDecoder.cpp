/*
 * Decodes JPEG files and byte buffers with libjpeg straight into a screen-fitted Bitmap, and reads
 * a JPEG's size from its header alone. Every decode goes through DecodeWith, which installs the
 * error, message and progress hooks and runs Decode under setjmp. Library errors and our own
 * limits longjmp back and become vm::Error only after jpeg_destroy_decompress. Decode reads the
 * header, takes the orientation (forced, or from the saved APP1 markers), lets libjpeg scale by
 * n/8 toward the fitted size, checks the memory cost, then streams scanlines through OrientedFit.
 */
#include "photos/JpegDecoder.h"

#include "photos/ExifOrientation.h"
#include "photos/OrientedFit.h"
#include "photos/PictureBounds.h"
#include "util/Error.h"
#include "util/RegularFile.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace vm {
namespace {

struct ErrorManager {
    // Must come first: the library hands back a pointer to base, which Fail and OnError cast to
    // the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 64];
    bool refused; // a bound of ours, not a fault of the data
};

[[noreturn]] void Fail(j_common_ptr cinfo, const char* text)
{
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    // Passing the text through "%s" keeps it from being read as a format.
    std::snprintf(errors->message, sizeof errors->message, "%s", text);
    errors->refused = true;
    std::longjmp(errors->jump, 1);
}

void OnError(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    // The library's own text for the error goes into message before the jump.
    cinfo->err->format_message(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// A file cut short would show a grey band where its end is missing: refused.
// The library's other warnings (slightly corrupt data) still show the picture.
void OnMessage(j_common_ptr cinfo, int level)
{
    // A negative level marks a warning; only the early end of the data is turned into a failure.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        Fail(cinfo, "the file ends before its picture is complete");
}

// Called by the library as it works: a file of thousands of scans is stopped
// early instead of keeping the show busy for minutes.
void OnProgress(j_common_ptr cinfo)
{
    // input_scan_number counts the scans read so far.
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
        char text[96];
        std::snprintf(text, sizeof text, "it has more than %d scans, far more than any real photo", kMaxJpegScans);
        Fail(cinfo, text);
    }
}

// Adobe CMYK JPEGs store inverted ink values.
Pixel FromInvertedCmyk(const JSAMPLE* p)
{
    const int k = p[3];
    // Inverted values multiply by K: C byte 200 with K 255 gives red 200, and with K 0 gives
    // black.
    const int r = p[0] * k / 255, g = p[1] * k / 255, b = p[2] * k / 255;
    return Pixel(r << 16 | g << 8 | b);
}

// Errors jump back to the caller's setjmp; warnings are dropped.
void CreateDecompress(jpeg_decompress_struct& cinfo, ErrorManager& errors)
{
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    jpeg_create_decompress(&cinfo);
}

// What a progressive picture keeps while it decodes: every DCT coefficient.
uint64_t CoefficientBytes(const jpeg_decompress_struct& cinfo)
{
    uint64_t bytes = 0;
    for (int c = 0; c < cinfo.num_components; ++c)
        bytes += uint64_t(cinfo.comp_info[c].width_in_blocks + 1) * (cinfo.comp_info[c].height_in_blocks + 1) *
                 DCTSIZE2 * sizeof(JCOEF);
    return bytes;
}

Orientation SavedOrientation(const jpeg_decompress_struct& cinfo)
{
    // The first APP1 whose orientation isn't 1 wins, so a non-EXIF APP1, which yields 1, doesn't
    // end the search.
    for (jpeg_saved_marker_ptr m = cinfo.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1) {
            const Orientation o = ExifOrientationOfApp1(m->data, m->data_length);
            if (o != 1)
                return o;
        }
    return 1;
}

// Everything the decode needs that outlives the jumps: no C++ object with a
// destructor lives between setjmp and longjmp inside Decode.
struct DecodeState {
    // Optional because OrientedFit needs sizes that are only known once the header is read.
    std::optional<OrientedFit> fit;
    std::vector<JSAMPLE> row;
    std::string refusal; // a bound the picture broke, found before decoding
};

bool Decode(j_decompress_ptr cinfo, ErrorManager& errors, void (*attach)(j_decompress_ptr, void*), void* source,
            PictureSize screen, Orientation forced, DecodeState& state)
{
    // setjmp returns nonzero when an error jumps back here.
    if (setjmp(errors.jump))
        return false;
    attach(cinfo, source); // an empty input is already an error
    // 0xFFFF keeps the whole of each APP1 marker, since no segment is longer.
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(cinfo, TRUE);
    const PictureSize stored{int(cinfo->image_width), int(cinfo->image_height)};
    // A forced value of 0 means the saved markers decide.
    const Orientation orientation = forced != 0 ? forced : SavedOrientation(*cinfo);
    const PictureSize fitted = FittedSize(UprightSize(stored, orientation), screen);
    // libjpeg scales the stored pixels, so the fitted size is turned back into the stored
    // orientation before picking n.
    cinfo->scale_num = unsigned(JpegScaleFor(stored, UprightSize(fitted, orientation)));
    cinfo->scale_denom = 8;
    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    // BGRX gives 4 bytes a pixel, the same as CMYK, so one row buffer serves both.
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_calc_output_dimensions(cinfo);
    // A progressive picture holds all its coefficients; a sequential one a few rows.
    const uint64_t cost = (cinfo->progressive_mode ? CoefficientBytes(*cinfo) : uint64_t(cinfo->output_width) * 4 * 16) +
                          uint64_t(fitted.width) * uint64_t(fitted.height) * sizeof(Pixel);
    try {
        CheckPictureCost(stored, cost);
    } catch (const Error& e) {
        // The refusal is kept and thrown by DecodeWith once the library's state is destroyed.
        state.refusal = e.what();
        return false;
    }
    // The budget is clamped to fit libjpeg's long field.
    cinfo->mem->max_memory_to_use = long(std::min<uint64_t>(DecodeMemoryBudget(), uint64_t(LONG_MAX)));
    jpeg_start_decompress(cinfo);

    const PictureSize decoded{int(cinfo->output_width), int(cinfo->output_height)};
    state.fit.emplace(decoded, orientation, fitted);
    state.row.resize(size_t(decoded.width) * 4);
    while (int(cinfo->output_scanline) < decoded.height) {
        const int y = int(cinfo->output_scanline);
        JSAMPROW rows[1] = {state.row.data()};
        jpeg_read_scanlines(cinfo, rows, 1);
        // Every row is still read, since scanlines come only in order; an unwanted row is simply
        // not sampled.
        if (!state.fit->Wants(y))
            continue;
        const JSAMPLE* bytes = state.row.data();
        if (cmyk)
            state.fit->PutWith(y, [bytes](int x) { return FromInvertedCmyk(bytes + size_t(x) * 4); });
        else
            state.fit->PutWith(y, [bytes](int x) {
                const JSAMPLE* p = bytes + size_t(x) * 4;
                return Pixel(p[2] << 16 | p[1] << 8 | p[0]);
            });
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

Bitmap DecodeWith(void (*attach)(j_decompress_ptr, void*), void* source, PictureSize screen, Orientation forced)
{
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    CreateDecompress(cinfo, errors);
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnProgress;
    cinfo.progress = &progress;
    DecodeState state;
    const bool ok = Decode(&cinfo, errors, attach, source, screen, forced, state);
    // Destroyed before any throw, so the library's memory is freed whichever path ended the
    // decode.
    jpeg_destroy_decompress(&cinfo);
    // A cost refusal is thrown first, then a limit raised through Fail, and otherwise the
    // library's own error.
    if (!state.refusal.empty())
        throw Error(state.refusal);
    if (!ok && errors.refused)
        throw Error(errors.message);
    if (!ok)
        throw Error(std::string("its JPEG data is damaged or cut short (") + errors.message + ")");
    // ok means Decode reached the end, so fit was set.
    return state.fit->Take();
}

struct MemorySource {
    const uint8_t* data;
    size_t size;
};

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

// Regular files only: a FIFO named like a photo must not block the show.
FilePtr OpenFile(const std::string& path)
{
    FileStatus status;
    RegularFile file = RegularFile::Open(path, status);
    if (!file.IsOpen())
        throw Error("Cannot open the photo \"" + path + "\": it " + DescribeFileStatus(status));
    // Release hands the descriptor over. If fdopen fails, it is closed here because no FILE owns
    // it.
    const int fd = file.Release();
    FilePtr stream(fdopen(fd, "rb"), std::fclose);
    if (!stream) {
        ::close(fd);
        throw Error("Cannot open the photo \"" + path + "\"");
    }
    return stream;
}

Bitmap Named(const std::string& name, Bitmap (*decode)(const void*, PictureSize), const void* input, PictureSize screen)
{
    try {
        return decode(input, screen);
    } catch (const Error& e) {
        // Puts the photo's name in front of any decode error.
        throw Error("Cannot read the photo \"" + name + "\": " + e.what());
    }
}

} // namespace

int JpegScaleFor(PictureSize picture, PictureSize fitted)
{
    // Picks the smallest n in 1–7 whose n/8 scale still covers the fitted size, else 8. For
    // 4000×3000 fitted to 1000×750: n=1 gives 500×375, too small; n=2 gives 1000×750, so 2.
    for (int n = 1; n < 8; ++n) {
        // libjpeg rounds scaled sizes up.
        const int64_t w = (int64_t(picture.width) * n + 7) / 8;
        const int64_t h = (int64_t(picture.height) * n + 7) / 8;
        if (w >= fitted.width && h >= fitted.height)
            return n;
    }
    return 8;
}

Bitmap DecodeJpegFile(FILE* file, PictureSize screen)
{
    // Orientation 0, so it comes from the file's own APP1 markers.
    return DecodeWith([](j_decompress_ptr c, void* f) { jpeg_stdio_src(c, static_cast<FILE*>(f)); }, file, screen, 0);
}

Bitmap DecodeJpegBytes(const uint8_t* data, size_t size, PictureSize screen, Orientation orientation)
{
    // The source lives on this frame for the whole decode, which is as long as jpeg_mem_src reads
    // it.
    MemorySource source{data, size};
    return DecodeWith(
        [](j_decompress_ptr c, void* s) {
            auto* m = static_cast<MemorySource*>(s);
            jpeg_mem_src(c, m->data, static_cast<unsigned long>(m->size));
        },
        &source, screen, orientation);
}

Bitmap DecodeJpegBytes(const uint8_t* data, size_t size, PictureSize screen)
{
    return DecodeJpegBytes(data, size, screen, 0);
}

Bitmap LoadJpegFitted(const std::string& path, PictureSize screen)
{
    FilePtr file = OpenFile(path);
    return Named(path, [](const void* f, PictureSize s) { return DecodeJpegFile(static_cast<FILE*>(const_cast<void*>(f)), s); },
                 file.get(), screen);
}

Bitmap DecodeJpegFitted(const uint8_t* data, size_t size, PictureSize screen, const std::string& name)
{
    MemorySource source{data, size};
    return Named(name, [](const void* s, PictureSize screen) {
        auto* m = static_cast<const MemorySource*>(s);
        return DecodeJpegBytes(m->data, m->size, screen);
    }, &source, screen);
}

PictureSize JpegSize(const std::string& path)
{
    FilePtr file = OpenFile(path);
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    CreateDecompress(cinfo, errors);
    PictureSize size;
    // volatile, so the value set before a longjmp is still seen after it.
    volatile bool ok = false;
    if (!setjmp(errors.jump)) {
        jpeg_stdio_src(&cinfo, file.get());
        // Only the header is read; no pixel is decoded.
        jpeg_read_header(&cinfo, TRUE);
        size = {int(cinfo.image_width), int(cinfo.image_height)};
        ok = true;
    }
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        throw Error("Cannot read the photo \"" + path + "\": " + errors.message);
    return size;
}

} // namespace vm
