/*
 * Maps a file name to a picture format by its extension and lists a folder's picture files. A
 * compile-time table, kept sorted, is binary-searched with the upper-cased text from the last dot.
 * IsPictureFile, HasPhoto and GetFileList all rest on that lookup. The folder walks go through
 * ForEachEntry over opendir and readdir, which skips "." and "..". A folder that cannot be opened
 * simply yields no entries.
 */
#include "show/PictureFiles.h"

#include "util/DelphiText.h"
#include "util/xStrings.h"

#include <algorithm>
#include <array>
#include <dirent.h>
#include <memory>

namespace vm {
namespace {

struct Extension {
    std::string_view name;
    PictureFormat format;
};

using F = PictureFormat;

// Sorted, for a binary search: exactly the extensions the picture loader
// decodes. Qt's readers need qt6-image-formats-plugins for TIFF, WebP and
// icons; camera RAW is what libraw reads.
constexpr std::array kExtensions{
    Extension{".3FR", F::Raw},  Extension{".ARW", F::Raw},  Extension{".AVIF", F::Avif}, Extension{".BMP", F::Qt},
    Extension{".CR2", F::Raw},  Extension{".CR3", F::Raw},  Extension{".DCR", F::Raw},   Extension{".DIB", F::Qt},
    Extension{".DNG", F::Raw},  Extension{".ERF", F::Raw},  Extension{".FAX", F::Qt},    Extension{".GIF", F::Qt},
    Extension{".HEIC", F::Heif}, Extension{".HEIF", F::Heif}, Extension{".HIF", F::Heif}, Extension{".ICB", F::Tga},
    Extension{".ICO", F::Qt},   Extension{".IIQ", F::Raw},  Extension{".JFIF", F::Jpeg}, Extension{".JPE", F::Jpeg},
    Extension{".JPEG", F::Jpeg}, Extension{".JPG", F::Jpeg}, Extension{".KDC", F::Raw},  Extension{".MOS", F::Raw},
    Extension{".MRW", F::Raw},  Extension{".NEF", F::Raw},  Extension{".NRW", F::Raw},   Extension{".ORF", F::Raw},
    Extension{".PBM", F::Qt},   Extension{".PEF", F::Raw},  Extension{".PGM", F::Qt},    Extension{".PNG", F::Qt},
    Extension{".PPM", F::Qt},   Extension{".RAF", F::Raw},  Extension{".RLE", F::Qt},    Extension{".RW2", F::Raw},
    Extension{".RWL", F::Raw},  Extension{".SR2", F::Raw},  Extension{".SRF", F::Raw},   Extension{".SRW", F::Raw},
    Extension{".TGA", F::Tga},  Extension{".TIF", F::Qt},   Extension{".TIFF", F::Qt},   Extension{".VDA", F::Tga},
    Extension{".VST", F::Tga},  Extension{".WEBP", F::Qt},  Extension{".WIN", F::Tga},
};
// Checks at compile time the order lower_bound relies on; an entry added out of order fails the
// build.
static_assert(std::is_sorted(kExtensions.begin(), kExtensions.end(),
                             [](const Extension& a, const Extension& b) { return a.name < b.name; }));

// Calls `take` with each entry name of the folder until it returns false.
template <typename Take>
void ForEachEntry(const std::string& folder, Take take)
{
    // closedir as deleter closes the directory on every way out, including a walk stopped early.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return;
    // Entries come in whatever order the file system gives; readdir's null ends the walk.
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (!take(name))
            return;
    }
}

} // namespace

std::optional<PictureFormat> PictureFormatOfName(std::string_view name)
{
    // The last dot counts: "a.b.jpg" gives ".jpg". A name without a dot is no picture.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    // Upper-casing makes the match case-insensitive: "x.Jpeg" becomes ".JPEG" and finds Jpeg.
    const std::string extension = UpperCase(name.substr(dot));
    const auto at = std::lower_bound(kExtensions.begin(), kExtensions.end(), extension,
                                     [](const Extension& e, const std::string& x) { return e.name < x; });
    // lower_bound only finds the first entry not below: ".JP" lands on ".JPE" and is rejected
    // here.
    if (at == kExtensions.end() || at->name != extension)
        return std::nullopt;
    return at->format;
}

bool IsPictureFile(std::string_view name) { return PictureFormatOfName(name).has_value(); }

std::vector<std::string> PictureExtensions()
{
    // Names come in table order, upper case with their dot.
    std::vector<std::string> names;
    for (const Extension& e : kExtensions)
        names.emplace_back(e.name);
    return names;
}

bool HasPhoto(const std::string& folder)
{
    bool found = false;
    ForEachEntry(WithTrailingBackslash(folder), [&](std::string_view name) {
        // The walk stops at the first picture, so found ends true then; otherwise its last value,
        // false, stays. An empty folder gives false.
        found = IsPictureFile(name);
        return !found;
    });
    return found;
}

bool GetFileList(const std::string& folder, std::vector<std::string>& list)
{
    list.clear();
    // The folder with its trailing separator, so base + name is the entry's full path.
    const std::string base = WithTrailingBackslash(folder);
    ForEachEntry(base, [&](std::string_view name) {
        if (IsPictureFile(name))
            list.push_back(base + std::string(name));
        // Always true, so the whole folder is walked.
        return true;
    });
    return !list.empty();
}

} // namespace vm
