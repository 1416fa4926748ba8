/*
 * Converts between file paths and the text of trash info files, and picks names inside a trash.
 * EncodeTrashPath and DecodeTrashPath escape and unescape Path= values; FormatTrashInfo writes a
 * whole info file from them and the deletion date, and ParseTrashInfo reads one back. TrashName
 * builds the name for each numbered try, shortened so the name plus the info suffix fits a file
 * name's length.
 */
#include "platform/TrashInfo.h"

#include "util/HexDigit.h"

#include <cstdio>

namespace vm {
namespace {

// The longest file name the usual file systems take, less room for the info
// file's suffix so that both names fit.
constexpr size_t kMaxTrashName = 255 - kTrashInfoSuffix.size();

bool KeptAsIs(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // Besides letters and digits only these pass unescaped; '/' is kept so the path keeps its
    // folders visible.
    return std::string_view("-_.!~*'()/").find(char(c)) != std::string_view::npos;
}


std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The first `room` bytes at most, without splitting a UTF-8 character.
std::string_view CutAtCharacter(std::string_view text, size_t room)
{
    if (text.size() <= room)
        return text;
    size_t cut = room;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut lands before a lead byte: for
    // "abé" (61 62 C3 A9) and room 3, text[3] is a continuation byte, so "ab" is kept.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

} // namespace

std::string EncodeTrashPath(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (KeptAsIs(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 15];
        }
    }
    return out;
}

std::optional<std::string> DecodeTrashPath(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        // An escape needs two more bytes: a trailing "%4" or "%" is broken.
        if (i + 2 >= value.size())
            return std::nullopt;
        const int high = HexDigitValue(value[i + 1]);
        const int low = HexDigitValue(value[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    // A %00 escape would end the path early in any C call, so a decoded NUL rejects the whole
    // value.
    if (out.find('\0') != std::string::npos)
        return std::nullopt;
    return out;
}

std::string TrashDeletionDate(std::time_t when)
{
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the additions below.
    localtime_r(&when, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string FormatTrashInfo(std::string_view path, std::time_t when)
{
    return "[Trash Info]\nPath=" + EncodeTrashPath(path) + "\nDeletionDate=" + TrashDeletionDate(when) + "\n";
}

std::optional<TrashInfo> ParseTrashInfo(std::string_view text)
{
    bool inGroup = false;
    std::optional<std::string> path;
    std::optional<std::string> date;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Only an exact "[Trash Info]" header opens the group; any other header closes it, so
            // keys under it are ignored.
            inGroup = line == "[Trash Info]";
            continue;
        }
        const size_t equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos)
            continue;
        // A broken escape stores an empty Path that still counts as the first one, so later Path
        // lines can't replace it and the file is rejected below.
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        // A key given twice counts the first time, as desktop files do.
        if (key == "Path" && !path)
            path = DecodeTrashPath(value).value_or("");
        else if (key == "DeletionDate" && !date)
            date = std::string(value);
    }
    if (!path || path->empty())
        return std::nullopt;
    return TrashInfo{*path, date.value_or("")};
}

std::string TrashName(std::string_view fileName, int number)
{
    const size_t dot = fileName.rfind('.');
    // A leading or final dot is no extension: ".bashrc" try 2 is ".bashrc.2", while "sea.jpg" try
    // 3 is "sea.3.jpg".
    const bool hasExtension = dot != std::string_view::npos && dot > 0 && dot + 1 < fileName.size();
    std::string_view stem = hasExtension ? fileName.substr(0, dot) : fileName;
    std::string_view extension = hasExtension ? fileName.substr(dot) : std::string_view();
    const std::string mark = number > 1 ? "." + std::to_string(number) : "";
    // The room is 255 minus the 10 bytes of ".trashinfo", so 245 bytes.
    if (extension.size() + mark.size() >= kMaxTrashName) {
        stem = fileName; // an extension that long is no extension
        extension = {};
    }
    // Shortens only the stem, so stem, mark and extension together fit in that room.
    stem = CutAtCharacter(stem, kMaxTrashName - extension.size() - mark.size());
    return std::string(stem) + mark + std::string(extension);
}

} // namespace vm
