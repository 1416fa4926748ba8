/*
 * Makes small grey JPEGs in memory with libjpeg and puts a hand-built EXIF block in front of the
 * picture data. ExifSegment lays out the APP1 bytes with big-endian helpers. DatedJpeg writes
 * those bytes as a marker between starting compression and the first scanline. WriteDatedJpeg
 * saves the result to a file, and SetModifiedTime sets a file's modification time.
 */
#include "support/DatedJpeg.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <jpeglib.h>
#include <stdexcept>
#include <sys/stat.h>

namespace vm::test {
namespace {

// Writes the high byte first, so 0x1234 appends 0x12 then 0x34.
void Put16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

// Writes one 12-byte IFD entry: 2 bytes of tag, 2 of type, 4 of count and 4 of value or offset.
void PutEntry(std::vector<uint8_t>& out, uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
{
    Put16(out, tag);
    Put16(out, type);
    Put32(out, count);
    Put32(out, value);
}

// "Exif\0\0" and a big-endian TIFF block: IFD0 at 8 (Make, Exif link), the Exif
// directory after it, then the values.
std::vector<uint8_t> ExifSegment(const std::optional<std::string>& taken)
{
    const std::string make = "Vistamoor";                    // 9 bytes + NUL, out of line
    const uint32_t ifd0 = 8, exifIfd = ifd0 + 2 + 2 * 12 + 4; // 38
    const uint32_t values = exifIfd + 2 + 12 + 4;             // 56
    // The TIFF header uses "MM" (big-endian), 42 and an IFD0 offset of 8. Offsets are counted from
    // the "MM", not from "Exif".
    std::vector<uint8_t> out{'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8};
    Put16(out, 2);
    // Type 2 is ASCII; the count includes the terminating NUL, and the text sits at offset 56.
    PutEntry(out, 0x010F, 2, uint32_t(make.size() + 1), values);
    PutEntry(out, 0x8769, 4, 1, exifIfd);
    Put32(out, 0);
    Put16(out, 1);
    // The second value follows the 10 bytes of Make: 56 + 10 = 66.
    const uint32_t second = values + uint32_t(make.size() + 1);
    if (taken)
        PutEntry(out, 0x9003, 2, uint32_t(taken->size() + 1), second);
    else
        PutEntry(out, 0x829A, 5, 1, second); // ExposureTime 1/60
    // A next-IFD link of 0 ends the chain.
    Put32(out, 0);
    out.insert(out.end(), make.begin(), make.end());
    out.push_back(0);
    if (taken) {
        out.insert(out.end(), taken->begin(), taken->end());
        out.push_back(0);
    } else {
        // Type 5 is a rational, written as a numerator of 1 and a denominator of 60.
        Put32(out, 1);
        Put32(out, 60);
    }
    return out;
}

} // namespace

std::vector<uint8_t> DatedJpeg(const std::optional<std::string>& taken, int side)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output buffer and sets `size`; the buffer is freed once its
    // bytes are copied.
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = JDIMENSION(side);
    c.image_height = JDIMENSION(side);
    c.input_components = 1;
    c.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&c);
    c.write_JFIF_header = FALSE; // EXIF's APP1 comes first, as cameras write it
    jpeg_start_compress(&c, TRUE);
    const std::vector<uint8_t> app1 = ExifSegment(taken);
    // libjpeg accepts extra markers only after jpeg_start_compress and before the first scanline.
    jpeg_write_marker(&c, JPEG_APP0 + 1, app1.data(), unsigned(app1.size()));
    // Every row is the same mid-grey, so the picture never changes with `taken`.
    std::vector<uint8_t> row(size_t(side), 0x80);
    while (c.next_scanline < c.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

void WriteDatedJpeg(const std::string& path, const std::optional<std::string>& taken, int side)
{
    const std::vector<uint8_t> bytes = DatedJpeg(taken, side);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The stream's state is checked once, after the write, so a failure in either opening or
    // writing is reported.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void SetModifiedTime(const std::string& path, int64_t ns)
{
    // The first timespec is the access time, left unchanged by UTIME_OMIT; the second is the
    // modification time. For example, 1'500'000'000 ns becomes 1 s and 500'000'000 ns.
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        throw std::runtime_error("cannot set the time of " + path);
}

} // namespace vm::test
