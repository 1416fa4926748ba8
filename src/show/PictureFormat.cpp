#include "show/PictureFormat.h"

#include <cstring>
#include <string_view>

namespace vm {
namespace {

bool StartsWith(const uint8_t* head, size_t size, std::string_view magic, size_t at = 0)
{
    return size >= at + magic.size() && std::memcmp(head + at, magic.data(), magic.size()) == 0;
}

// The ISO base media file type box: its major and compatible brands.
bool FileTypeFormat(const uint8_t* head, size_t size, PictureFormat& format)
{
    if (!StartsWith(head, size, "ftyp", 4))
        return false;
    const size_t boxSize = size_t(head[0]) << 24 | size_t(head[1]) << 16 | size_t(head[2]) << 8 | head[3];
    const size_t end = std::min(size, boxSize);
    bool heif = false;
    for (size_t at = 8; at + 4 <= end; at += (at == 8 ? 8 : 4)) { // skip the minor version
        const std::string_view brand(reinterpret_cast<const char*>(head + at), 4);
        if (brand == "avif" || brand == "avis") {
            format = PictureFormat::Avif;
            return true;
        }
        if (brand == "crx ") {
            format = PictureFormat::Raw;
            return true;
        }
        heif = heif || brand == "heic" || brand == "heix" || brand == "hevc" || brand == "hevx" || brand == "heim" ||
               brand == "heis" || brand == "mif1" || brand == "msf1";
    }
    if (heif)
        format = PictureFormat::Heif;
    return heif;
}

} // namespace

PictureFormat DetectPictureFormat(const uint8_t* head, size_t size, PictureFormat byName)
{
    if (StartsWith(head, size, "\xFF\xD8\xFF"))
        return PictureFormat::Jpeg;
    if (PictureFormat format; FileTypeFormat(head, size, format))
        return format;
    // Signatures Qt knows; camera RAW files are TIFF inside, so their name wins there.
    const bool tiff = StartsWith(head, size, "II*\0") || StartsWith(head, size, "MM\0*");
    if (tiff && byName == PictureFormat::Raw)
        return PictureFormat::Raw;
    if (tiff || StartsWith(head, size, "\x89PNG") || StartsWith(head, size, "GIF8") || StartsWith(head, size, "BM") ||
        (StartsWith(head, size, "RIFF") && StartsWith(head, size, "WEBP", 8)))
        return PictureFormat::Qt;
    // Camera RAW without a TIFF head (Fujifilm, Olympus, Panasonic), Targa, the rest.
    return byName == PictureFormat::Jpeg || byName == PictureFormat::Heif || byName == PictureFormat::Avif
               ? PictureFormat::Qt // their signature is missing: let Qt guess and say what it is not
               : byName;
}

} // namespace vm
