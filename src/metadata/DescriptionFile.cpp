/*
 * Reads and writes a folder's description file as a list of lines, finds a photo's line by its
 * leading name and takes the description from it. A photo path is first split into folder and
 * name. The folder keeps its trailing delimiter and is joined directly to the file names. Reading
 * accepts any line ending. Writing puts CR LF after each line, refuses lines that hold a break
 * before touching the file, and then lists the file in the folder's ".hidden".
 */
#include "metadata/DescriptionFile.h"

#include "util/AtomicFile.h"
#include "util/RegularFile.h"
#include "util/Error.h"
#include "util/xStrings.h"


namespace vm {

PhotoPlace SplitPhotoPath(std::string_view photoPath)
{
    // Without a delimiter the whole path is the name and the folder is empty, so the description
    // file's name is relative to the working directory.
    const size_t slash = photoPath.rfind(PathDelim);
    if (slash == std::string_view::npos)
        return {"", std::string(photoPath)};
    return {std::string(photoPath.substr(0, slash + 1)), std::string(photoPath.substr(slash + 1))};
}

std::string DescriptionFileOf(std::string_view photoFolder)
{
    return std::string(photoFolder) + std::string(kDescriptionFileName);
}

DescriptionLines SplitDescriptionLines(std::string_view bytes)
{
    DescriptionLines lines;
    size_t start = 0;
    // "a\r\nb\rc\n" gives "a", "b" and "c". A break at the very end adds no empty line, while
    // "a\n\nb" keeps its empty middle line. Empty bytes give no lines.
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

std::string JoinDescriptionLines(const DescriptionLines& lines)
{
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string DescriptionNameProblem(std::string_view photoName)
{
    if (photoName.find_first_of("\r\n") == std::string_view::npos)
        return {};
    std::string shown; // the breaks made visible, so the message stays one line
    for (const char c : photoName)
        shown += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
    return "The name \"" + shown + "\" holds a line break, which a line of \"" + std::string(kDescriptionFileName)
        + "\" cannot hold: nothing was written.";
}

FileStatus ReadDescriptionFile(const std::string& photoFolder, std::string& bytes)
{
    return ReadRegularFile(DescriptionFileOf(photoFolder), bounds::kDescriptionFile, bytes);
}

int FindDescriptionLine(const DescriptionLines& lines, std::string_view photoName)
{
    if (photoName.empty())
        return -1; // every line would "begin" with an empty name
    for (size_t i = 0; i < lines.size(); ++i)
        if (std::string_view(lines[i]).starts_with(photoName))
            return int(i);
    return -1;
}

std::string DescriptionOfLine(std::string_view line, std::string_view photoName)
{
    // Whatever single byte follows the name is skipped as the separator, so "x.jpg hi" gives "hi".
    // A line no longer than the name plus one byte gives an empty text.
    const size_t from = photoName.size() + 1;
    return from < line.size() ? std::string(line.substr(from)) : std::string();
}

std::string GetDescript(std::string_view photoPath)
{
    const PhotoPlace place = SplitPhotoPath(photoPath);
    std::string bytes;
    // Any read status other than Ok, Missing included, gives an empty description, and no error
    // reaches the caller.
    if (!DescriptionNameProblem(place.name).empty() || ReadDescriptionFile(place.folder, bytes) != FileStatus::Ok)
        return {};
    const DescriptionLines lines = SplitDescriptionLines(bytes);
    const int index = FindDescriptionLine(lines, place.name);
    return index < 0 ? std::string() : DescriptionOfLine(lines[size_t(index)], place.name);
}

void WriteDescriptionFile(const std::string& photoFolder, const DescriptionLines& lines)
{
    // Every line is checked before anything is written, so one bad line leaves the old file as it
    // was.
    for (const std::string& line : lines)
        if (line.find_first_of("\r\n") != std::string::npos)
            throw Error("A line for \"" + DescriptionFileOf(photoFolder) + "\" holds a line break: nothing was written.");
    WriteFileAtomically(DescriptionFileOf(photoFolder), JoinDescriptionLines(lines));
    HideInFolder(photoFolder, kDescriptionFileName);
}

bool HideInFolder(const std::string& folder, std::string_view fileName)
{
    // folder must already end in its delimiter, as SplitPhotoPath leaves it.
    const std::string listPath = folder + ".hidden";
    std::string list;
    const FileStatus status = ReadRegularFile(listPath, bounds::kHiddenList, list);
    if (status != FileStatus::Ok && status != FileStatus::Missing)
        return false;
    for (const std::string& line : SplitDescriptionLines(list))
        if (line == fileName)
            return true;
    // A list whose last entry lacks a newline gets one first, so the name is not glued onto that
    // entry.
    if (!list.empty() && list.back() != '\n')
        list += '\n';
    list += fileName;
    list += '\n';
    try {
        WriteFileAtomically(listPath, list);
    } catch (const Error&) {
        return false;
    }
    return true;
}

} // namespace vm
