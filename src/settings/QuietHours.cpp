/*
 * Parses and formats times of day as minutes from midnight, tests a minute against a quiet span,
 * and builds the quiet settings from the stored text fields. The span is dropped unless both of
 * its ends parse.
 */
#include "settings/QuietHours.h"

#include <algorithm>

namespace vm {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::optional<MinuteOfDay> ParseTimeOfDay(std::string_view text)
{
    text = Trimmed(text);
    const auto colon = text.find(':');
    // After trimming spaces and tabs, this accepts one or two hour digits, a colon and exactly two
    // minute digits. For example, "7:05" and " 07:05 " pass, while "7:5" and "007:05" fail.
    if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3)
        return std::nullopt;
    if (!std::all_of(text.begin(), text.begin() + colon, IsDigit) || !IsDigit(text[colon + 1]) || !IsDigit(text[colon + 2]))
        return std::nullopt;
    int hour = 0;
    for (size_t i = 0; i < colon; ++i)
        hour = hour * 10 + (text[i] - '0');
    const int minute = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
    // Minutes stop at 59 and hours at 24, with 24 allowed only as 24:00, which gives 1440. For
    // example, "7:05" gives 425.
    if (minute > 59 || hour > 24 || (hour == 24 && minute != 0))
        return std::nullopt;
    return hour * 60 + minute;
}

std::string FormatTimeOfDay(MinuteOfDay minute)
{
    // Out-of-range minutes are clamped first; 425 then formats as "07:05".
    minute = std::clamp(minute, 0, kEndOfDay);
    const int hour = minute / 60, rest = minute % 60;
    return {char('0' + hour / 10), char('0' + hour % 10), ':', char('0' + rest / 10), char('0' + rest % 10)};
}

bool InQuietHours(MinuteOfDay now, MinuteOfDay from, MinuteOfDay to)
{
    // The span is half-open: from is included and to is excluded. A span from 22:00 (1320) to
    // 07:00 (420) wraps midnight, so 1400 and 60 are quiet but 420 is not. Equal ends are never
    // quiet.
    if (from < to)
        return now >= from && now < to;
    if (from > to) // across midnight
        return now >= from || now < to;
    return false;
}

QuietHours QuietHoursOf(const TShowSettings& settings)
{
    QuietHours quiet;
    quiet.dimPercent = std::clamp(settings.QuietDim, kQuietDimMin, kQuietDimMax);
    const auto from = ParseTimeOfDay(settings.QuietFrom), to = ParseTimeOfDay(settings.QuietTo);
    // Both ends must parse. Otherwise from and to keep QuietHours' own values, and only the dim
    // percentage is set.
    if (from && to) {
        quiet.from = *from;
        quiet.to = *to;
    }
    return quiet;
}

} // namespace vm
