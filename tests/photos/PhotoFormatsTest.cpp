/*
 * Tests the format table and how a format is chosen. ChoosePhotoFormat looks at a file's first
 * bytes and its name; the bytes decide where a signature exists, the name decides between formats
 * that share a signature, and anything else goes to the Qt row. Further tests check that every
 * extension belongs to exactly one row and matches IsPictureFile, PhotoFormatOfName and
 * PictureExtensions. Real generated files must then pick their row and decode to the expected
 * size.
 */
#include "photos/PhotoFormats.h"

#include "photos/PhotoFile.h"
#include "photos/PhotoMaker.h"
#include "photos/PictureFiles.h"
#include "support/TempDir.h"
#include "util/DelphiText.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace vm;

namespace {

std::string_view Detect(const std::string& head, const char* name)
{
    // Only the chosen row's name is compared; the bytes are passed as a span built from the
    // string.
    return ChoosePhotoFormat({reinterpret_cast<const uint8_t*>(head.data()), head.size()}, name).name;
}

std::string FileType(const char* major, const char* compatible)
{
    // Builds an ftyp box: size field, "ftyp", the major brand, four zero bytes of minor version,
    // then one compatible brand.
    std::string box = std::string("\0\0\0\x18", 4) + "ftyp" + major + std::string(4, '\0') + compatible;
    return box;
}

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

} // namespace

TEST(PictureFormat, TheBytesDecideWhereTheyCan)
{
    struct Case {
        std::string head;
        const char* name;
        std::string_view want;
    };
    // JPEG bytes under a .png name still give JPEG, while a TIFF header gives camera RAW under
    // .dng or .NEF but Qt under .tif or .tga.
    const Case cases[] = {
        {"\xFF\xD8\xFF\xE0", "photo.png", "JPEG"},
        {"\x89PNG\r\n", "photo.heic", "Qt"},
        {FileType("heic", "mif1"), "photo.jpg", "HEIF"},
        {FileType("mif1", "heic"), "photo.heic", "HEIF"},
        {FileType("avif", "mif1"), "photo.heic", "AVIF"},
        {FileType("mif1", "avif"), "photo", "AVIF"},
        {FileType("crx ", "isom"), "photo.cr3", "camera RAW"},
        {std::string("II*\0", 4), "photo.dng", "camera RAW"},
        {std::string("II*\0", 4), "photo.tif", "Qt"},
        {std::string("MM\0*", 4), "photo.NEF", "camera RAW"},
        {"FUJIFILMCCD-RAW", "photo.raf", "camera RAW"},
        {std::string("\0\0\x02\0", 4), "photo.tga", "Targa"},
        {std::string("\0\0\x02\0", 4), "photo.vst", "Targa"},
        {std::string("RIFF\0\0\0\0WEBPVP8 ", 16), "photo.tga", "Qt"},
        {"hello", "text.jpg", "Qt"}, // Qt's readers say what it is not
        {"", "empty.heic", "Qt"},
        {std::string("II*\0", 4), "photo.tga", "Qt"}, // a signature no Targa has
    };
    for (const Case& c : cases)
        EXPECT_EQ(Detect(c.head, c.name), c.want) << c.name << " " << c.head;
}

// Every extension belongs to one row, the file test and the open filter take
// exactly the table's extensions, and Qt's readers are the one row without a
// decoder of its own.
TEST(PhotoFormats, EveryExtensionNamesItsOwnRow)
{
    std::map<std::string, std::string_view> owner;
    int withoutDecoder = 0;
    for (const PhotoFormat& format : PhotoFormats()) {
        EXPECT_FALSE(format.extensions.empty()) << format.name;
        // Counts the rows with no decoder of their own.
        withoutDecoder += format.decode == nullptr;
        for (std::string_view extension : format.extensions) {
            EXPECT_EQ(extension, UpperCase(extension)) << format.name;
            EXPECT_TRUE(owner.emplace(extension, format.name).second) << extension << " in two rows";
            // Each extension is tried as given and lowercased after "a.b", so the lookup ignores
            // case and goes by the final extension.
            for (const std::string& name : {"photo" + std::string(extension), "a.b" + LowerCase(extension)}) {
                EXPECT_TRUE(IsPictureFile(name)) << name;
                const PhotoFormat* named = PhotoFormatOfName(name);
                ASSERT_NE(named, nullptr) << name;
                EXPECT_EQ(named->name, format.name) << name;
            }
        }
    }
    EXPECT_EQ(withoutDecoder, 1);
    // An unknown name with no bytes falls back to the row without a decoder.
    EXPECT_EQ(ChoosePhotoFormat({}, "x.unknown").decode, nullptr);

    std::vector<std::string> all;
    for (const auto& [extension, row] : owner)
        all.push_back(extension);
    // std::map iterates in sorted key order with unique keys, so all is the sorted extension list
    // with no repeats.
    EXPECT_EQ(PictureExtensions(), all); // sorted, each once

    // Unknown, doubled, missing or bare extensions and an excluded vector format must all be
    // refused.
    for (const char* no : {"photo.xyz", "photo.jpg.txt", "photo", "photo.", ".", "photo.svg"}) {
        EXPECT_FALSE(IsPictureFile(no)) << no;
        EXPECT_EQ(PhotoFormatOfName(no), nullptr) << no;
    }
}

// A small real file of each format picks its row by its bytes (Targa by its
// name) and that row's decoder reads it.
TEST(PhotoFormats, RealFilesPickTheirRowsDecoder)
{
    const test::Picture picture = test::Quarters(64, 48);
    struct Case {
        const char* name;
        std::string_view row;
        bool byBytes;          // also chosen under a name no row has
        PictureSize decoded;   // what the row's decoder gives on a large screen
        std::function<std::vector<uint8_t>()> make;
    };
    const Case cases[] = {
        {"photo.jpg", "JPEG", true, {64, 48}, [&] { return test::Jpeg(picture); }},
        {"photo.heic", "HEIF", true, {64, 48}, [&] { return test::Heic(picture); }},
        {"photo.avif", "AVIF", true, {64, 48}, [&] { return test::Avif(picture); }},
        {"photo.dng", "camera RAW", false, {32, 24}, [&] { return test::Dng(picture); }}, // half-size develop
        {"photo.tga", "Targa", false, {64, 48}, [&] { return test::Tga(picture, {2, 24, 0, false, false, false, 0}); }},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / c.name;
        test::WriteFile(path, c.make());
        RegularFile file = OpenPhotoFile(path);
        // Only the first kFormatProbeBytes bytes are given to the format choice.
        const std::vector<uint8_t> head = ReadPhotoHead(file, kFormatProbeBytes);
        const PhotoFormat& format = ChoosePhotoFormat(head, path);
        EXPECT_EQ(format.name, c.row);
        // Under photo.dat only the bytes can decide, so rows chosen by name fall back to Qt.
        EXPECT_EQ(ChoosePhotoFormat(head, dir / "photo.dat").name, c.byBytes ? c.row : "Qt");
        ASSERT_NE(format.decode, nullptr);
        // The open file is moved into the decoder, so file is not used again in this pass.
        const Bitmap bitmap = format.decode(std::move(file), {1920, 1080});
        EXPECT_EQ((PictureSize{bitmap.Width(), bitmap.Height()}), c.decoded);
    }

    // A PNG under a JPEG name goes to Qt's readers.
    const std::string png = std::string(VM_SOURCE_DIR) + "/tests/photos/fixtures/png-named.jpg";
    const RegularFile file = OpenPhotoFile(png);
    EXPECT_EQ(ChoosePhotoFormat(ReadPhotoHead(file, kFormatProbeBytes), png).name, "Qt");
}
