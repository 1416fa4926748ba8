#pragma once
// The per-folder description file "descript.ion": one line per described
// photo, its file name, one separator character and the description. Lines of
// other photos (and anything we don't understand) are written back byte for
// byte in their order. Lines read may end in CR LF, LF or CR; lines written
// end in CR LF. Texts are UTF-8 bytes, compared exactly.
//
// Linux has no hidden attribute: after each write the file's name is listed in
// the folder's ".hidden" file, which the common file managers (GNOME Files,
// Dolphin, Nemo, Caja) read to hide entries. The name itself stays
// "descript.ion" so other programs keep finding it.
#include "util/RegularFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace vm {

inline constexpr std::string_view kDescriptionFileName = "descript.ion";

using DescriptionLines = std::vector<std::string>;

// The photo's folder with its trailing delimiter, and its file name.
struct PhotoPlace {
    std::string folder;
    std::string name;
};
PhotoPlace SplitPhotoPath(std::string_view photoPath);
std::string DescriptionFileOf(std::string_view photoFolder);

DescriptionLines SplitDescriptionLines(std::string_view bytes);
std::string JoinDescriptionLines(const DescriptionLines& lines); // CR LF after each line

// Why `photoName` can't have a line of its own: a line break in it would split
// its line in two (and inject a second one). Empty when it can.
std::string DescriptionNameProblem(std::string_view photoName);

// Reads a folder's description file: FileStatus::Missing when there is none.
// Only a regular file of at most bounds::kDescriptionFile bytes is read.
FileStatus ReadDescriptionFile(const std::string& photoFolder, std::string& bytes);

// Index of the first line that begins with `photoName` exactly (case counts), or -1.
int FindDescriptionLine(const DescriptionLines& lines, std::string_view photoName);
// Everything after the name and the one separator character that follows it.
std::string DescriptionOfLine(std::string_view line, std::string_view photoName);

// The description of the photo, read afresh from its folder's file; empty when
// the file, its line or read access is missing.
std::string GetDescript(std::string_view photoPath);

// Writes the lines beside the old file and then replaces it, so a crash or a
// full disk never leaves a half-written file; then hides it. Throws vm::Error
// with the reason when the folder can't be written, or when a line holds a line
// break (the file would gain lines no one wrote); the old file is then untouched.
void WriteDescriptionFile(const std::string& photoFolder, const DescriptionLines& lines);

// Lists `fileName` in `folder`'s ".hidden" file unless it is there; false
// when that can't be done (hiding is a nicety, never a reason to fail). A
// ".hidden" that is no regular file or is over bounds::kHiddenList bytes is left alone.
bool HideInFolder(const std::string& folder, std::string_view fileName);

} // namespace vm
