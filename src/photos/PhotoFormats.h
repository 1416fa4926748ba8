#pragma once
// The photo formats this program reads, one row each: how its first bytes look,
// what decodes it, and the extensions that name it. The loader chooses its
// decoder here; the picture-file test and the open-picture filter take their
// extensions from here. The table is constant; any thread.
#include "photos/FitPicture.h"
#include "photos/PhotoSignatures.h"
#include "raster/Bitmap.h"
#include "util/RegularFile.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace vm {

// Decodes the open file, turns it upright and fits it to the screen; throws
// vm::Error with the reason alone.
using DecodePhoto = Bitmap (*)(RegularFile file, PictureSize screen);

struct PhotoFormat {
    std::string_view name;                        // "JPEG", ...
    Signature (*sniff)(HeadBytes head);
    bool byNameAlone;                             // read under its name when no row knows the bytes
    DecodePhoto decode;                           // null: Qt's image readers (PictureLoader, in qt/)
    std::span<const std::string_view> extensions; // ".JPG", ..., upper case
};

// Every row; exactly one of them, Qt's readers, has no decode of its own.
std::span<const PhotoFormat> PhotoFormats();

// How many leading bytes ChoosePhotoFormat wants to see.
constexpr size_t kFormatProbeBytes = 64;

// The row the text from the name's last "." names (case ignored); null for
// other names. A binary search in the sorted extensions.
const PhotoFormat* PhotoFormatOfName(std::string_view name);

// The row whose decoder reads a file with these first bytes and this name. The
// bytes decide where they can (a PNG named .heic is read as the PNG it is): a
// format's own signature first; a shared one (TIFF) goes to the named row when
// that row shares it (camera RAW), otherwise to Qt's readers; bytes no row
// knows go to the named row when it is read by name alone (Targa, camera RAW
// without a TIFF head), otherwise to Qt's readers, which say what it is not.
const PhotoFormat& ChoosePhotoFormat(HeadBytes head, std::string_view name);

} // namespace vm
