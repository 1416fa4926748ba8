#pragma once
// The file that remembers when each photo was taken, so that a start does not
// read every photo again. Text, one photo a line, sorted by path:
//
//   vistamoor photo dates 1
//   <size> <mtime> <taken> <path>
//
// size: bytes, decimal; mtime: nanoseconds since 1970, decimal, may be negative;
// taken: YYYY-MM-DD, or "-" when the photo has no date; path: the rest of the
// line, with '\' written "\\" and every byte below 32 (and 127) written "\xHH",
// so any name survives. Reading is tolerant: a missing or other version line
// gives nothing, a line that does not parse (or the unfinished last line of a
// cut file) is skipped, a later line for the same path wins.
// Pure functions, safe on any thread.
#include "metadata/TakenDate.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

struct PhotoDateEntry {
    uint64_t size = 0;
    int64_t mtimeNs = 0;              // when the entry was made; size or mtime changed = stale
    std::optional<TakenDate> taken;   // nothing: the photo has no date
    bool operator==(const PhotoDateEntry&) const = default;
};

using PhotoDateEntries = std::map<std::string, PhotoDateEntry, std::less<>>;

inline constexpr std::string_view kPhotoDatesVersionLine = "vistamoor photo dates 1";

PhotoDateEntries ParsePhotoDates(std::string_view text);
std::string SerializePhotoDates(const PhotoDateEntries& entries);

// The path field's escaping, on its own for tests.
std::string EscapePhotoPath(std::string_view path);
// Nothing when the field holds a raw control byte, a lone '\' or a bad "\x".
std::optional<std::string> UnescapePhotoPath(std::string_view field);

} // namespace vm
