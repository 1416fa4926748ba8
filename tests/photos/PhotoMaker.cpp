/*
 * Builds small test pictures and encodes them into whole image files returned as byte vectors.
 * Quarters draws a four-colour picture, and Stored moves its pixels into the layout an orientation
 * tag describes. The encoders take a Picture of 0xAARRGGBB words, read through At, and produce a
 * file: JPEG, HEIC and AVIF through their libraries, DNG and TGA byte by byte, and a progressive
 * JPEG built by hand. SameQuarters and SameHues compare a decoded picture with the upright one at
 * the four quarter centres and report the first mismatch through `why`. WriteFile puts any
 * returned bytes on disk.
 */
#include "photos/PhotoMaker.h"

#include <algorithm>
#include <avif/avif.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <libheif/heif.h>
#include <stdexcept>

namespace vm::test {
namespace {

// Channel bytes of a 0xAARRGGBB pixel; the uint8_t cast drops the higher bytes.
uint8_t R(uint32_t p) { return uint8_t(p >> 16); }
uint8_t G(uint32_t p) { return uint8_t(p >> 8); }
uint8_t B(uint32_t p) { return uint8_t(p); }

// Little-endian writers used for every DNG and TGA field: Put16 appends the low byte first, Put32
// the low half first, so 0x12345678 becomes 78 56 34 12.
void Put16(std::vector<uint8_t>& b, unsigned v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); }
void Put32(std::vector<uint8_t>& b, uint32_t v) { Put16(b, v & 0xFFFF), Put16(b, v >> 16); }

} // namespace

// The split is at width/2 and height/2, and right and bottom take x >= half, so an odd size gives
// them the extra column or row: width 5 puts columns 2-4 on the right. Alpha is always 0xFF.
Picture Quarters(int width, int height)
{
    Picture p{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            p.pixels[size_t(y) * size_t(width) + size_t(x)] =
                !bottom ? (right ? 0xFF1E1EDCu : 0xFFDC1E1Eu) : (right ? 0xFFE6E6E6u : 0xFF1EC81Eu);
        }
    return p;
}

// Orientations 5-8 swap width and height, so w and h below are the stored sizes the flips are
// measured against. For o = 6 and a 64 x 48 upright picture, storage is 48 x 64 and upright (0,0)
// lands at (0,63), the bottom-left; a quarter turn clockwise brings it back to the top-left. Only
// 2-8 move pixels, and 1 and other values under 5 copy them unchanged.
Picture Stored(const Picture& upright, int o)
{
    const bool swap = o >= 5;
    Picture s{swap ? upright.height : upright.width, swap ? upright.width : upright.height, {}};
    s.pixels.resize(upright.pixels.size());
    const int w = s.width, h = s.height;
    // Where each upright pixel goes in storage (the camera's view of EXIF's table).
    for (int y = 0; y < upright.height; ++y)
        for (int x = 0; x < upright.width; ++x) {
            int sx = x, sy = y;
            switch (o) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x, sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y, sy = x; break;
            case 6: sx = y, sy = h - 1 - x; break;
            case 7: sx = w - 1 - y, sy = h - 1 - x; break;
            case 8: sx = w - 1 - y, sy = x; break;
            default: break;
            }
            s.pixels[size_t(sy) * size_t(w) + size_t(sx)] = upright.At(x, y);
        }
    return s;
}

bool SameQuarters(const Picture& upright, const Picture& shown, int tolerance, std::string& why)
{
    // Rejects a shape whose aspect differs from upright's by more than about two pixels, so a
    // picture left on its side fails here rather than at a colour. With upright 64 x 48, shown 32
    // x 24 gives 0 on both sides and passes, while 48 x 64 gives 64*64 - 48*48 = 1792 > 2*64 and
    // fails.
    if (shown.width * upright.height - shown.height * upright.width > upright.height * 2 ||
        shown.height * upright.width - shown.width * upright.height > upright.width * 2) {
        why = "shape " + std::to_string(shown.width) + "x" + std::to_string(shown.height);
        return false;
    }
    for (int q = 0; q < 4; ++q) {
        // q walks top-left, top-right, bottom-left, bottom-right. For 64 x 48 the samples are
        // (16,12), (48,12), (16,36) and (48,36), taken at the same fractions of shown whatever its
        // size.
        const int fx = (q % 2) * 2 + 1, fy = (q / 2) * 2 + 1; // quarter centres at 1/4 and 3/4
        const uint32_t want = upright.At(upright.width * fx / 4, upright.height * fy / 4);
        const uint32_t got = shown.At(shown.width * fx / 4, shown.height * fy / 4);
        // The uint8_t operands promote to int, so each difference is signed: 30 - 200 gives -170
        // for std::abs rather than a wrapped value.
        if (std::abs(R(want) - R(got)) > tolerance || std::abs(G(want) - G(got)) > tolerance ||
            std::abs(B(want) - B(got)) > tolerance) {
            char text[96];
            std::snprintf(text, sizeof text, "quarter %d: want %06X, got %06X", q, want & 0xFFFFFF, got & 0xFFFFFF);
            why = text;
            return false;
        }
    }
    return true;
}

bool SameHues(const Picture& upright, const Picture& shown, std::string& why)
{
    // A pixel whose channels span less than 48 counts as neutral ('n'), so grey and white match
    // each other. Otherwise its largest channel names it, with ties going to red, then green.
    auto hue = [](uint32_t p) {
        const int r = R(p), g = G(p), b = B(p);
        if (std::max({r, g, b}) - std::min({r, g, b}) < 48)
            return 'n';
        return r >= g && r >= b ? 'r' : g >= b ? 'g' : 'b';
    };
    // Unlike SameQuarters there is no shape check and no tolerance: only the class of each quarter
    // centre must agree.
    for (int q = 0; q < 4; ++q) {
        const int fx = (q % 2) * 2 + 1, fy = (q / 2) * 2 + 1;
        const uint32_t want = upright.At(upright.width * fx / 4, upright.height * fy / 4);
        const uint32_t got = shown.At(shown.width * fx / 4, shown.height * fy / 4);
        if (hue(want) != hue(got)) {
            char text[96];
            std::snprintf(text, sizeof text, "quarter %d: want %06X, got %06X", q, want & 0xFFFFFF, got & 0xFFFFFF);
            why = text;
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> Jpeg(const Picture& p, int orientation, bool progressive, int quality)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    // jpeg_mem_dest fills out with a buffer allocated by libjpeg. It is copied into the returned
    // vector and then released with free.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(p.width);
    c.image_height = JDIMENSION(p.height);
    // in_color_space must be set before jpeg_set_defaults, which reads it to choose the colour
    // space of the output.
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    // TRUE keeps quantisation values in the baseline range. The progressive scan script is applied
    // after the defaults, which would otherwise replace it.
    jpeg_set_quality(&c, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // Markers may only be written after jpeg_start_compress and before the first scanline, which
    // is why this block sits here. Orientation 0 leaves the file with no EXIF block at all, and
    // the value goes into the low byte of a big-endian short.
    if (orientation != 0) {
        // "Exif", two zeros, a big-endian TIFF header and IFD0 with only the orientation.
        const uint8_t app1[] = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3,
                                0, 0, 0, 1, 0, uint8_t(orientation), 0, 0, 0, 0, 0, 0};
        jpeg_write_marker(&c, JPEG_APP0 + 1, app1, sizeof app1);
    }
    std::vector<uint8_t> row(size_t(p.width) * 3);
    // next_scanline advances with each jpeg_write_scanlines call, so this loop feeds one packed
    // RGB row at a time, top row first.
    while (c.next_scanline < c.image_height) {
        for (int x = 0; x < p.width; ++x) {
            const uint32_t px = p.At(x, int(c.next_scanline));
            row[size_t(x) * 3] = R(px), row[size_t(x) * 3 + 1] = G(px), row[size_t(x) * 3 + 2] = B(px);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    std::vector<uint8_t> bytes(out, out + size);
    std::free(out);
    jpeg_destroy_compress(&c);
    return bytes;
}

std::vector<uint8_t> Heic(const Picture& p, int orientation)
{
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    // Throws when libheif offers no HEVC encoder. The lossy quality is then fixed at 90.
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code != heif_error_Ok)
        throw std::runtime_error("no HEVC encoder");
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image* image = nullptr;
    // The image holds one interleaved 8-bit RGB plane. Rows are addressed by the stride libheif
    // returns, which can be wider than width * 3.
    heif_image_create(p.width, p.height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, p.width, p.height, 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t* d = plane + size_t(y) * size_t(stride) + size_t(x) * 3;
            d[0] = R(p.At(x, y)), d[1] = G(p.At(x, y)), d[2] = B(p.At(x, y));
        }
    heif_encoding_options* options = heif_encoding_options_alloc();
    // The orientation travels in the encoding options rather than in the pixels; the default of 1
    // adds no turn.
    options->image_orientation = heif_orientation(orientation);
    heif_context_encode_image(context, image, encoder, options, nullptr);
    heif_encoding_options_free(options);
    // The encoder and image are released once encoding is done, and the context keeps the encoded
    // result until it is written out below.
    heif_encoder_release(encoder);
    heif_image_release(image);
    std::vector<uint8_t> bytes;
    // A version-1 writer whose callback appends each chunk libheif hands it to the vector passed
    // as user data, so the whole file ends up in bytes. It always reports success.
    heif_writer writer{1, [](heif_context*, const void* data, size_t size, void* out) {
                           auto* b = static_cast<std::vector<uint8_t>*>(out);
                           b->insert(b->end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
                           return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
                       }};
    heif_context_write(context, &writer, &bytes);
    heif_context_free(context);
    return bytes;
}

std::vector<uint8_t> Avif(const Picture& p, int quarterTurns, int mirror)
{
    // Encodes with full-resolution 4:4:4 chroma at 8 bits a channel.
    avifImage* image = avifImageCreate(uint32_t(p.width), uint32_t(p.height), 8, AVIF_PIXEL_FORMAT_YUV444);
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, image);
    // BGRA is the byte order of a 0xAARRGGBB word in little-endian memory, so each Picture row is
    // copied as it is. Rows are copied one at a time because rowBytes may exceed width * 4.
    rgb.format = AVIF_RGB_FORMAT_BGRA;
    avifRGBImageAllocatePixels(&rgb);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(rgb.pixels + size_t(y) * rgb.rowBytes, &p.pixels[size_t(y) * size_t(p.width)], size_t(p.width) * 4);
    // Once the pixels are converted to YUV, the RGB buffer is no longer needed.
    avifImageRGBToYUV(image, &rgb);
    avifRGBImageFreePixels(&rgb);
    // Zero turns and a mirror of -1 add no transform boxes. Otherwise the flags mark irot and imir
    // as present, and angle counts anticlockwise quarter turns.
    if (quarterTurns != 0) {
        image->transformFlags |= AVIF_TRANSFORM_IROT;
        image->irot.angle = uint8_t(quarterTurns);
    }
    if (mirror >= 0) {
        image->transformFlags |= AVIF_TRANSFORM_IMIR;
        image->imir.mode = uint8_t(mirror);
    }
    avifEncoder* encoder = avifEncoderCreate();
    // Equal minimum and maximum quantizers fix the quality at 10, and speed 10 is the fastest
    // setting.
    encoder->minQuantizer = encoder->maxQuantizer = 10;
    encoder->speed = 10;
    avifRWData out = AVIF_DATA_EMPTY;
    if (avifEncoderWrite(encoder, image, &out) != AVIF_RESULT_OK)
        throw std::runtime_error("AVIF encoding failed");
    std::vector<uint8_t> bytes(out.data, out.data + out.size);
    avifRWDataFree(&out);
    avifEncoderDestroy(encoder);
    avifImageDestroy(image);
    return bytes;
}

std::vector<uint8_t> ScanBombJpeg(int width, int height, int scans)
{
    // The file is written by hand, starting with SOI. segment writes FF, the marker and a
    // big-endian length that counts its own two bytes plus the body, so a 65-byte body gets length
    // 67.
    std::vector<uint8_t> b = {0xFF, 0xD8};
    auto segment = [&](uint8_t marker, std::vector<uint8_t> body) {
        b.insert(b.end(), {0xFF, marker, uint8_t((body.size() + 2) >> 8), uint8_t(body.size() + 2)});
        b.insert(b.end(), body.begin(), body.end());
    };
    // Quantisation table 0 at 8-bit precision: the leading 0 byte holds the precision and the
    // table number, and all 64 entries are 1.
    std::vector<uint8_t> quant = {0};
    quant.resize(65, 1);
    segment(0xDB, quant);
    // Progressive, 8 bits, one component sampled 1x1 with table 0.
    segment(0xC2, {8, uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width), 1, 1, 0x11, 0});
    // A DC table with one code, "0", for category 0: every block's DC difference is 0.
    std::vector<uint8_t> table = {0x00, 1};
    // The DHT body is a class/table byte, then 16 counts of codes by length (one code of length
    // 1), then that code's single symbol: 18 bytes in all.
    table.resize(17, 0);
    table.push_back(0);
    segment(0xC4, table);
    // The first DC scan (Al 1): one zero bit a block.
    segment(0xDA, {1, 1, 0x00, 0, 0, 0x01});
    // One bit per 8 x 8 block, rounded up to whole bytes. 64 x 48 has 8 x 6 = 48 blocks, so 6 zero
    // bytes. The int64_t keeps the block count from overflowing for large sizes, and zero bytes
    // never need 0xFF stuffing.
    b.insert(b.end(), size_t((int64_t(width + 7) / 8 * ((height + 7) / 8) + 7) / 8), 0);
    // Refinement scans (Ah 1, Al 0) without data: the decoder pads each with zero bits.
    for (int i = 0; i < scans; ++i)
        segment(0xDA, {1, 1, 0x00, 0, 0, 0x10});
    // EOI closes the file. Each refinement scan adds 10 bytes: 2 for the marker, 2 for the length
    // and 6 for the body.
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

std::vector<uint8_t> Dng(const Picture& p, int orientation, const Picture* preview)
{
    // One directory entry. Its value bytes sit inside the entry when they fit in 4 bytes, and
    // otherwise after the directory, reached by an offset.
    struct Entry {
        uint16_t tag, type;
        uint32_t count;
        std::vector<uint8_t> value; // little-endian bytes
    };
    auto shorts = [](std::initializer_list<unsigned> v) {
        std::vector<uint8_t> b;
        for (unsigned x : v)
            Put16(b, x);
        return b;
    };
    auto longs = [](std::initializer_list<uint32_t> v) {
        std::vector<uint8_t> b;
        for (uint32_t x : v)
            Put32(b, x);
        return b;
    };
    // Includes the terminating NUL, so each ASCII count below is strlen + 1.
    auto text = [](const char* s) { return std::vector<uint8_t>(s, s + std::strlen(s) + 1); };
    std::vector<uint8_t> matrix; // identity, as signed rationals
    // i = 0, 4 and 8 are the diagonal, giving 1/1 there and 0/1 elsewhere.
    for (int i = 0; i < 9; ++i)
        Put32(matrix, i % 4 == 0 ? 1 : 0), Put32(matrix, 1);
    std::vector<uint8_t> raw;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint32_t px = p.At(x, y);
            // RGGB mosaic: even rows alternate R and G, odd rows G and B, and each site keeps only
            // its own channel of the upright pixel. Multiplying by 257 spreads 8 bits over 16, so
            // 255 becomes 65535 and 128 becomes 32896.
            const int site = (y % 2) * 2 + x % 2; // 0 R, 1 and 2 G, 3 B
            const uint8_t v = site == 0 ? R(px) : site == 3 ? B(px) : G(px);
            Put16(raw, unsigned(v) * 257);
        }
    // The preview is a plain JPEG without EXIF. With no preview the vector is empty and takes no
    // room in the layout.
    const std::vector<uint8_t> jpeg = preview ? Jpeg(*preview) : std::vector<uint8_t>{};
    // What every DNG's first directory says about the camera.
    std::vector<Entry> camera = {
        {0x010F, 2, 10, text("Vistamoor")},
        {0x0110, 2, 5, text("Test")},
        {0x0112, 3, 1, shorts({unsigned(orientation)})},
        {0xC612, 1, 4, {1, 4, 0, 0}},
        {0xC614, 2, 15, text("Vistamoor Test")},
        {0xC621, 10, 9, matrix},
        {0xC65A, 3, 1, shorts({21})},
    };
    std::vector<Entry> mosaic = {
        {0x00FE, 4, 1, longs({0})},
        {0x0100, 4, 1, longs({uint32_t(p.width)})},
        {0x0101, 4, 1, longs({uint32_t(p.height)})},
        {0x0102, 3, 1, shorts({16})},
        {0x0103, 3, 1, shorts({1})},
        {0x0106, 3, 1, shorts({32803})}, // colour filter array
        {0x0111, 4, 1, longs({0})},      // strip offset, set below
        {0x0115, 3, 1, shorts({1})},
        {0x0116, 4, 1, longs({uint32_t(p.height)})},
        {0x0117, 4, 1, longs({uint32_t(raw.size())})},
        {0x011C, 3, 1, shorts({1})},
        {0x828D, 3, 2, shorts({2, 2})},
        {0x828E, 1, 4, {0, 1, 1, 2}}, // R G / G B
        {0xC61D, 4, 1, longs({65535})},
    };
    // With a preview, the preview directory comes first and points to the mosaic's directory.
    // Without one, the mosaic and camera tags share a single directory.
    std::vector<std::vector<Entry>> directories;
    if (preview) {
        // The camera's preview first (a reduced-resolution JPEG), the mosaic in a sub-directory.
        std::vector<Entry> first = {
            {0x00FE, 4, 1, longs({1})},
            {0x0100, 4, 1, longs({uint32_t(preview->width)})},
            {0x0101, 4, 1, longs({uint32_t(preview->height)})},
            {0x0102, 3, 3, shorts({8, 8, 8})},
            {0x0103, 3, 1, shorts({7})},
            {0x0106, 3, 1, shorts({6})},
            {0x0111, 4, 1, longs({0})},
            {0x0115, 3, 1, shorts({3})},
            {0x0116, 4, 1, longs({uint32_t(preview->height)})},
            {0x0117, 4, 1, longs({uint32_t(jpeg.size())})},
            {0x014A, 4, 1, longs({0})}, // the mosaic's directory, set below
        };
        first.insert(first.end(), camera.begin(), camera.end());
        directories = {first, mosaic};
    } else {
        mosaic.insert(mosaic.end(), camera.begin(), camera.end());
        directories = {mosaic};
    }
    // Entries must be in ascending tag order, as TIFF readers expect. The camera tags were
    // appended at the end, so each directory is sorted.
    for (auto& d : directories)
        std::sort(d.begin(), d.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    // Bytes a directory takes: a 2-byte count, 12 for each entry, a 4-byte next-directory offset,
    // and every value longer than 4 bytes, stored right after it.
    auto sizeOf = [](const std::vector<Entry>& d) {
        size_t size = 2 + d.size() * 12 + 4;
        for (const Entry& e : d)
            if (e.value.size() > 4)
                size += e.value.size();
        return size;
    };
    // Layout: header, the directories, the preview, the mosaic.
    std::vector<size_t> at = {8};
    // at[i] is where directory i starts, and at.back() is the first byte after all of them.
    // Without a preview at = {8, 8 + size}, and jpegAt equals rawAt because the JPEG is empty.
    for (const auto& d : directories)
        at.push_back(at.back() + sizeOf(d));
    const uint32_t jpegAt = uint32_t(at.back()), rawAt = uint32_t(at.back() + jpeg.size());
    // Each patched value is a single long, 4 bytes like its placeholder, so sizeOf and the offsets
    // in at stay valid. Strip offsets point at the raw data in the last directory, the mosaic's,
    // and at the preview JPEG in any other. The sub-directory entry points at at[1].
    for (auto& d : directories)
        for (Entry& e : d) {
            const bool mosaicDirectory = &d == &directories.back();
            if (e.tag == 0x0111)
                e.value = longs({mosaicDirectory ? rawAt : jpegAt});
            if (e.tag == 0x014A)
                e.value = longs({uint32_t(at[1])});
        }
    // Little-endian TIFF header: II, 42, and the first directory at offset 8, matching at[0].
    std::vector<uint8_t> b = {'I', 'I', 42, 0};
    Put32(b, 8);
    for (size_t i = 0; i < directories.size(); ++i) {
        const auto& d = directories[i];
        // extra tracks where the next long value will land: just after this directory's entries
        // and next offset. That is where values is appended, so the offsets recorded match the
        // bytes written.
        size_t extra = at[i] + 2 + d.size() * 12 + 4;
        std::vector<uint8_t> values;
        Put16(b, unsigned(d.size()));
        for (const Entry& e : d) {
            Put16(b, e.tag), Put16(b, e.type), Put32(b, e.count);
            if (e.value.size() > 4) {
                Put32(b, uint32_t(extra));
                extra += e.value.size();
                values.insert(values.end(), e.value.begin(), e.value.end());
            } else {
                std::vector<uint8_t> field = e.value;
                // Short values are padded with zeros to fill the 4-byte field.
                field.resize(4, 0);
                b.insert(b.end(), field.begin(), field.end());
            }
        }
        // A next-directory offset of 0 ends each chain; the mosaic's directory is reached only
        // through the sub-directory entry.
        Put32(b, 0);
        b.insert(b.end(), values.begin(), values.end());
    }
    // The preview, then the mosaic, in the order that jpegAt and rawAt assumed.
    b.insert(b.end(), jpeg.begin(), jpeg.end());
    b.insert(b.end(), raw.begin(), raw.end());
    return b;
}

std::vector<uint8_t> Tga(const Picture& p, const TgaKind& k)
{
    // The low three bits of imageType pick colour-mapped (1), true colour (2) or grey (any other
    // value). Bit 3 (value 8) turns on run-length packets, so 10 is run-length true colour.
    const int kind = k.imageType & 7;
    const bool rle = k.imageType & 8;
    // A colour map of every distinct colour, in order of first use.
    std::vector<uint32_t> map;
    // The map is built only for colour-mapped kinds, with a linear search per pixel; a Quarters
    // picture needs four entries.
    if (kind == 1)
        for (uint32_t px : p.pixels)
            if (std::find(map.begin(), map.end(), px) == map.end())
                map.push_back(px);
    // Writes one colour at the given depth. 15 and 16 pack five bits a channel as R<<10 | G<<5 |
    // B, and 16 also sets the top bit, so white is 0x7FFF or 0xFFFF. 24 writes B, G, R, and 32
    // adds the alpha byte.
    auto colourBytes = [](uint32_t px, int depth, std::vector<uint8_t>& out) {
        if (depth == 15 || depth == 16) {
            const unsigned v = (R(px) >> 3) << 10 | (G(px) >> 3) << 5 | (B(px) >> 3) | (depth == 16 ? 0x8000 : 0);
            Put16(out, v);
        } else {
            out.insert(out.end(), {B(px), G(px), R(px)});
            if (depth == 32)
                out.push_back(uint8_t(px >> 24));
        }
    };
    auto pixelBytes = [&](uint32_t px) {
        std::vector<uint8_t> out;
        if (kind == 1) {
            // The index into the map is offset by 3, the first entry index written in the header,
            // so the first colour is index 3.
            const unsigned index = unsigned(std::find(map.begin(), map.end(), px) - map.begin()) + 3; // first entry 3
            if (k.pixelDepth == 8)
                out.push_back(uint8_t(index));
            else
                Put16(out, index);
        } else if (kind == 2) {
            colourBytes(px, k.pixelDepth, out);
        } else {
            // The grey weights sum to 256, so >> 8 keeps white at 255. Depth 16 adds the alpha
            // byte after the grey one.
            out.push_back(uint8_t((R(px) * 77 + G(px) * 150 + B(px) * 29) >> 8));
            if (k.pixelDepth == 16)
                out.push_back(uint8_t(px >> 24));
        }
        return out;
    };
    const char id[] = "made by a test";
    // The 18-byte header: id length, map type (1 only when mapped), image type, first map index,
    // map length and entry depth, zero origin, size and pixel depth. The descriptor holds the
    // alpha bits in its low four bits, bit 4 for right-to-left and bit 5 for top-down.
    std::vector<uint8_t> b = {uint8_t(sizeof id - 1), uint8_t(kind == 1), uint8_t(k.imageType)};
    Put16(b, kind == 1 ? 3 : 0), Put16(b, unsigned(map.size())), b.push_back(uint8_t(kind == 1 ? k.mapDepth : 0));
    Put16(b, 0), Put16(b, 0), Put16(b, unsigned(p.width)), Put16(b, unsigned(p.height));
    b.push_back(uint8_t(k.pixelDepth));
    b.push_back(uint8_t(k.alphaBits | (k.rightToLeft ? 0x10 : 0) | (k.topDown ? 0x20 : 0)));
    // The id is written without its NUL, matching the length in the first byte.
    b.insert(b.end(), id, id + sizeof id - 1);
    for (uint32_t c : map)
        colourBytes(c, k.mapDepth, b);
    // Pixels in stored order; run-length packets run across rows, as the format allows.
    std::vector<std::vector<uint8_t>> stored;
    for (int r = 0; r < p.height; ++r)
        for (int c = 0; c < p.width; ++c) {
            // Stored row r is picture row r when top-down and counts from the bottom otherwise;
            // columns are reversed for right-to-left.
            const int y = k.topDown ? r : p.height - 1 - r, x = k.rightToLeft ? p.width - 1 - c : c;
            stored.push_back(pixelBytes(p.At(x, y)));
        }
    // Without run-length coding each pixel is copied as it is. With it, equal neighbours, up to
    // 128, form a run packet (0x80 | count-1). Otherwise a raw packet grows until the next pixel
    // starts an equal pair or 128 are taken. Example: A B C C gives a raw packet 0x01 A B, then a
    // run packet 0x81 C.
    for (size_t i = 0; i < stored.size();) {
        if (!rle) {
            b.insert(b.end(), stored[i].begin(), stored[i].end());
            ++i;
            continue;
        }
        size_t run = 1;
        while (i + run < stored.size() && run < 128 && stored[i + run] == stored[i])
            ++run;
        if (run > 1) {
            b.push_back(uint8_t(0x80 | (run - 1)));
            b.insert(b.end(), stored[i].begin(), stored[i].end());
        } else {
            size_t raw = 1;
            while (i + raw < stored.size() && raw < 128 && !(i + raw + 1 < stored.size() && stored[i + raw] == stored[i + raw + 1]))
                ++raw;
            b.push_back(uint8_t(raw - 1));
            for (size_t j = 0; j < raw; ++j)
                b.insert(b.end(), stored[i + j].begin(), stored[i + j].end());
            run = raw;
        }
        i += run;
    }
    if (k.footer) {
        // An extension area that says the alpha bits hold alpha (3) when there are any.
        const uint32_t extension = uint32_t(b.size());
        std::vector<uint8_t> area(495, 0);
        area[0] = 495 & 0xFF, area[1] = 495 >> 8;
        area[494] = k.alphaBits ? 3 : 0;
        b.insert(b.end(), area.begin(), area.end());
        // Footer: the extension area offset, a zero developer-directory offset, then the 18-byte
        // signature, 26 bytes in all.
        Put32(b, extension), Put32(b, 0);
        const char signature[] = "TRUEVISION-XFILE.";
        b.insert(b.end(), signature, signature + sizeof signature); // with its NUL
    }
    return b;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // Writes the bytes in binary mode, replacing any file at path, and throws only when the file
    // cannot be opened.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace vm::test
