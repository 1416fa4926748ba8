/*
 * Tests picture loading. Files are written into a temporary folder by Qt, by the PhotoMaker
 * encoders or byte by byte, loaded through LoadPictureFitted into a box, and checked by size and
 * by sampled pixels. Three parameterised suites cover every orientation of each photo format, many
 * TGA variants, and broken or oversized files that must throw an Error naming the file and a
 * reason. Other tests cover fitting arithmetic, nearest-pixel rescaling, camera-raw previews, the
 * wallpaper decode, and files recognised by content rather than by name.
 */
#include "photos/PictureLoader.h"
#include "show/SetWallPaper.h"

#include "photos/PhotoMaker.h"
#include "support/TempDir.h"
#include "util/Error.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cctype>
#include <cstring>
#include <sys/stat.h>
#include <zlib.h>
#include <gtest/gtest.h>

using namespace vm;

namespace {

std::string Save(const test::TempDir& dir, const std::string& name, const QImage& image, const char* format)
{
    const std::string path = dir / name;
    EXPECT_TRUE(image.save(QString::fromStdString(path), format)) << name;
    return path;
}

QImage Solid(int w, int h, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

// An uncompressed 24-bit Targa 2.0 file, which Qt reads but does not write.
std::string SaveTarga(const test::TempDir& dir, const std::string& name, int w, int h, QColor colour)
{
    // All header bytes are zero except type 2, the little-endian width and height at 12-15, and
    // depth 24. Descriptor 0 means rows run bottom-up, which a single colour makes irrelevant.
    // Pixels are written B, G, R.
    std::string bytes(18, '\0');
    bytes[2] = 2; // true colour
    bytes[12] = char(w & 0xFF), bytes[13] = char(w >> 8);
    bytes[14] = char(h & 0xFF), bytes[15] = char(h >> 8);
    bytes[16] = 24;
    for (int i = 0; i < w * h; ++i)
        bytes += {char(colour.blue()), char(colour.green()), char(colour.red())};
    // The eight zeros are the footer's extension and developer offsets, placed before the
    // signature and its NUL.
    bytes += std::string(8, '\0') + "TRUEVISION-XFILE." + '\0'; // the reader wants the 2.0 footer
    const std::string path = dir / name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

} // namespace

TEST(PictureLoader, ReadsTheOtherFormatsByExtension)
{
    test::TempDir dir;
    struct Case { const char* name; const char* format; };
    // A null format marks a file Qt cannot write, so SaveTarga builds it. The colour 200, 100, 50
    // is 0xC86432.
    for (const Case& c : {Case{"a.png", "PNG"}, Case{"b.bmp", "BMP"}, Case{"c.dib", "BMP"}, Case{"d.tif", "TIFF"},
                          Case{"e.ppm", "PPM"}, Case{"f.tga", nullptr}, Case{"g.vst", nullptr}}) {
        const QColor colour(200, 100, 50);
        const std::string path = c.format ? Save(dir, c.name, Solid(30, 20, colour), c.format)
                                          : SaveTarga(dir, c.name, 30, 20, colour);
        const Bitmap b = LoadPictureFitted(path, {1920, 1080});
        ASSERT_EQ(b.Width(), 30) << c.name;
        ASSERT_EQ(b.Height(), 20) << c.name;
        EXPECT_EQ(b.At(15, 10) & 0xFFFFFF, 0xC86432u) << c.name;
    }
}

TEST(PictureLoader, TransparentPartsBecomeBlack)
{
    test::TempDir dir;
    // A fully transparent background with an opaque white square at 4..11. The transparent corner
    // must come out black.
    QImage icon = Solid(16, 16, Qt::transparent, QImage::Format_ARGB32);
    QPainter(&icon).fillRect(4, 4, 8, 8, QColor(255, 255, 255));
    const Bitmap b = LoadPictureFitted(Save(dir, "icon.png", icon, "PNG"), {1920, 1080});
    EXPECT_EQ(b.At(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(b.At(8, 8) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(PictureLoader, LargePicturesAreFittedSmallOnesKeptAsTheyAre)
{
    test::TempDir dir;
    // 3000 x 1000 in 1280 x 1024 is bound by width: 1000 * 1280 / 3000 = 426.7, expected as 427.
    // 1000 x 3000 is bound by height: 1000 * 1024 / 3000 = 341.3, expected as 341. The 16 x 16
    // icon is not enlarged.
    const Bitmap big = LoadPictureFitted(Save(dir, "wide.png", Solid(3000, 1000, Qt::red), "PNG"), {1280, 1024});
    EXPECT_EQ(big.Width(), 1280);
    EXPECT_EQ(big.Height(), 427);
    const Bitmap jpeg = LoadPictureFitted(Save(dir, "tall.JPG", Solid(1000, 3000, Qt::blue), "JPG"), {1280, 1024});
    EXPECT_EQ(jpeg.Width(), 341);
    EXPECT_EQ(jpeg.Height(), 1024);
    const Bitmap icon = LoadPictureFitted(Save(dir, "small.png", Solid(16, 16, Qt::green), "PNG"), {1280, 1024});
    EXPECT_EQ(icon.Width(), 16);
}

TEST(PictureLoader, RescaleImageSamplesNearestPixels)
{
    Bitmap source(4, 2);
    // Each pixel's value encodes its position as x * 16 + y, so every sample names its source.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y)
            source.Set(x, y, Pixel(x * 16 + y));
    // A 4 x 2 picture in a 2 x 2 box keeps its 2:1 aspect, giving 2 x 1. Its row sample is floor(1
    // * 2 / 2) = 1.
    const Bitmap fitted = RescaleImage(source, {2, 2});
    ASSERT_EQ(fitted.Width(), 2);
    ASSERT_EQ(fitted.Height(), 1);
    // Column k of 2 from 4 takes source column floor((2k+1)*4/4): 1 and 3; row 1 of 2.
    EXPECT_EQ(fitted.At(0, 0), Pixel(1 * 16 + 1));
    EXPECT_EQ(fitted.At(1, 0), Pixel(3 * 16 + 1));
    // At the same size the picture comes back unchanged.
    EXPECT_EQ(RescaleImage(source, {4, 2}), source);
}

TEST(PictureLoader, UndecodableFilesNameTheFile)
{
    test::TempDir dir;
    // The name says JPEG but the bytes are PNG, and the file must still load.
    const std::string png = Save(dir, "really-a-png.jpg", Solid(8, 8, Qt::red), "PNG");
    EXPECT_EQ(LoadPictureFitted(png, {100, 100}).Width(), 8); // read as the PNG it is
    const std::string junk = dir / "junk.png";
    { FILE* f = std::fopen(junk.c_str(), "wb"); std::fputs("not a picture", f); std::fclose(f); }
    // Text bytes must throw an Error whose message names the file.
    try {
        LoadPictureFitted(junk, {100, 100});
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("junk.png"), std::string::npos);
    }
}

// ---- Every format, upright -------------------------------------------------

namespace {

test::Picture PictureOf(const Bitmap& b)
{
    // Data() is read as width * height packed words, in the same top-row-first layout as Picture.
    test::Picture p{b.Width(), b.Height(), std::vector<uint32_t>(b.Data(), b.Data() + size_t(b.Width()) * b.Height())};
    return p;
}

QImage ImageOf(const test::Picture& p)
{
    QImage image(p.width, p.height, QImage::Format_RGB32);
    // setPixel takes a 0xAARRGGBB value, the same layout as Picture.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            image.setPixel(x, y, p.At(x, y));
    return image;
}

// A TIFF whose orientation tag Qt writes.
std::vector<uint8_t> Tiff(const test::Picture& stored, int orientation)
{
    // Indexed by orientation 1-8, with index 0 unused. The stored pixels are written as given, and
    // the transformation carries the orientation.
    static constexpr QImageIOHandler::Transformations kOf[9] = {
        QImageIOHandler::TransformationNone,       QImageIOHandler::TransformationNone,
        QImageIOHandler::TransformationMirror,     QImageIOHandler::TransformationRotate180,
        QImageIOHandler::TransformationFlip,       QImageIOHandler::TransformationFlipAndRotate90,
        QImageIOHandler::TransformationRotate90,   QImageIOHandler::TransformationMirrorAndRotate90,
        QImageIOHandler::TransformationRotate270};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    writer.setTransformation(kOf[orientation]);
    writer.write(ImageOf(stored));
    const QByteArray bytes = buffer.data();
    return {bytes.begin(), bytes.end()};
}

struct UprightCase {
    const char* name; // file name: the loader goes by content and then by name
    int orientation;
    // make receives the upright picture and the orientation, and returns the whole file.
    std::vector<uint8_t> (*make)(const test::Picture& upright, int orientation);
    int tolerance; // -1: colours developed from raw data, compared by hue
};

std::string CaseName(const testing::TestParamInfo<UprightCase>& info)
{
    // Test names may hold only letters, digits and underscores, so photo.jpg with orientation 6
    // becomes photo_jpg_orientation6.
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + "_orientation" + std::to_string(info.param.orientation);
}

std::vector<UprightCase> UprightCases()
{
    // Eight orientations for each of four formats give 32 cases, and DNG adds four, 36 in all.
    // JPEG, HEIC and AVIF are lossy and get tolerance 40; TIFF is lossless and gets 0.
    std::vector<UprightCase> cases;
    for (int o = 1; o <= 8; ++o) {
        cases.push_back({"photo.jpg", o, [](const test::Picture& u, int o) { return test::Jpeg(test::Stored(u, o), o); }, 40});
        cases.push_back({"photo.heic", o, [](const test::Picture& u, int o) { return test::Heic(test::Stored(u, o), o); }, 40});
        cases.push_back({"photo.tif", o, [](const test::Picture& u, int o) { return Tiff(test::Stored(u, o), o); }, 0});
        // AVIF stores turns and mirrors as boxes: (turns, mirror) for each orientation.
        cases.push_back({"photo.avif", o, [](const test::Picture& u, int o) {
                             // Both tables are indexed by orientation; orientation 1 has no turns
                             // and mirror -1, so no boxes are written.
                             static constexpr int kTurns[9] = {0, 0, 0, 2, 0, 1, 3, 3, 1};
                             static constexpr int kMirror[9] = {-1, -1, 1, -1, 0, 0, -1, 0, -1};
                             return test::Avif(test::Stored(u, o), kTurns[o], kMirror[o]);
                         }, 40});
    }
    // Cameras only ever turn (libraw's flip): 1, 3, 6, 8.
    for (int o : {1, 3, 6, 8})
        cases.push_back({"photo.dng", o, [](const test::Picture& u, int o) { return test::Dng(test::Stored(u, o), o); }, -1});
    return cases;
}

class UprightPhotos : public testing::TestWithParam<UprightCase> {};

} // namespace

// Every orientation of every format comes out as the same upright picture.
TEST_P(UprightPhotos, ShowUpright)
{
    const UprightCase& c = GetParam();
    test::TempDir dir;
    // 64 x 48 is not enlarged in a 1920 x 1080 box, so the loaded width must stay 64 for every
    // format except DNG.
    const test::Picture upright = test::Quarters(64, 48);
    const std::string path = dir / c.name;
    test::WriteFile(path, c.make(upright, c.orientation));
    const Bitmap shown = LoadPictureFitted(path, {1920, 1080});
    std::string why;
    EXPECT_TRUE(c.tolerance < 0 ? test::SameHues(upright, PictureOf(shown), why)
                                : test::SameQuarters(upright, PictureOf(shown), c.tolerance, why))
        << why;
    if (std::string(c.name) != "photo.dng") // a half-size decode
        EXPECT_EQ(shown.Width(), 64);
    // Fitted by its upright size.
    const Bitmap small = LoadPictureFitted(path, {32, 32});
    EXPECT_EQ(small.Width(), 32);
    EXPECT_EQ(small.Height(), 24);
}
INSTANTIATE_TEST_SUITE_P(PictureLoader, UprightPhotos, testing::ValuesIn(UprightCases()), CaseName);

// The camera's preview when it covers the fitted size, else the raw data at half size.
TEST(PictureLoader, CameraRawShowsItsPreviewWhenLargeEnough)
{
    test::TempDir dir;
    const test::Picture mosaic = test::Quarters(64, 48);
    test::Picture preview{32, 24, std::vector<uint32_t>(32 * 24, 0xFFE0E010u)}; // yellow: told apart from the raw
    const std::string path = dir / "camera.dng";
    test::WriteFile(path, test::Dng(mosaic, 1, &preview));
    std::string why;
    const Bitmap large = LoadPictureFitted(path, {1920, 1080}); // fitted 64 x 48: the preview is too small
    EXPECT_TRUE(test::SameHues(mosaic, PictureOf(large), why)) << why;
    const Bitmap small = LoadPictureFitted(path, {32, 32}); // fitted 32 x 24: the preview is enough
    ASSERT_EQ(small.Width(), 32);
    EXPECT_EQ(small.At(16, 12) & 0xFFFFFF, 0xE0E010u & 0xFFFFFF) << std::hex << small.At(16, 12);
}

TEST(PictureLoader, WebPAndTheWallpaperDecode)
{
    test::TempDir dir;
    const test::Picture upright = test::Quarters(64, 48);
    // WebP written by Qt is compared with the lossy tolerance of 40.
    const std::string webp = Save(dir, "photo.webp", ImageOf(upright), "WEBP");
    std::string why;
    EXPECT_TRUE(test::SameQuarters(upright, PictureOf(LoadPictureFitted(webp, {1920, 1080})), 40, why)) << why;
    // The wallpaper: the whole picture, upright, at its own size.
    const std::string portrait = dir / "portrait.jpg";
    // The stored file is 300 x 400, tagged 6. The wallpaper must come back as 400 x 300, upright
    // and unfitted.
    test::WriteFile(portrait, test::Jpeg(test::Stored(test::Quarters(400, 300), 6), 6));
    const Bitmap wallpaper = DecodeWallpaperPhoto(portrait);
    EXPECT_EQ(wallpaper.Width(), 400);
    EXPECT_EQ(wallpaper.Height(), 300);
    EXPECT_TRUE(test::SameQuarters(test::Quarters(400, 300), PictureOf(wallpaper), 40, why)) << why;
}

// ---- Targa of every kind ---------------------------------------------------

namespace {

class TargaKinds : public testing::TestWithParam<test::TgaKind> {};

std::string TgaName(const testing::TestParamInfo<test::TgaKind>& info)
{
    const test::TgaKind& k = info.param;
    // Only colour-mapped kinds (imageType % 8 == 1) carry their map depth in the name. Every field
    // that varies in TgaKinds appears, so the test names stay unique.
    return "type" + std::to_string(k.imageType) + "_" + std::to_string(k.pixelDepth) + "bit" +
           (k.imageType % 8 == 1 ? "_map" + std::to_string(k.mapDepth) : "") + (k.topDown ? "_top" : "_bottom") +
           (k.rightToLeft ? "_rightToLeft" : "") + (k.footer ? "_footer" : "") + (k.alphaBits ? "_alpha" : "");
}

std::vector<test::TgaKind> TgaKinds()
{
    // Each of the 8 combinations of run-length, row order and footer yields 11 kinds: four
    // true-colour depths, four map depths with 8-bit indices, one 16-bit index, and grey at 8 bits
    // and at 16 bits with alpha. That gives 88, plus one right-to-left kind, 89 in all.
    std::vector<test::TgaKind> kinds;
    for (int rle : {0, 8})
        for (bool top : {false, true})
            for (bool footer : {false, true}) {
                // Only 32-bit true colour declares alpha bits; 15- and 16-bit declare none,
                // although the 16-bit encoder sets the top bit.
                for (int depth : {15, 16, 24, 32})
                    kinds.push_back({2 + rle, depth, 0, top, false, footer, depth == 32 ? 8 : 0});
                for (int map : {15, 16, 24, 32})
                    kinds.push_back({1 + rle, 8, map, top, false, footer, 0});
                kinds.push_back({1 + rle, 16, 24, top, false, footer, 0});
                kinds.push_back({3 + rle, 8, 0, top, false, footer, 0});
                kinds.push_back({3 + rle, 16, 0, top, false, footer, 8});
            }
    kinds.push_back({10, 24, 0, false, true, true, 0}); // columns from the right
    return kinds;
}

test::Picture Grey(test::Picture p)
{
    for (uint32_t& px : p.pixels) {
        // Uses the same weights and shift as the TGA grey encoder, so the expected greys match
        // those written. g * 0x010101 copies the level into all three channels.
        const uint32_t g = (((px >> 16) & 0xFF) * 77 + ((px >> 8) & 0xFF) * 150 + (px & 0xFF) * 29) >> 8;
        px = 0xFF000000u | g * 0x010101u;
    }
    return p;
}

} // namespace

TEST_P(TargaKinds, LoadUpright)
{
    const test::TgaKind& kind = GetParam();
    test::TempDir dir;
    const test::Picture upright = test::Quarters(40, 30);
    const std::string path = dir / "photo.tga";
    test::WriteFile(path, test::Tga(upright, kind));
    const Bitmap shown = LoadPictureFitted(path, {1920, 1080});
    ASSERT_EQ(shown.Width(), 40);
    ASSERT_EQ(shown.Height(), 30);
    std::string why;
    // Tolerance 8 covers 15- and 16-bit colour, which keep only the top five bits of each channel,
    // so a channel can lose up to 7.
    EXPECT_TRUE(test::SameQuarters(kind.imageType % 8 == 3 ? Grey(upright) : upright, PictureOf(shown), 8, why)) << why;
}
INSTANTIATE_TEST_SUITE_P(PictureLoader, TargaKinds, testing::ValuesIn(TgaKinds()), TgaName);

// ---- Bad input -------------------------------------------------------------

namespace {

struct BadCase {
    const char* label;
    const char* name;
    std::vector<uint8_t> (*make)();
    const char* reason; // part of the message
};

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep)
{
    // Keeps at most keep bytes; shorter input is returned whole.
    bytes.resize(std::min(bytes.size(), keep));
    return bytes;
}

std::vector<uint8_t> Png(int w, int h)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Solid(w, h, Qt::red).save(&buffer, "PNG");
    return {buffer.data().begin(), buffer.data().end()};
}

// A PNG header claiming `w` x `h`, with a valid header checksum and no data.
std::vector<uint8_t> PngHeaderOnly(uint32_t w, uint32_t h)
{
    // Starts from a real 1 x 1 PNG: an 8-byte signature, the IHDR length and type at 8-15, then
    // the big-endian width at 16 and height at 20.
    std::vector<uint8_t> b = Png(1, 1);
    for (int i = 0; i < 4; ++i) {
        b[16 + size_t(i)] = uint8_t(w >> (24 - 8 * i));
        b[20 + size_t(i)] = uint8_t(h >> (24 - 8 * i));
    }
    // The IHDR CRC covers its type and its 13 data bytes, 17 bytes from offset 12, and sits at
    // 29-32. Cutting at 33 leaves only the signature and IHDR.
    const uint32_t crc = uint32_t(crc32(0, b.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        b[29 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    return Cut(b, 33);
}

std::vector<BadCase> BadCases()
{
    const test::Picture p = test::Quarters(64, 48);
    // Only capture-less lambdas convert to BadCase's function pointer, so they reach the picture
    // through this static rather than by capture.
    static const test::Picture picture = p;
    return {
        {"EmptyJpeg", "empty.jpg", [] { return std::vector<uint8_t>{}; }, "empty"},
        {"EmptyHeic", "empty.heic", [] { return std::vector<uint8_t>{}; }, "empty"},
        {"EmptyTga", "empty.tga", [] { return std::vector<uint8_t>{}; }, "empty"},
        {"EmptyPng", "empty.png", [] { return std::vector<uint8_t>{}; }, "empty"},
        {"TextNamedJpeg", "text.jpg", [] { return std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'}; }, "no picture format"},
        {"JpegHeaderOnly", "cut.jpg", [] { return Cut(test::Jpeg(picture), 200); }, "ends before"},
        {"HeicCut", "cut.heic", [] { return Cut(test::Heic(picture), 300); }, "HEIF"},
        {"AvifCut", "cut.avif", [] { return Cut(test::Avif(picture), 200); }, "AVIF"},
        {"DngCut", "cut.dng", [] { return Cut(test::Dng(picture), 100); }, "RAW"},
        {"TgaHeaderOnly", "cut.tga", [] { return Cut(test::Tga(picture, {2, 24, 0, false, false, false, 0}), 18); }, "ends before"},
        {"PngHeaderOnly", "cut.png", [] { return PngHeaderOnly(64, 48); }, "damaged"},
        {"PngBomb", "bomb.png", [] {
             // The header of a 100,000 x 100,000 picture, then the chunks of a small one.
             std::vector<uint8_t> b = PngHeaderOnly(100000, 100000), rest = Png(1, 1);
             // Offset 33 skips the small PNG's signature and IHDR, so its remaining chunks follow
             // the large header.
             b.insert(b.end(), rest.begin() + 33, rest.end());
             return b;
         }, "megapixels"},
        {"TgaBomb", "bomb.tga", [] {
             std::vector<uint8_t> b = test::Tga(picture, {10, 24, 0, false, false, false, 0});
             // Bytes 12-15 hold the TGA width and height, little-endian; 0xFF in each makes 65535
             // x 65535.
             b[12] = b[13] = b[14] = b[15] = 0xFF; // 65535 x 65535
             return b;
         }, "megapixels"},
        {"JpegBomb", "bomb.jpg", [] {
             std::vector<uint8_t> b = test::Jpeg(picture);
             // Finds the first FF C0 marker. After its 2-byte length and 1-byte precision come the
             // big-endian height and width at i + 5 and i + 7, each set to 0xEA60, which is 60000.
             // The i + 9 bound keeps both writes inside the file.
             for (size_t i = 0; i + 9 < b.size(); ++i)
                 if (b[i] == 0xFF && b[i + 1] == 0xC0) {
                     b[i + 5] = b[i + 7] = 0xEA, b[i + 6] = b[i + 8] = 0x60; // 60000 x 60000
                     break;
                 }
             return b;
         }, "megapixels"},
    };
}

class BadPhotos : public testing::TestWithParam<BadCase> {};

} // namespace

// Each is refused with the file's name and a reason; none crashes or hangs.
TEST_P(BadPhotos, AreRefusedWithAReason)
{
    const BadCase& c = GetParam();
    test::TempDir dir;
    const std::string path = dir / c.name;
    test::WriteFile(path, c.make());
    try {
        LoadPictureFitted(path, {1920, 1080});
        // Reaching this line means the bad file loaded.
        ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
}
INSTANTIATE_TEST_SUITE_P(PictureLoader, BadPhotos, testing::ValuesIn(BadCases()),
                         [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.label); });

TEST(PictureLoader, AnyNameLoadsWhateverItsBytes)
{
    test::TempDir dir;
    // Not UTF-8 (Latin-1 "é"), and a PNG named .heic.
    const std::string latin1 = dir / "caf\xE9.png";
    test::WriteFile(latin1, Png(30, 20));
    EXPECT_EQ(LoadPictureFitted(latin1, {1920, 1080}).Width(), 30);
    const std::string mislabelled = dir / "really-a-png.heic";
    // The file is named .heic but holds PNG bytes, so its content must decide.
    test::WriteFile(mislabelled, Png(30, 20));
    EXPECT_EQ(LoadPictureFitted(mislabelled, {1920, 1080}).Width(), 30);
}

TEST(PictureLoader, AFifoNamedLikeAPhotoIsRefusedAtOnce)
{
    test::TempDir dir;
    const std::string fifo = dir / "x.jpg";
    // Opening a FIFO for reading with no writer would wait, so this test only finishes if the
    // loader refuses the file before reading from it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    try {
        LoadPictureFitted(fifo, {100, 100});
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
}

// 192 megapixels, beyond Qt's own 128 MB reader limit: one full decode, then the fit.
TEST(PictureLoader, A16000By12000PngLoads)
{
    test::TempDir dir;
    const std::string path = dir / "huge.png";
    {
        // Written row by row: a grey picture with a white left half, 1 byte a pixel.
        const int w = 16000, h = 12000;
        QImageWriter writer(QString::fromStdString(path), "png");
        QImage image(w, h, QImage::Format_Grayscale8);
        for (int y = 0; y < h; ++y) {
            uchar* row = image.scanLine(y);
            std::memset(row, 0xFF, w / 2);
            std::memset(row + w / 2, 0x40, w / 2);
        }
        // Compression level 1 favours speed over size for this large file.
        writer.setCompression(1);
        ASSERT_TRUE(writer.write(image));
    }
    const Bitmap shown = LoadPictureFitted(path, {1920, 1080});
    // Fit: 1920 / 16000 = 0.12 and 1080 / 12000 = 0.09. The smaller wins, giving 1440 x 1080. x =
    // 100 lies in the left half (under 720) and x = 1300 in the right.
    EXPECT_EQ(shown.Width(), 1440);
    EXPECT_EQ(shown.Height(), 1080);
    EXPECT_EQ(shown.At(100, 500) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.At(1300, 500) & 0xFFFFFF, 0x404040u);
}
