/*
 * Wraps a photo loader so that photos loaded during quiet hours come back dimmed, and reads the
 * local time of day in minutes.
 */
#include "show/QuietShow.h"

#include "raster/Dim.h"

#include <ctime>

namespace vm {

MinuteOfDay LocalMinuteOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // For example, 14:30 gives 870.
    return local.tm_hour * 60 + local.tm_min;
}

PhotoLoader DimmedInQuietHours(PhotoLoader load, QuietHours quiet, MinuteClock now)
{
    // No wrapper at all when the dim percent reaches kQuietDimMax or the hours are empty (from
    // equals to).
    if (quiet.dimPercent >= kQuietDimMax || quiet.from == quiet.to)
        return load;
    return [load = std::move(load), quiet, now = std::move(now)](const std::string& path) {
        Bitmap picture = load(path);
        if (quiet.Contains(now()))
            Dim(picture, quiet.dimPercent);
        return picture;
    };
}

} // namespace vm
