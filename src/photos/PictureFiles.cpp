/*
 * Finds picture files in a folder by their names alone, through PhotoFormatOfName; no file is
 * opened. ForEachEntry walks the folder's entries in readdir's order and stops when the callback
 * says so; a folder that cannot be opened looks empty. HasPhoto stops at the first picture, while
 * GetFileList collects full paths of every picture, unsorted.
 */
#include "photos/PictureFiles.h"

#include "photos/PhotoFormats.h"
#include "util/xStrings.h"

#include <algorithm>
#include <dirent.h>
#include <memory>

namespace vm {
namespace {

// Calls `take` with each entry name of the folder until it returns false.
template <typename Take>
void ForEachEntry(const std::string& folder, Take take)
{
    // closedir runs when the scan ends, including on an early return.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (!take(name))
            return;
    }
}

} // namespace

bool IsPictureFile(std::string_view name) { return PhotoFormatOfName(name) != nullptr; }

std::vector<std::string> PictureExtensions()
{
    std::vector<std::string> names;
    for (const PhotoFormat& format : PhotoFormats())
        names.insert(names.end(), format.extensions.begin(), format.extensions.end());
    // The extensions of every row, upper case with their dot, in sorted order.
    std::sort(names.begin(), names.end());
    return names;
}

bool HasPhoto(const std::string& folder)
{
    bool found = false;
    // found holds the verdict for the latest entry, and returning false at the first picture ends
    // the scan.
    ForEachEntry(WithTrailingBackslash(folder), [&](std::string_view name) {
        found = IsPictureFile(name);
        return !found;
    });
    return found;
}

bool GetFileList(const std::string& folder, std::vector<std::string>& list)
{
    list.clear();
    const std::string base = WithTrailingBackslash(folder);
    // Each path is base followed by the entry name, in readdir's order.
    ForEachEntry(base, [&](std::string_view name) {
        if (IsPictureFile(name))
            list.push_back(base + std::string(name));
        return true;
    });
    return !list.empty();
}

} // namespace vm
