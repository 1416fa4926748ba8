// The caption template menus: samples of the nine date forms, the token of a
// chosen item, and the shared insertion point with line breaks counting two.
#include "dialog/TokenMenu.h"

#include <gtest/gtest.h>

using namespace vm;

// The samples come from the fixed EXIF sample date with English format settings. The caption is
// the sample, five spaces, then its bracketed key.
TEST(TokenMenu, TheNineDateFormsAreSampledOnTheEighteenthOfJuly2004)
{
    const std::vector<DateSample> samples = DateSamples(ExifSampleDate(), EnglishFormatSettings());
    ASSERT_EQ(samples.size(), 9u);
    EXPECT_EQ(samples[1].key, "[dddd]");
    EXPECT_EQ(samples[1].sample, "Sunday");
    EXPECT_EQ(samples[4].key, "[tt]");
    EXPECT_EQ(samples[6].sample, "6am"); // in the case written
    EXPECT_EQ(samples[7].sample, "04/07/18");
    EXPECT_EQ(samples[8].sample, "07.18");
    EXPECT_EQ(DateItemCaption(samples[1]), "Sunday     [dddd]");
}

// The token runs from the first '%' to the next one inclusive. For a date item, the bracketed key
// from the end of the chosen date caption is appended.
TEST(TokenMenu, AnItemGivesTheNameBetweenItsPercentSigns)
{
    EXPECT_EQ(TokenOfItem("Camera maker  %Make%"), "%Make%");
    EXPECT_EQ(TokenOfDateItem("Taken  %DateTimeOriginal%", "Sunday     [dddd]"), "%DateTimeOriginal%[dddd]");
    EXPECT_EQ(TokenOfDateItem("Now %NowDateTime%", "06:15     [hh:nn]"), "%NowDateTime%[hh:nn]");
}

// point counts characters with each line break counted as two, and -1 means append.
struct InsertCase {
    const char* name;
    std::u16string text;
    int point;
    std::u16string result;
};

class TokenInsert : public testing::TestWithParam<InsertCase> {};

// Tracing "ab\ncd": a and b count 2 and the break counts 2, so point 4 lands before "cd" and point
// 5 after "c". Point 40 is past the counted length of 6, so the token is appended. Each wide
// character counts as one.
const InsertCase kInsertCases[] = {
    {"NoPointAppends", u"ab\ncd", -1, u"ab\ncd%T%"},
    {"AtTheStart", u"ab\ncd", 0, u"%T%ab\ncd"},
    {"LineBreakCountsTwo", u"ab\ncd", 4, u"ab\n%T%cd"},
    {"InsideTheLine", u"ab\ncd", 5, u"ab\nc%T%d"},
    {"PastTheEndAppends", u"ab", 40, u"ab%T%"},
    {"WideCharactersCountOne", u"日本\n語", 4, u"日本\n%T%語"},
};

TEST_P(TokenInsert, GoesAfterTheCountedCharacters)
{
    EXPECT_EQ(InsertToken(GetParam().text, GetParam().point, u"%T%"), GetParam().result);
}

// The empty prefix and the name field give test names such as "LineBreakCountsTwo".
INSTANTIATE_TEST_SUITE_P(, TokenInsert, testing::ValuesIn(kInsertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first four characters of "ab\ncd" include one break, which counts twice, giving 5.
// MemoPositionOf maps 5 back to 4.
TEST(TokenMenu, ACursorPositionCountsLineBreaksTwice)
{
    EXPECT_EQ(CrLfCountOf(u"ab\ncd", 4), 5);
    EXPECT_EQ(MemoPositionOf(u"ab\ncd", CrLfCountOf(u"ab\ncd", 4)), 4);
}
