#pragma once
// The show during its quiet hours: no music, a silent frog and dimmed photos.
// Plain functions; the window asks QuietNow at each step.
#include "settings/QuietHours.h"
#include "show/ShowStepper.h"

#include <functional>

namespace vm {

using MinuteClock = std::function<MinuteOfDay()>;

// Now, in local time. Any thread.
MinuteOfDay LocalMinuteOfDay();

// The loader with every photo dimmed to quiet.dimPercent while the hours are quiet
// (decided when the photo is loaded). Runs where load runs: the prefetch's worker.
PhotoLoader DimmedInQuietHours(PhotoLoader load, QuietHours quiet, MinuteClock now = LocalMinuteOfDay);

} // namespace vm
