/*
 * Checks the text and arithmetic of quiet hours. ParseTimeOfDay turns "H:MM" or "HH:MM", with
 * optional surrounding whitespace, into a minute of the day, or nullopt; FormatTimeOfDay writes it
 * back as five characters. InQuietHours treats a span as half-open: the start minute is quiet and
 * the end minute is not, and the span wraps past midnight when the end comes first. QuietHoursOf
 * builds QuietHours from the show settings, turning a half or unreadable span into none and
 * clamping the brightness to kQuietDimMin..kQuietDimMax.
 */
#include "settings/QuietHours.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace vm;

namespace {

// Hours and minutes to a minute of the day, e.g. At(7, 30) is 7 * 60 + 30 = 450.
constexpr MinuteOfDay At(int hour, int minute) { return hour * 60 + minute; }

// A minute of nullopt means the text must be rejected.
struct ParseCase {
    const char* text;
    std::optional<MinuteOfDay> minute;
};

// The minute part must be exactly two digits, while the hour part may have one or two. No sign,
// suffix or inner space is allowed, and 24 is an hour only in "24:00".
const ParseCase kParseCases[] = {
    {"00:00", At(0, 0)},
    {"07:30", At(7, 30)},
    {"23:59", At(23, 59)},
    {"7:30", At(7, 30)},      // one-digit hour, as people write it
    {" 07:30 ", At(7, 30)},   // hand-edited file
    {"\t22:00", At(22, 0)},
    {"24:00", kEndOfDay},     // the end of the day
    {"", std::nullopt},       // no quiet hours
    {"   ", std::nullopt},
    {"7:5", std::nullopt},    // 7:05 or 7:50?
    {"07:5", std::nullopt},
    {"24:01", std::nullopt},
    {"25:00", std::nullopt},
    {"12:60", std::nullopt},
    {"123:00", std::nullopt},
    {"12:345", std::nullopt},
    {":30", std::nullopt},
    {"12:", std::nullopt},
    {"1230", std::nullopt},
    {"12.30", std::nullopt},
    {"-1:30", std::nullopt},
    {"+1:30", std::nullopt},
    {"12:3a", std::nullopt},
    {"07:30pm", std::nullopt},
    {"07 :30", std::nullopt},
    {"0x:10", std::nullopt},
};

// Each array always holds four minutes. Shorter lists repeat a minute, and the empty list of
// TheWholeDay is value-initialised to four zeros.
struct SpanCase {
    const char* name;
    MinuteOfDay from, to;
    MinuteOfDay quiet[4];    // minutes inside the span
    MinuteOfDay loud[4];     // minutes outside it
};

// For example, AcrossMidnight 22:00 to 07:00 is quiet at 22:00 and 00:00 and loud at 07:00.
// FromTheEndOfTheDay shows that a start of 24:00 acts like 00:00.
const SpanCase kSpanCases[] = {
    {"Daytime", At(13, 0), At(15, 0), {At(13, 0), At(14, 0), At(14, 59), At(13, 1)}, {At(12, 59), At(15, 0), At(0, 0), At(23, 59)}},
    {"AcrossMidnight", At(22, 0), At(7, 0), {At(22, 0), At(23, 59), At(0, 0), At(6, 59)}, {At(21, 59), At(7, 0), At(12, 0), At(7, 1)}},
    {"UntilMidnight", At(22, 0), At(0, 0), {At(22, 0), At(23, 59), At(23, 0), At(22, 1)}, {At(0, 0), At(21, 59), At(12, 0), At(7, 0)}},
    {"UntilTheEndOfTheDay", At(22, 0), kEndOfDay, {At(22, 0), At(23, 59), At(23, 0), At(22, 1)}, {At(0, 0), At(21, 59), At(12, 0), At(7, 0)}},
    {"FromMidnight", At(0, 0), At(6, 0), {At(0, 0), At(5, 59), At(3, 0), At(0, 1)}, {At(6, 0), At(23, 59), At(12, 0), At(6, 1)}},
    {"FromTheEndOfTheDay", kEndOfDay, At(6, 0), {At(0, 0), At(5, 59), At(3, 0), At(0, 1)}, {At(6, 0), At(23, 59), At(12, 0), At(6, 1)}},
    {"OneMinute", At(12, 0), At(12, 1), {At(12, 0), At(12, 0), At(12, 0), At(12, 0)}, {At(11, 59), At(12, 1), At(0, 0), At(23, 59)}},
    {"AllButOneMinute", At(12, 1), At(12, 0), {At(12, 1), At(23, 59), At(0, 0), At(11, 59)}, {At(12, 0), At(12, 0), At(12, 0), At(12, 0)}},
    {"TheWholeDay", At(0, 0), kEndOfDay, {At(0, 0), At(12, 0), At(23, 59), At(7, 0)}, {}},
};

class ParseTimes : public testing::TestWithParam<ParseCase> {};
class QuietSpans : public testing::TestWithParam<SpanCase> {};

} // namespace

TEST_P(ParseTimes, ReadsHoursAndMinutesOrNothing)
{
    const ParseCase c = GetParam();
    // The quotes make leading and trailing whitespace visible in a failure message.
    EXPECT_EQ(ParseTimeOfDay(c.text), c.minute) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseTimes, testing::ValuesIn(kParseCases), [](const auto& info) {
    // Appending the index keeps every generated name unique, which gtest requires of a
    // parameterised suite.
    return test::CaseName(info.param.text) + "_" + std::to_string(info.index); // "-1:30" and "+1:30" read alike
});

TEST(ParseTimes, EveryFormattedMinuteReadsBackAsItself)
{
    // Runs through all 1441 values from 00:00 to 24:00 inclusive. ASSERT stops at the first
    // mismatch instead of reporting hundreds of them.
    for (MinuteOfDay m = 0; m <= kEndOfDay; ++m) {
        const std::string text = FormatTimeOfDay(m);
        ASSERT_EQ(text.size(), 5u) << m;
        ASSERT_EQ(ParseTimeOfDay(text), m) << text;
    }
    EXPECT_EQ(FormatTimeOfDay(At(7, 5)), "07:05");
    EXPECT_EQ(FormatTimeOfDay(kEndOfDay), "24:00");
}

TEST_P(QuietSpans, TheStartIsQuietTheEndIsNot)
{
    const SpanCase c = GetParam();
    for (MinuteOfDay m : c.quiet)
        EXPECT_TRUE(InQuietHours(m, c.from, c.to)) << FormatTimeOfDay(m);
    // TheWholeDay's loud minutes are the four zeros, and 00:00 is quiet in that span, so they must
    // not be checked.
    if (c.from == 0 && c.to == kEndOfDay)
        return; // nothing is loud
    for (MinuteOfDay m : c.loud)
        EXPECT_FALSE(InQuietHours(m, c.from, c.to)) << FormatTimeOfDay(m);
}

TEST_P(QuietSpans, TheQuietMinutesAddUpToTheSpansLength)
{
    const SpanCase c = GetParam();
    int quiet = 0;
    // Counts over one day, minutes 0 to kEndOfDay - 1, so 24:00 itself is never asked.
    for (MinuteOfDay m = 0; m < kEndOfDay; ++m)
        quiet += InQuietHours(m, c.from, c.to);
    // For example, 22:00 to 07:00 gives (420 - 1320 + 1440) % 1440 = 540, nine hours. For 00:00 to
    // 24:00 the modulus gives 0, which is why the next line expects the full 1440 in that case.
    const int length = (c.to - c.from + kEndOfDay) % kEndOfDay;
    EXPECT_EQ(quiet, c.to - c.from == kEndOfDay ? kEndOfDay : length);
}

INSTANTIATE_TEST_SUITE_P(Spans, QuietSpans, testing::ValuesIn(kSpanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A span from a minute to itself is empty even at 24:00, rather than a whole day.
TEST(QuietHours, EqualStartAndEndIsNoQuietAtAll)
{
    for (MinuteOfDay at : {At(0, 0), At(7, 0), At(23, 59), kEndOfDay})
        for (MinuteOfDay m = 0; m < kEndOfDay; ++m)
            ASSERT_FALSE(InQuietHours(m, at, at)) << FormatTimeOfDay(at) << " " << FormatTimeOfDay(m);
}

TEST(QuietHours, FromTheSettings)
{
    struct Case {
        const char* from;
        const char* to;
        int dim;
        QuietHours expected;
    };
    const Case cases[] = {
        {"", "", 100, {0, 0, 100}},                          // the default: none
        {"22:00", "07:00", 40, {At(22, 0), At(7, 0), 40}},
        {" 7:30 ", "8:00", 55, {At(7, 30), At(8, 0), 55}},
        {"22:00", "", 40, {0, 0, 40}},                       // half a span is none
        {"", "07:00", 40, {0, 0, 40}},
        {"22:00", "soon", 40, {0, 0, 40}},
        {"22:00", "07:00", 0, {At(22, 0), At(7, 0), kQuietDimMin}},  // hand-edited brightness
        {"22:00", "07:00", -5, {At(22, 0), At(7, 0), kQuietDimMin}},
        {"22:00", "07:00", 250, {At(22, 0), At(7, 0), kQuietDimMax}},
    };
    // A fresh TShowSettings for each case, so no field from the case before carries over.
    for (const Case& c : cases) {
        TShowSettings s;
        s.QuietFrom = c.from;
        s.QuietTo = c.to;
        s.QuietDim = c.dim;
        const QuietHours quiet = QuietHoursOf(s);
        EXPECT_EQ(quiet, c.expected) << c.from << "-" << c.to << " " << c.dim;
    }
    // Contains follows the same half-open rule: 23:00 lies inside 22:00 to 07:00, while the end
    // minute 07:00 does not.
    TShowSettings night;
    night.QuietFrom = "22:00";
    night.QuietTo = "07:00";
    EXPECT_TRUE(QuietHoursOf(night).Contains(At(23, 0)));
    EXPECT_FALSE(QuietHoursOf(night).Contains(At(7, 0)));
}
