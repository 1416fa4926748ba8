#include "photos/PhotoFormats.h"

#include "photos/JpegDecoder.h"
#include "photos/PhotoDecoders.h"
#include "photos/PhotoFile.h"
#include "util/DelphiText.h"
#include "util/Error.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace vm {
namespace {

// libjpeg reads the file itself, a buffer at a time.
Bitmap DecodeJpegOpenFile(RegularFile file, PictureSize screen)
{
    // The FILE owns the descriptor once fdopen succeeds and fclose closes it; when fdopen fails
    // nothing owns it, so it is closed here.
    const int fd = file.Release();
    std::unique_ptr<FILE, int (*)(FILE*)> stream(fdopen(fd, "rb"), std::fclose);
    if (!stream) {
        ::close(fd);
        throw Error("it cannot be read");
    }
    return DecodeJpegFile(stream.get(), screen);
}

// The other libraries want the whole file in memory.
template <Bitmap (*decode)(const uint8_t*, size_t, PictureSize)>
Bitmap DecodeWholeFile(RegularFile file, PictureSize screen)
{
    // ReadPhotoFile throws on an empty or oversized file, so the decoder always gets at least one
    // byte.
    const std::vector<uint8_t> bytes = ReadPhotoFile(file);
    return decode(bytes.data(), bytes.size(), screen);
}

using std::string_view_literals::operator""sv;

// Extensions keep their dot and are upper case, because PhotoFormatOfName upper-cases the text
// from the last dot, dot included, and compares it with these.
constexpr std::array kJpeg{".JFIF"sv, ".JPE"sv, ".JPEG"sv, ".JPG"sv};
constexpr std::array kHeif{".HEIC"sv, ".HEIF"sv, ".HIF"sv};
constexpr std::array kAvif{".AVIF"sv};
// What libraw reads.
constexpr std::array kRaw{".3FR"sv, ".ARW"sv, ".CR2"sv, ".CR3"sv, ".DCR"sv, ".DNG"sv, ".ERF"sv,
                          ".IIQ"sv, ".KDC"sv, ".MOS"sv, ".MRW"sv, ".NEF"sv, ".NRW"sv, ".ORF"sv,
                          ".PEF"sv, ".RAF"sv, ".RW2"sv, ".RWL"sv, ".SR2"sv, ".SRF"sv, ".SRW"sv};
constexpr std::array kTarga{".ICB"sv, ".TGA"sv, ".VDA"sv, ".VST"sv, ".WIN"sv};
// TIFF, WebP and icons need qt6-image-formats-plugins.
constexpr std::array kQt{".BMP"sv, ".DIB"sv, ".FAX"sv, ".GIF"sv, ".ICO"sv, ".PBM"sv, ".PGM"sv,
                         ".PNG"sv, ".PPM"sv, ".RLE"sv, ".TIF"sv, ".TIFF"sv, ".WEBP"sv};

// ChoosePhotoFormat returns the first row whose sniff says Own; the Qt row's null decode is how
// QtReaders finds it.
constexpr PhotoFormat kFormats[] = {
    {"JPEG", JpegSignature, false, DecodeJpegOpenFile, kJpeg},
    {"HEIF", HeifSignature, false, DecodeWholeFile<DecodeHeif>, kHeif},
    {"AVIF", AvifSignature, false, DecodeWholeFile<DecodeAvif>, kAvif},
    {"camera RAW", RawSignature, true, DecodeWholeFile<DecodeRaw>, kRaw},
    {"Targa", NoSignature, true, DecodeWholeFile<DecodeTarga>, kTarga},
    {"Qt", QtSignature, true, nullptr, kQt},
};

// Qt's readers: the one row without a decoder of its own (the table's test checks
// that there is one), which also guesses whatever no row claims.
const PhotoFormat& QtReaders()
{
    // The table must keep a row with a null decode: the result of find_if is dereferenced without
    // comparing it with the end.
    return *std::find_if(std::begin(kFormats), std::end(kFormats), [](const PhotoFormat& f) { return !f.decode; });
}

struct NamedFormat {
    std::string_view extension;
    const PhotoFormat* format;
};

// Every row's extensions in one sorted list, made on first use.
const std::vector<NamedFormat>& ExtensionIndex()
{
    // A function-local static, so the index is built once, even when the first calls come from
    // several threads.
    static const std::vector<NamedFormat> index = [] {
        std::vector<NamedFormat> all;
        for (const PhotoFormat& format : kFormats)
            for (std::string_view extension : format.extensions)
                all.push_back({extension, &format});
        // Sorted by plain string_view comparison, the same order the lower_bound in
        // PhotoFormatOfName searches with.
        std::sort(all.begin(), all.end(), [](const NamedFormat& a, const NamedFormat& b) { return a.extension < b.extension; });
        return all;
    }();
    return index;
}

} // namespace

std::span<const PhotoFormat> PhotoFormats() { return kFormats; }

const PhotoFormat* PhotoFormatOfName(std::string_view name)
{
    // The last dot decides: "a.tar.jpg" gives ".JPG"; a name without a dot names no row, and
    // "photo." gives "." which matches none.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return nullptr;
    const std::string extension = UpperCase(name.substr(dot));
    const std::vector<NamedFormat>& index = ExtensionIndex();
    // lower_bound finds the first extension not less than the wanted one, so equality is checked
    // before the row is returned.
    const auto at = std::lower_bound(index.begin(), index.end(), std::string_view(extension),
                                     [](const NamedFormat& e, std::string_view x) { return e.extension < x; });
    return at != index.end() && at->extension == extension ? at->format : nullptr;
}

// Examples: a TIFF head named x.NEF makes RAW and Qt both say Shared, the named row is RAW and
// shares it, so RAW decodes; the same head named x.JPG goes to Qt because JPEG does not share it;
// unknown bytes named x.TGA go to Targa, which is read by name alone, while unknown bytes named
// x.JPG go to Qt.
const PhotoFormat& ChoosePhotoFormat(HeadBytes head, std::string_view name)
{
    const PhotoFormat* named = PhotoFormatOfName(name);
    bool shared = false, namedShares = false;
    for (const PhotoFormat& format : kFormats) {
        const Signature signature = format.sniff(head);
        if (signature == Signature::Own)
            return format;
        if (signature == Signature::Shared) {
            shared = true;
            namedShares = namedShares || &format == named;
        }
    }
    // A shared signature the named row lacks also ends at Qt's readers, even when that row is read
    // by name alone.
    if (namedShares || (!shared && named != nullptr && named->byNameAlone))
        return *named;
    return QtReaders();
}

} // namespace vm
