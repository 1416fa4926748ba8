#include "metadata/TakenDate.h"

#include "metadata/DateFormat.h"
#include "metadata/qvJpegInfo.h"
#include "util/Error.h"

namespace vm {
namespace {

constexpr std::string_view kDateTag = "DateTimeOriginal=";
constexpr std::string_view kShape = "dddd:dd:dd dd:dd:dd"; // d: a digit, anything else as written

int Number(std::string_view text, size_t at, size_t length)
{
    int value = 0;
    for (size_t i = at; i < at + length; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

} // namespace

bool IsValidTakenDate(const TakenDate& date)
{
    return IsValidDateTime(TDateTime{date.year, date.month, date.day, 0, 0, 0, 0});
}

std::optional<TakenDate> ParseExifTakenDate(std::string_view value)
{
    while (!value.empty() && value.back() == ' ')
        value.remove_suffix(1);
    if (value.size() != kShape.size())
        return std::nullopt;
    for (size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = value[i] >= '0' && value[i] <= '9';
        if (kShape[i] == 'd' ? !digit : value[i] != kShape[i])
            return std::nullopt;
    }
    const TDateTime taken{Number(value, 0, 4),  Number(value, 5, 2),  Number(value, 8, 2), Number(value, 11, 2),
                          Number(value, 14, 2), Number(value, 17, 2), 0};
    if (!IsValidDateTime(taken))
        return std::nullopt;
    return TakenDate{taken.year, taken.month, taken.day};
}

std::optional<TakenDate> ReadTakenDate(const std::string& path)
{
    TagLines lines;
    try {
        // A walk that fails after the date was read still keeps the date: a broken
        // maker note says nothing about when the photo was taken.
        ReadExifInfo(path, lines);
    } catch (const Error&) {
        return std::nullopt; // unreadable, or cut short before its EXIF data
    }
    for (const std::string& line : lines)
        if (line.starts_with(kDateTag))
            return ParseExifTakenDate(std::string_view(line).substr(kDateTag.size()));
    return std::nullopt;
}

} // namespace vm
