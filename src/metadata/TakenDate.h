#pragma once
// The day a photo was taken, as its camera wrote it in EXIF DateTimeOriginal.
// The file's own modification time is never used: a copied or edited photo
// would otherwise count as taken the day it was copied.
#include <optional>
#include <string>
#include <string_view>

namespace vm {

struct TakenDate {
    int year = 0, month = 0, day = 0;
    bool operator==(const TakenDate&) const = default;
};

// A valid calendar day (years 1 to 9999; 29 February only in leap years).
bool IsValidTakenDate(const TakenDate& date);

// "YYYY:MM:DD HH:MM:SS" with every digit in place (trailing spaces allowed) and
// a real date and time; nothing otherwise (the blank "    :  :     :  :  " some
// cameras write, year 0, 31 April ...).
std::optional<TakenDate> ParseExifTakenDate(std::string_view value);

// The photo's DateTimeOriginal, read from its EXIF data (JPEG only); nothing when
// the file has none, it is malformed, or the file can't be read. Never throws.
// Safe on any thread.
std::optional<TakenDate> ReadTakenDate(const std::string& path);

} // namespace vm
