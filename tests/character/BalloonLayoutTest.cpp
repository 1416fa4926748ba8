// The balloon's content layout: speech text wraps at 161 pixels inside a panel
// at least 175 wide; the hint dialog's topics page forward and back.
#include "character/BalloonLayout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace vm;

namespace {

// A fixed font: 6 pixels per character (7 in bold), lines 13 high, greedy word wrap.
BSize FixedMeasure(const std::string& text, int width, bool bold)
{
    // Greedy wrap in which a width of zero or less means no wrapping at all; for example "Hello"
    // measures 5 × 6 = 30 wide and one line, so 13 high.
    const int charWidth = bold ? 7 : 6;
    std::istringstream words(text);
    std::string word;
    int lines = 1, line = 0, widest = 0;
    while (words >> word) {
        const int w = int(word.size()) * charWidth;
        // The line's width if this word joins it, counting one space that is as wide as a
        // character; the first word on a line adds no space.
        const int with = line == 0 ? w : line + charWidth + w;
        // A word moves to a new line only when the current line already holds something, so a lone
        // word wider than `width` stays put and `widest` can exceed `width`.
        if (line > 0 && width > 0 && with > width) {
            ++lines;
            line = w;
        } else {
            line = with;
        }
        widest = std::max(widest, line);
    }
    // The height is 13 per line; the width is the widest line seen, not the wrap width.
    return {widest, lines * 13};
}

TEST(BalloonLayout, OneWordGivesTheMinimumSpeechWidth)
{
    // "Hello" measures 30 × 13, yet the width is raised to the 175 minimum, and the height is the
    // 13-pixel line plus 7 pixels of padding above and below.
    EXPECT_EQ(LayoutSpeech("Hello", FixedMeasure), (BSize{175, 7 + 13 + 7}));
}

TEST(BalloonLayout, LongSpeechWrapsAt161Pixels)
{
    const std::string text = "the frog sits on a lily pad and tells everyone about this photo of the lake at dawn";
    const TextLayout layout = LayoutText({.title = {}, .message = text, .icon = {}, .maxWidth = 175, .minWidth = 0},
                                         FixedMeasure);
    EXPECT_EQ(layout.panelWidth, 175);
    // The message starts at the 7-pixel padding and ends at 168 = 7 + 161, so the text was wrapped
    // at 161; its height is whatever the fixed font gives at that width.
    EXPECT_EQ(layout.message, (BRect{7, 7, 168, 7 + FixedMeasure(text, 161, false).height}));
    // More than three lines shows that wrapping really happened.
    EXPECT_GT(layout.message.Height(), 13 * 3);
    // The next free row lies 7 pixels below the message.
    EXPECT_EQ(layout.nextY, layout.message.bottom + 7);
}

TEST(BalloonLayout, AWordWiderThanTheWrapWidensTheBalloon)
{
    // A 240-pixel word cannot be wrapped, so the balloon grows to the word plus 7 pixels of
    // padding on each side: 254.
    const std::string word(40, 'x'); // 240 pixels
    EXPECT_EQ(LayoutSpeech(word, FixedMeasure).width, 240 + 14);
}

TEST(BalloonLayout, EmptyDialogIsAtMost14High)
{
    const TextLayout layout =
        LayoutText({.title = {}, .message = {}, .icon = {}, .maxWidth = 160, .minWidth = 58}, FixedMeasure);
    // With neither a title nor a message there is no text rectangle, and only padding is left.
    EXPECT_LE(layout.nextY, 14);
    EXPECT_EQ(layout.message, BRect{});
}

TEST(BalloonLayout, IconTitleAndMessage)
{
    const TextLayout layout =
        LayoutText({.title = "Tips", .message = "Click a topic", .icon = {32, 32}, .maxWidth = 160, .minWidth = 58},
                   FixedMeasure);
    // The icon sits at the padding origin and keeps its 32 × 32 size.
    EXPECT_EQ(layout.icon, (BRect{7, 7, 39, 39}));
    // Bottom-aligned with the icon, beside it.
    EXPECT_EQ(layout.title, (BRect{46, 7 + 32 - 13, 46 + 28, 39}));
    // The message starts 14 pixels below the icon's bottom.
    EXPECT_EQ(layout.message.top, 39 + 14);
    // Here the panel width equals maxWidth 160: 146 for the text block plus 7 on each side.
    EXPECT_EQ(layout.panelWidth, 146 + 14);
}

TEST(BalloonLayout, ATitleThatCannotWrapWidensTheTextBlock)
{
    const std::string title = "Supercalifragilisticexpialidocious"; // 34 characters, 238 bold
    const TextLayout layout =
        LayoutText({.title = title, .message = "Short", .icon = {}, .maxWidth = 160, .minWidth = 58}, FixedMeasure);
    // The title occupies one bold line: 7 + 238 = 245 wide and 7 + 13 = 20 high.
    EXPECT_EQ(layout.title, (BRect{7, 7, 245, 20}));
    EXPECT_EQ(layout.panelWidth, 238 + 14);
    // The message starts 14 below the title's bottom, at 34, and takes the width of the text block
    // the title widened.
    EXPECT_EQ(layout.message, (BRect{7, 34, 245, 47}));
}

TEST(BalloonLayout, ALongTitleWraps)
{
    const TextLayout layout = LayoutText(
        {.title = "A rather long title for a hint", .message = "Short", .icon = {}, .maxWidth = 160, .minWidth = 58},
        FixedMeasure);
    // At 7 pixels a character the 30-character title does not fit in one line of the text block,
    // so it takes two lines of 13 each.
    EXPECT_EQ(layout.panelWidth, 160);
    EXPECT_EQ(layout.title.Height(), 26);
}

// Builds `count` topics, each button 20 high, starting the page at `first`.
TopicsInput ManyTopics(int count, int first = 0)
{
    TopicsInput in;
    in.firstVisible = first;
    in.buttonHeights.assign(size_t(count), 20);
    in.buttonHeight = 20;
    in.top = 50;
    in.screenHeight = 600; // room: 360 - 50 - 20 - 28 - 20 = 242
    return in;
}

TEST(BalloonTopics, AFewTopicsShowWithoutPaging)
{
    const TopicsPage page = LayoutTopics(ManyTopics(3));
    EXPECT_FALSE(page.showPrevious);
    EXPECT_FALSE(page.showMore);
    EXPECT_EQ(page.shownCount, 3);
    // Topics are stacked 27 apart, which is the 20-pixel button plus a 7-pixel gap; three of them
    // give a panel of 3 × 27 = 81.
    EXPECT_EQ(page.topicTops, (std::vector<int>{0, 27, 54}));
    EXPECT_EQ(page.panelHeight, 81);
}

TEST(BalloonTopics, OneTopicShowsEvenWhenTooTall)
{
    TopicsInput in = ManyTopics(2);
    // The first button is far taller than the room, but a page always shows at least one topic,
    // and "See more..." then offers the rest.
    in.buttonHeights = {500, 20};
    const TopicsPage page = LayoutTopics(in);
    EXPECT_EQ(page.shownCount, 1);
    EXPECT_TRUE(page.showMore);
}

// One set of button heights, named for the test's output.
struct PagingCase {
    const char* name;
    std::vector<int> heights;
};

class Paging : public testing::TestWithParam<PagingCase> {};

// Forward to the end shows every topic once, in order; back again returns to
// the first page, where "See previous..." is hidden.
TEST_P(Paging, ForwardThenBackReturnsToTheFirstPage)
{
    // Paging starts on the first page, firstVisible 0.
    TopicsInput in = ManyTopics(int(GetParam().heights.size()));
    in.buttonHeights = GetParam().heights;
    const int count = int(in.buttonHeights.size());
    const TopicsPage first = LayoutTopics(in);
    EXPECT_TRUE(first.showMore);
    EXPECT_FALSE(first.showPrevious);

    // `next` is where the following page must begin; it checks that pages neither skip nor repeat
    // topics.
    int next = 0, pages = 0;
    TopicsPage page = first;
    while (true) {
        EXPECT_EQ(in.firstVisible, next) << "no topic skipped or repeated";
        EXPECT_EQ(page.showPrevious, in.firstVisible > 0);
        EXPECT_GE(page.shownCount, 1);
        next += page.shownCount;
        ++pages;
        if (!page.showMore)
            break;
        // Handing over the last panel height lets the next page keep "See more..." in the same
        // place.
        in.previousPanelHeight = page.panelHeight;
        in.firstVisible += page.shownCount;
        page = LayoutTopics(in);
        if (page.showMore) {
            EXPECT_GE(page.panelHeight, in.previousPanelHeight) << "\"See more...\" stays under the mouse";
        }
        // Each page shows at least one topic, so more than `count` pages would mean a loop that
        // never ends.
        ASSERT_LT(pages, count);
    }
    EXPECT_EQ(next, count);
    EXPECT_GT(pages, 1);

    // Going back starts with no remembered height.
    in.previousPanelHeight = 0;
    // Each step back must strictly lower firstVisible, and the guard stops a loop that never
    // reaches 0.
    for (int guard = 0; in.firstVisible > 0; ++guard) {
        const int start = PreviousPageStart(in);
        EXPECT_LT(start, in.firstVisible);
        in.firstVisible = start;
        ASSERT_LT(guard, count);
    }
    page = LayoutTopics(in);
    EXPECT_FALSE(page.showPrevious);
    // The first page reached by going back must match the page first shown going forward.
    EXPECT_EQ(page.shownCount, first.shownCount);
}

// The three cases are equal heights, a mixture of heights, and topics so tall that only a few fit
// on a page; each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(BalloonTopics, Paging,
                         testing::Values(PagingCase{"EqualHeights", std::vector<int>(30, 20)},
                                         PagingCase{"MixedHeights", {20, 33, 20, 46, 20, 20, 59, 20, 24, 20, 33,
                                                                     20, 20, 72, 20, 20, 20, 33, 20, 20}},
                                         PagingCase{"TallTopics", std::vector<int>(7, 150)}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
