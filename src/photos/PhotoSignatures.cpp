/*
 * Each format's test of a file's first bytes, as the format table calls them. StartsWith is false
 * when the bytes are too short, so a short head yields None rather than a read past its end. HEIF,
 * AVIF and CR3 are told apart by the brands of the leading ftyp box. RAW and Qt both answer Shared
 * for a TIFF head, which leaves the choice to the file's name.
 */
#include "photos/PhotoSignatures.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vm {
namespace {

bool StartsWith(HeadBytes head, std::string_view magic, size_t at = 0)
{
    return head.size() >= at + magic.size() && std::memcmp(head.data() + at, magic.data(), magic.size()) == 0;
}

// The magic strings carry embedded NULs, so their length is given; these are TIFF's little-endian
// and big-endian byte-order marks.
bool IsTiff(HeadBytes head) { return StartsWith(head, {"II*\0", 4}) || StartsWith(head, {"MM\0*", 4}); }

enum class FileType { None, Heif, Avif, CanonRaw };

// The major and compatible brands in order: the first AVIF or CR3 brand decides,
// HEIF only when neither is there (AVIF files list "mif1" too).
FileType FileTypeOf(HeadBytes head)
{
    if (!StartsWith(head, "ftyp", 4))
        return FileType::None;
    // The box size is the first four bytes, big-endian; any size under 12 leaves no room for a
    // brand, so the result is None.
    const size_t boxSize = size_t(head[0]) << 24 | size_t(head[1]) << 16 | size_t(head[2]) << 8 | head[3];
    const size_t end = std::min(head.size(), boxSize);
    bool heif = false;
    // Offset 8 is the major brand; 12 holds the minor version and is skipped; compatible brands
    // follow every 4 bytes from 16. Example: a box of 24 bytes reads brands at 8, 16 and 20.
    for (size_t at = 8; at + 4 <= end; at += (at == 8 ? 8 : 4)) { // skip the minor version
        const std::string_view brand(reinterpret_cast<const char*>(head.data() + at), 4);
        if (brand == "avif" || brand == "avis")
            return FileType::Avif;
        if (brand == "crx ")
            return FileType::CanonRaw;
        heif = heif || brand == "heic" || brand == "heix" || brand == "hevc" || brand == "hevx" || brand == "heim" ||
               brand == "heis" || brand == "mif1" || brand == "msf1";
    }
    return heif ? FileType::Heif : FileType::None;
}

Signature OwnIf(bool yes) { return yes ? Signature::Own : Signature::None; }

} // namespace

Signature JpegSignature(HeadBytes head) { return OwnIf(StartsWith(head, "\xFF\xD8\xFF")); }

Signature HeifSignature(HeadBytes head) { return OwnIf(FileTypeOf(head) == FileType::Heif); }

Signature AvifSignature(HeadBytes head) { return OwnIf(FileTypeOf(head) == FileType::Avif); }

Signature RawSignature(HeadBytes head)
{
    if (FileTypeOf(head) == FileType::CanonRaw)
        return Signature::Own;
    // A TIFF head that is not a CR3 may still be another RAW, or a plain TIFF.
    return IsTiff(head) ? Signature::Shared : Signature::None;
}

// Always None, so Targa is chosen only by its name.
Signature NoSignature(HeadBytes) { return Signature::None; }

Signature QtSignature(HeadBytes head)
{
    if (IsTiff(head))
        return Signature::Shared;
    // WebP is a RIFF container whose form type sits at offset 8.
    return OwnIf(StartsWith(head, "\x89PNG") || StartsWith(head, "GIF8") || StartsWith(head, "BM") ||
                 (StartsWith(head, "RIFF") && StartsWith(head, "WEBP", 8)));
}

} // namespace vm
