#pragma once
// The text side of the desktop trash, shared by every desktop's file manager:
// the names a file gets inside a trash folder, and the small "info" file that
// says where it came from and when it went. Pure functions, safe on any thread.
//
//   [Trash Info]
//   Path=/home/ann/Pictures/Sea%20view.jpg     (bytes escaped as in URLs, '/' kept)
//   DeletionDate=2024-05-01T18:30:02           (local time)
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Info files are a few hundred bytes; anything far larger is not one.
constexpr size_t kTrashInfoMaxBytes = 64 * 1024;
constexpr std::string_view kTrashInfoSuffix = ".trashinfo";

// The path as it is stored after "Path=": every byte except letters, digits,
// "-_.!~*'()" and '/' becomes %XX.
std::string EncodeTrashPath(std::string_view path);
// The bytes back; nullopt for a broken escape or one that gives a NUL byte.
std::optional<std::string> DecodeTrashPath(std::string_view value);

// "YYYY-MM-DDThh:mm:ss" in local time.
std::string TrashDeletionDate(std::time_t when);

// The whole info file of a file trashed at `when` from `path` (absolute, or
// relative to the volume's top folder for a trash on that volume).
std::string FormatTrashInfo(std::string_view path, std::time_t when);

struct TrashInfo {
    std::string path;         // decoded
    std::string deletionDate; // as written; empty when missing
};
// Reads the [Trash Info] group; nullopt without that group or a usable Path.
std::optional<TrashInfo> ParseTrashInfo(std::string_view text);

// The name of the `number`-th try (1, 2, ...) for `fileName` inside a trash:
// the name itself, then "stem.2.ext", "stem.3.ext", ... A stem too long for
// the info file's name is shortened on a character boundary.
std::string TrashName(std::string_view fileName, int number);

} // namespace vm
