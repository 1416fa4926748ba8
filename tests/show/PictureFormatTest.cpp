/*
 * Checks that picture format detection lets the file's leading bytes decide wherever they name a
 * format, with the file name settling headers that several formats share. Detect turns the name
 * into a format guess and passes it to DetectPictureFormat with the bytes; a name with no known
 * extension gives Qt. FileType builds an ftyp box whose major and compatible brands drive the
 * HEIF, AVIF and raw rows.
 */
#include "show/PictureFiles.h"
#include "show/PictureFormat.h"

#include <gtest/gtest.h>
#include <string>

using namespace vm;

namespace {

PictureFormat Detect(const std::string& head, const char* name)
{
    // PictureFormatOfName returns an optional, so a bare name such as "photo" falls back to Qt and
    // those rows rest on the bytes alone.
    return DetectPictureFormat(reinterpret_cast<const uint8_t*>(head.data()), head.size(),
                               PictureFormatOfName(name).value_or(PictureFormat::Qt));
}

std::string FileType(const char* major, const char* compatible)
{
    // Layout: a size field, the "ftyp" type, the major brand, four zero bytes of minor version,
    // then a single compatible brand.
    std::string box = std::string("\0\0\0\x18", 4) + "ftyp" + major + std::string(4, '\0') + compatible;
    return box;
}

} // namespace

TEST(PictureFormat, TheBytesDecideWhereTheyCan)
{
    struct Case {
        std::string head;
        const char* name;
        PictureFormat want;
    };
    // Some heads appear twice so that only the name differs: "II*\0" is Raw under .dng but Qt
    // under .tif. A WebP RIFF head named .tga still gives Qt, so the bytes outrank the name.
    const Case cases[] = {
        {"\xFF\xD8\xFF\xE0", "photo.png", PictureFormat::Jpeg},
        {"\x89PNG\r\n", "photo.heic", PictureFormat::Qt},
        {FileType("heic", "mif1"), "photo.jpg", PictureFormat::Heif},
        {FileType("mif1", "heic"), "photo.heic", PictureFormat::Heif},
        {FileType("avif", "mif1"), "photo.heic", PictureFormat::Avif},
        {FileType("mif1", "avif"), "photo", PictureFormat::Avif},
        {FileType("crx ", "isom"), "photo.cr3", PictureFormat::Raw},
        {std::string("II*\0", 4), "photo.dng", PictureFormat::Raw},
        {std::string("II*\0", 4), "photo.tif", PictureFormat::Qt},
        {std::string("MM\0*", 4), "photo.NEF", PictureFormat::Raw},
        {"FUJIFILMCCD-RAW", "photo.raf", PictureFormat::Raw},
        {std::string("\0\0\x02\0", 4), "photo.tga", PictureFormat::Tga},
        {std::string("\0\0\x02\0", 4), "photo.vst", PictureFormat::Tga},
        {std::string("RIFF\0\0\0\0WEBPVP8 ", 16), "photo.tga", PictureFormat::Qt},
        {"hello", "text.jpg", PictureFormat::Qt}, // Qt's readers say what it is not
        {"", "empty.heic", PictureFormat::Qt},
    };
    // The name and head are streamed so that a failing row identifies itself.
    for (const Case& c : cases)
        EXPECT_EQ(Detect(c.head, c.name), c.want) << c.name << " " << c.head;
}
