#pragma once
// The balloon's content layout without widgets: LayoutText places icon,
// title and message in ClientPanel; LayoutTopics fills the hint dialog's
// topics panel one page at a time. Text is measured through a callback so
// the window can measure with its real fonts and tests with a fixed one.
#include "character/BalloonPlacement.h"

#include <functional>
#include <string>
#include <vector>

namespace vm {

struct BSize {
    int width = 0, height = 0;
    bool operator==(const BSize&) const = default;
};

// Size of `text` word-wrapped at `width` pixels (0: one line), in the
// balloon font or its bold form.
using MeasureText = std::function<BSize(const std::string& text, int width, bool bold)>;

struct TextLayoutInput {
    std::string title;
    std::string message;
    BSize icon; // 0 x 0: no icon
    int maxWidth = 175;
    int minWidth = 0;
};

struct TextLayout {
    BRect icon;     // empty when hidden
    BRect title;    // empty when there is no title
    BRect message;  // empty when there is no message
    int panelWidth = 0;
    int nextY = 0;  // the message's bottom + 7
};

TextLayout LayoutText(const TextLayoutInput& in, const MeasureText& measure);

// The speech balloon's layout: a spoken text wraps at 161 pixels and the
// panel is at least 175 wide. Returns the ClientPanel size.
BSize LayoutSpeech(const std::string& text, const MeasureText& measure);

// One page of the hint dialog's topics.
struct TopicsInput {
    int firstVisible = 0;         // index of the first topic on the page
    std::vector<int> buttonHeights; // per topic (a heading is 20 % taller)
    int buttonHeight = 20;        // the paging buttons
    int top = 0;                  // y of the topics panel in ClientPanel
    int screenHeight = 0;
    int previousPanelHeight = 0;  // keeps "See more..." in place when paging forward
};

struct TopicsPage {
    bool showPrevious = false;  // "See previous..." first
    int shownCount = 0;         // topics from firstVisible
    bool showMore = false;      // "See more..." last
    std::vector<int> topicTops; // y of each shown topic inside the panel
    int previousTop = 0;
    int moreTop = 0;
    int panelHeight = 0;
};

TopicsPage LayoutTopics(const TopicsInput& in);

// The first visible topic after "See previous..." from a page starting at
// `firstVisible`: as many preceding topics as fit above (at least one, one
// fewer when "See previous..." would no longer fit).
int PreviousPageStart(const TopicsInput& in);

} // namespace vm
