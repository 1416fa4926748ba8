/*
 * Computes balloon content geometry from measured text sizes. LayoutText stacks an optional icon
 * with the title beside it and the message below, inside 7-pixel margins, and widens the text
 * block when the bold title needs more room. LayoutSpeech is LayoutText with only a message.
 * LayoutTopics fills one page of topic buttons under a height limit taken from the screen.
 * PreviousPageStart walks backwards from a page and checks its answer with LayoutTopics.
 */
#include "character/BalloonLayout.h"

#include <algorithm>

namespace vm {

namespace {

constexpr int kMargin = 7;

BRect At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

// Room for topics below the panel's top: three fifths of the screen, less the
// close button, the divider and one more button for "See more...".
int TopicsLimit(const TopicsInput& in)
{
    // With a 768-pixel screen, a panel top of 100 and 20-pixel buttons: 768 * 3 / 5 = 460, and 460
    // - 100 - 20 - 28 - 20 = 292.
    return in.screenHeight * 3 / 5 - in.top - in.buttonHeight - 28 - in.buttonHeight;
}

} // namespace

TextLayout LayoutText(const TextLayoutInput& in, const MeasureText& measure)
{
    TextLayout out;
    // The message wraps at maxWidth less both margins, but never below minWidth; the default 175
    // gives 161.
    const int wrap = std::max(in.maxWidth - 2 * kMargin, in.minWidth);
    BSize message = in.message.empty() ? BSize{} : measure(in.message, wrap, false);
    // The block is never narrower than the wrap width, so even a short message gives a panel at
    // least 161 + 14 = 175 wide.
    int block = std::max(message.width, wrap);

    int iconShare = 0;
    int textTop = kMargin;
    const bool hasIcon = in.icon.width > 0 && in.icon.height > 0;
    if (hasIcon) {
        out.icon = At(kMargin, kMargin, in.icon.width, in.icon.height);
        iconShare = in.icon.width + kMargin;
        // The message starts below the icon: its height plus 17.
        textTop = in.icon.height + 17;
    }
    if (!in.title.empty()) {
        const BSize title = measure(in.title, block - iconShare, true);
        // When the bold title is wider than the room beside the icon, the message is rewrapped at
        // the widened width and the block grows to fit both.
        if (title.width > block - iconShare) {
            const int widened = iconShare + title.width;
            if (!in.message.empty())
                message = measure(in.message, widened, false);
            block = std::max({block, widened, message.width});
        }
        int titleTop = kMargin;
        // When the icon is at least as tall as the title, the title's bottom is aligned with the
        // icon's bottom.
        if (hasIcon && in.icon.height >= title.height)
            titleTop = kMargin + in.icon.height - title.height;
        out.title = At(iconShare + kMargin, titleTop, title.width, title.height);
        textTop = out.title.bottom + 14;
    }
    out.panelWidth = block + 2 * kMargin;
    if (!in.message.empty())
        out.message = At(kMargin, textTop, block, message.height);
    else
        out.message = At(kMargin, textTop, 0, 0);
    // nextY is taken from a zero-height message rectangle, so without a message it still reflects
    // textTop; the rectangle is cleared afterwards.
    out.nextY = out.message.bottom + kMargin;
    if (in.message.empty())
        out.message = {};
    return out;
}

BSize LayoutSpeech(const std::string& text, const MeasureText& measure)
{
    const TextLayout layout = LayoutText({.title = {}, .message = text, .icon = {}, .maxWidth = 175, .minWidth = 0},
                                         measure);
    return {layout.panelWidth, layout.nextY};
}

TopicsPage LayoutTopics(const TopicsInput& in)
{
    TopicsPage page;
    const int count = int(in.buttonHeights.size());
    const int limit = TopicsLimit(in);
    int y = 0;
    if (in.firstVisible > 0) {
        page.showPrevious = true;
        page.previousTop = 0;
        y += in.buttonHeight + kMargin;
    }
    for (int i = in.firstVisible; i < count; ++i) {
        const int height = in.buttonHeights[size_t(i)];
        // The first topic of a page is shown even if it is taller than the limit, so paging
        // forward always advances.
        if (y + height > limit && page.shownCount > 0)
            break;
        page.topicTops.push_back(y);
        y += height + kMargin;
        ++page.shownCount;
    }
    if (in.firstVisible + page.shownCount < count) {
        page.showMore = true;
        // Paging forward keeps "See more..." under the mouse.
        page.moreTop = std::max(y, in.previousPanelHeight - in.buttonHeight - kMargin);
        y = page.moreTop + in.buttonHeight + kMargin;
    }
    page.panelHeight = y;
    return page;
}

int PreviousPageStart(const TopicsInput& in)
{
    const int limit = TopicsLimit(in);
    int y = 0;
    int n = 0;
    for (int i = in.firstVisible - 1; i >= 0; --i) {
        const int height = in.buttonHeights[size_t(i)];
        if (y + height > limit && n > 0)
            break;
        y += height + kMargin;
        ++n;
    }
    int start = in.firstVisible - n;
    // Laid out forward from `start`, the page gains a "See previous..." button and may then fit
    // fewer than n topics; starting one later fixes that. Requiring n > 1 keeps at least one
    // topic.
    if (start > 0 && n > 1) {
        TopicsInput check = in;
        check.firstVisible = start;
        if (LayoutTopics(check).shownCount < n)
            ++start; // "See previous..." takes the room of one topic
    }
    return std::max(start, 0);
}

} // namespace vm
