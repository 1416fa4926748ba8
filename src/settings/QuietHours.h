#pragma once
// Quiet hours: a span of the day in which the show plays no music, the frog
// keeps still and the photos are dimmed. Plain rules, no clock: the caller
// passes the minute of the day it lives in. Pure; any thread.
#include "settings/ShowSettings.h"

#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Minutes since midnight: 0 ... 1439, and 1440 for "24:00", the end of the day.
using MinuteOfDay = int;

constexpr MinuteOfDay kEndOfDay = 24 * 60;
constexpr int kQuietDimMin = 10;  // percent of the brightness; darker hides the photo
constexpr int kQuietDimMax = 100; // not dimmed

// "HH:MM" as stored and typed. Spaces around it are ignored, the hour may have one
// digit ("7:30"), the minutes always have two ("7:5" could mean 7:05 or 7:50).
// "24:00" is the end of the day, so "00:00" to "24:00" is the whole day. Anything
// else, the empty text included, gives nothing.
std::optional<MinuteOfDay> ParseTimeOfDay(std::string_view text);

// The stored form: two-digit hour and minutes, "24:00" for the end of the day.
std::string FormatTimeOfDay(MinuteOfDay minute);

// Whether now lies in [from, to): the end minute is no longer quiet; a span whose
// end comes before its start runs across midnight (22:00 to 07:00); from == to is
// no span at all.
bool InQuietHours(MinuteOfDay now, MinuteOfDay from, MinuteOfDay to);

// The quiet hours of the settings, read once so the show needn't parse per photo.
struct QuietHours {
    MinuteOfDay from = 0;
    MinuteOfDay to = 0; // equal to from: no quiet hours
    int dimPercent = kQuietDimMax;

    bool Contains(MinuteOfDay now) const { return InQuietHours(now, from, to); }
    bool operator==(const QuietHours&) const = default;
};

// An empty or unreadable start or end means no quiet hours; the dimming is kept
// within kQuietDimMin ... kQuietDimMax whatever the file says.
QuietHours QuietHoursOf(const TShowSettings& settings);

} // namespace vm
