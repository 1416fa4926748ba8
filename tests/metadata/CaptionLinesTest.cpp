/*
 * Tests IsBlankOrPunctuation, which decides whether a caption line holds only whitespace and
 * punctuation, ASCII or multi-byte UTF-8. It also tests CaptionLines, which remembers where a
 * template's "\r\n" lines start while spans of it are replaced, and can rebuild the text without
 * chosen lines.
 */
#include "metadata/CaptionLines.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vm;

namespace {

struct BlankCase {
    const char* what;
    const char* line;
    bool blank;
};

class CaptionLineIsBlank : public testing::TestWithParam<BlankCase> {};

} // namespace

TEST_P(CaptionLineIsBlank, OnlyWhenNothingButBlanksAndPunctuation)
{
    EXPECT_EQ(IsBlankOrPunctuation(GetParam().line), GetParam().blank);
}

// Blanks include tabs and line breaks. A letter, digit, ideograph or accented letter makes a line
// content, and so does a cut UTF-8 sequence.
INSTANTIATE_TEST_SUITE_P(Cases, CaptionLineIsBlank, testing::Values(
    BlankCase{"empty", "", true},
    BlankCase{"spaces_tabs_break", " \t \r\n", true},
    BlankCase{"ascii_punctuation", " (, ) - : . [] %\r\n", true},
    BlankCase{"letter", " ( a )", false},
    BlankCase{"digit", "-0-", false},
    BlankCase{"full_width_brackets_comma_stop", "\xEF\xBC\x88\xEF\xBC\x89\xEF\xBC\x8C\xE3\x80\x82", true},
    BlankCase{"ideographic_space_and_ellipsis", "\xE3\x80\x80\xE2\x80\xA6", true},
    BlankCase{"guillemets_and_nbsp", "\xC2\xAB\xC2\xA0\xC2\xBB", true},
    BlankCase{"cjk_ideograph", "\xEF\xBC\x88\xE6\x97\xA5\xEF\xBC\x89", false},
    BlankCase{"accented_letter", "\xC3\xA9", false},
    BlankCase{"broken_utf8_is_content", "(\xE3\x80)", false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CaptionLines, FollowTheTemplatesLinesThroughReplacements)
{
    CaptionLines lines("%A%\r\nx %B%\r\nend");
    ASSERT_EQ(lines.LineCount(), 3u);
    // Replace takes a byte offset and a length. The break inside the new value does not start a
    // line, so Line(0) holds both "one" and "two".
    lines.Replace(0, 3, "one\r\ntwo"); // a value with a break of its own
    lines.Replace(lines.Text().find("%B%"), 3, "");
    EXPECT_EQ(lines.Text(), "one\r\ntwo\r\nx \r\nend");
    EXPECT_EQ(lines.Line(0), "one\r\ntwo\r\n");
    EXPECT_EQ(lines.Line(1), "x \r\n");
    EXPECT_EQ(lines.Line(2), "end");
}

TEST(CaptionLines, ABreakInsideAReplacedSpanJoinsTheLines)
{
    CaptionLines lines("a[x\r\ny]b\r\nc");
    lines.Replace(1, 6, "-");
    EXPECT_EQ(lines.Text(), "a-b\r\nc");
    EXPECT_EQ(lines.Line(0), "a-");
    EXPECT_EQ(lines.Line(1), "b\r\n");
    EXPECT_EQ(lines.Line(2), "c");
}

TEST(CaptionLines, WithoutDropsLinesAndTheBreakBeforeALastOne)
{
    const CaptionLines lines("a\r\nb\r\nc");
    auto dropping = [&](std::initializer_list<size_t> which) {
        // The predicate gets each line's index and text and returns true to drop that line.
        return lines.Without([&](size_t i, std::string_view) { return std::find(which.begin(), which.end(), i) != which.end(); });
    };
    EXPECT_EQ(dropping({}), "a\r\nb\r\nc");
    EXPECT_EQ(dropping({0}), "b\r\nc");
    EXPECT_EQ(dropping({1}), "a\r\nc");
    // Dropping the last line also drops the break that ended the line before it, so no trailing
    // "\r\n" is left.
    EXPECT_EQ(dropping({2}), "a\r\nb");
    EXPECT_EQ(dropping({1, 2}), "a");
    EXPECT_EQ(dropping({0, 1, 2}), "");
    const CaptionLines closed("a\r\nb\r\n"); // the empty line after the last break is a line too
    EXPECT_EQ(closed.Without([](size_t i, std::string_view) { return i == 1; }), "a\r\n");
}
