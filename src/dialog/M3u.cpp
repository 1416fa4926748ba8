#include "dialog/M3u.h"

#include "util/AtomicFile.h"
#include "util/Error.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace vm {
namespace {

// A playlist is a list of paths; anything larger is not one.
constexpr off_t kMaxPlaylistBytes = 64 << 20;

constexpr std::array<std::string_view, 5> kMusicTypes{".MP3", ".MID", ".WMV", ".WMA", ".WAV"};

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trimmed(std::string_view line)
{
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

[[noreturn]] void Fail(const std::string& what, const std::string& path)
{
    throw Error(what + " \"" + path + "\": " + std::strerror(errno));
}

} // namespace

bool IsMusicPath(std::string_view path)
{
    if (path.size() < 4)
        return false;
    std::string tail(path.substr(path.size() - 4));
    for (char& c : tail)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    for (std::string_view type : kMusicTypes)
        if (tail == type)
            return true;
    return false;
}

std::vector<std::string> ParseM3u(std::string_view text)
{
    std::vector<std::string> paths;
    size_t start = 0;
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
    struct stat info{};
    if (stat(path.c_str(), &info) != 0)
        Fail("Can't open the playlist", path);
    if (!S_ISREG(info.st_mode)) {
        errno = EISDIR;
        if (!S_ISDIR(info.st_mode))
            errno = EINVAL;
        Fail("Can't read the playlist", path);
    }
    if (info.st_size > kMaxPlaylistBytes) {
        errno = EFBIG;
        Fail("Can't read the playlist", path);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail("Can't open the playlist", path);
    std::string text(size_t(info.st_size), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    return ParseM3u(text);
}

void WriteM3uFile(const std::string& path, const std::vector<std::string>& paths)
{
    WriteFileAtomically(path, FormatM3u(paths));
}

} // namespace vm
