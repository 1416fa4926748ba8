#pragma once
// M3U playlists and the music types the dialog takes from them. Files are
// 8-bit text; ours end every line with CR LF and hold nothing but paths.
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// True when the last four characters, upper-cased, are .MP3, .MID, .WMV, .WMA
// or .WAV (so ".midi" is not one: it is taken only through the add dialog).
bool IsMusicPath(std::string_view path);

// Any text: lines end in CR LF, LF or CR; each line is trimmed of spaces and
// control characters and taken when it names a music type. Relative paths
// are taken as written.
std::vector<std::string> ParseM3u(std::string_view text);
std::string FormatM3u(const std::vector<std::string>& paths);

// Throw vm::Error with the system's reason when the file can't be read or written.
std::vector<std::string> ReadM3uFile(const std::string& path);
void WriteM3uFile(const std::string& path, const std::vector<std::string>& paths);

} // namespace vm
