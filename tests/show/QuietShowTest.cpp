/*
 * Checks DimmedInQuietHours, which wraps a photo loader so that pictures loaded while a clock
 * reads inside a quiet window come back dimmed by a percentage. Grey always returns a 2x1 bitmap
 * with every channel at 0xC8, and each case supplies a window, which may wrap past midnight, a
 * minute and the pixel expected.
 */
#include "show/QuietShow.h"

#include <gtest/gtest.h>

using namespace vm;

namespace {

Bitmap Grey(const std::string&) { return Bitmap(2, 1, 0x00C8C8C8); }

struct DimCase {
    const char* name;
    QuietHours quiet;
    MinuteOfDay now;
    Pixel expected;
};

// At 50 percent each channel goes from 0xC8 = 200 to 0x64 = 100. The end minute 7*60 is no longer
// quiet, 100 percent leaves pixels as they are, and a window whose start equals its end dims
// nothing.
const DimCase kCases[] = {
    {"InsideTheHoursHalfBright", {22 * 60, 7 * 60, 50}, 23 * 60, 0x00646464},
    {"AfterMidnightStillQuiet", {22 * 60, 7 * 60, 50}, 6 * 60 + 59, 0x00646464},
    {"TheEndMinuteIsNoLongerQuiet", {22 * 60, 7 * 60, 50}, 7 * 60, 0x00C8C8C8},
    {"OutsideTheHoursUntouched", {22 * 60, 7 * 60, 50}, 12 * 60, 0x00C8C8C8},
    {"QuietButNotDimmed", {22 * 60, 7 * 60, 100}, 23 * 60, 0x00C8C8C8},
    {"NoQuietHours", {0, 0, 10}, 23 * 60, 0x00C8C8C8},
};

class QuietShowDims : public testing::TestWithParam<DimCase> {};

} // namespace

TEST_P(QuietShowDims, PhotosLoadedDuringTheQuietHoursAreDimmed)
{
    const DimCase& c = GetParam();
    // The clock lambda captures the case by reference, so the minute is read through it when the
    // loader runs.
    const PhotoLoader load = DimmedInQuietHours(Grey, c.quiet, [&] { return c.now; });
    const Bitmap picture = load("any.jpg");
    EXPECT_EQ(picture.At(0, 0), c.expected);
    EXPECT_EQ(picture.At(1, 0), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuietShowDims, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuietShow, TheClockIsAskedAtEachLoadNotOnce)
{
    // now changes after the loader is built, and the second load sees 22*60, the window's first
    // minute, which already counts as quiet.
    MinuteOfDay now = 12 * 60;
    const PhotoLoader load = DimmedInQuietHours(Grey, {22 * 60, 7 * 60, 50}, [&] { return now; });
    EXPECT_EQ(load("a.jpg").At(0, 0), Pixel(0x00C8C8C8));
    now = 22 * 60;
    EXPECT_EQ(load("b.jpg").At(0, 0), Pixel(0x00646464));
}

TEST(QuietShow, LocalMinuteOfDayIsWithinTheDay)
{
    const MinuteOfDay now = LocalMinuteOfDay();
    EXPECT_GE(now, 0);
    EXPECT_LT(now, kEndOfDay);
}
