/*
 * Reads and writes playlists as plain lines. Parsing keeps each trimmed line that ends in one of
 * five music extensions and drops every other line. Formatting writes one path per line, each
 * ending in CR LF. Reading is limited by bounds::kPlaylist and throws Error on any failure;
 * writing goes through WriteFileAtomically.
 */
#include "dialog/M3u.h"

#include "util/AtomicFile.h"
#include "util/DelphiText.h"
#include "util/Error.h"
#include "util/RegularFile.h"

#include <array>

namespace vm {
namespace {

constexpr std::array<std::string_view, 5> kMusicTypes{".MP3", ".MID", ".WMV", ".WMA", ".WAV"};

// Every control character and the space count as blank, so tabs and stray CRs are trimmed away.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trimmed(std::string_view line)
{
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

} // namespace

bool IsMusicPath(std::string_view path)
{
    // Compares the last four characters without regard to case, so "song.mp3" matches ".MP3". A
    // path shorter than four characters never matches.
    if (path.size() < 4)
        return false;
    const std::string_view tail = path.substr(path.size() - 4);
    for (std::string_view type : kMusicTypes)
        if (SameText(tail, type))
            return true;
    return false;
}

std::vector<std::string> ParseM3u(std::string_view text)
{
    std::vector<std::string> paths;
    size_t start = 0;
    // The <= lets a final line without a line break be read. A CR LF pair ends one line, while a
    // lone CR or LF each end a line of their own. Blank lines give empty strings that fail
    // IsMusicPath, so "a\r\n" yields just "a".
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = Trimmed(text.substr(start, end - start));
        if (IsMusicPath(line))
            paths.emplace_back(line);
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return paths;
}

std::string FormatM3u(const std::vector<std::string>& paths)
{
    std::string text;
    for (const std::string& path : paths)
        text += path + "\r\n";
    return text;
}

std::vector<std::string> ReadM3uFile(const std::string& path)
{
    std::string text;
    const FileStatus status = ReadRegularFile(path, bounds::kPlaylist, text);
    if (status != FileStatus::Ok)
        throw Error("Can't read the playlist \"" + path + "\": it " + DescribeFileStatus(status, bounds::kPlaylist));
    return ParseM3u(text);
}

void WriteM3uFile(const std::string& path, const std::vector<std::string>& paths)
{
    WriteFileAtomically(path, FormatM3u(paths));
}

} // namespace vm
