// The balloon opens on the side of the character that has room, stays inside
// the work area, and its tail points into the character.
#include "character/BalloonPlacement.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace vm;

namespace {

// The screen also serves as the default work area.
constexpr BRect kScreen{0, 0, 1600, 1000};

// Builds an input around `anchor` with a default 175 × 40 panel.
PlacementInput Input(BRect anchor, BRect work = kScreen, int panelW = 175, int panelH = 40)
{
    PlacementInput in;
    in.anchor = anchor;
    in.workArea = work;
    in.screen = kScreen;
    in.panelWidth = panelW;
    in.panelHeight = panelH;
    return in;
}

// One expected outcome: the chosen position number, the window rectangle, and the tail in window
// coordinates, or no tail.
struct PlaceCase {
    const char* name;
    PlacementInput in;
    int position;
    BRect window;
    std::optional<TailTriangle> tail;
};

// Returns a copy with right-to-left placement turned on.
PlacementInput Rtl(PlacementInput in)
{
    in.rightToLeft = true;
    return in;
}
// Returns a copy with the tips style turned on.
PlacementInput Tips(PlacementInput in)
{
    in.tips = true;
    return in;
}
PlacementInput NoAnchor()
{
    // `Input` needs some rectangle; clearing the optional afterwards leaves the balloon with
    // nothing to point at.
    PlacementInput in = Input({});
    in.anchor.reset();
    return in;
}

// Panel 175 x 40: body 182 x 47, tail 17.
const PlaceCase kPlaceCases[] = {
    {"AboveLeftInTheMiddle", Input({500, 300, 628, 428}), 1, {500, 241, 682, 305},
     TailTriangle{{{85, 46}, {95, 46}, {85, 63}}}},
    {"AboveRightNearTheRightEdge", Input({1450, 300, 1578, 428}), 2, {1396, 241, 1578, 305},
     TailTriangle{{{86, 46}, {96, 46}, {96, 63}}}},
    {"RightTopNearTheTopEdge", Input({500, 10, 628, 138}), 3, {623, 10, 822, 57},
     TailTriangle{{{17, 25}, {17, 35}, {0, 25}}}},
    {"RightBottomWhenTheCharacterIsCutByTheTop", Input({40, -50, 100, 30}), 4, {95, 1, 294, 48},
     TailTriangle{{{17, 17}, {17, 27}, {0, 17}}}},
    {"BelowRightInANarrowCornerTopRight", Input({150, 10, 290, 138}, {0, 0, 300, 1000}), 5, {108, 133, 290, 197},
     TailTriangle{{{78, 17}, {88, 17}, {88, 0}}}},
    {"BelowLeftInANarrowCornerTopLeft", Input({50, 10, 250, 138}, {0, 0, 300, 1000}), 6, {50, 133, 232, 197},
     TailTriangle{{{136, 17}, {146, 17}, {136, 0}}}},
    {"LeftBottomAtTheTopRightCorner", Input({1500, -50, 1560, 30}), 7, {1306, 1, 1505, 48},
     TailTriangle{{{181, 17}, {181, 27}, {198, 17}}}},
    {"LeftTopNearTheTopRightCorner", Input({1450, 10, 1578, 138}), 8, {1256, 10, 1455, 57},
     TailTriangle{{{181, 25}, {181, 35}, {198, 25}}}},
    {"NoRoomAboveOrBelowGoesBeside", Input({500, 20, 628, 980}), 3, {623, 20, 822, 67},
     TailTriangle{{{17, 25}, {17, 35}, {0, 25}}}},
    {"RightToLeftAlignsRightEdges", Rtl(Input({500, 300, 628, 428})), 2, {446, 241, 628, 305},
     TailTriangle{{{86, 46}, {96, 46}, {96, 63}}}},
    {"RightToLeftPrefersTheLeftSide", Rtl(Input({500, 10, 628, 138})), 8, {306, 10, 505, 57},
     TailTriangle{{{181, 25}, {181, 35}, {198, 25}}}},
    {"RightToLeftFallsBackToTheRightSide", Rtl(Input({20, 10, 148, 138})), 3, {143, 10, 342, 57},
     TailTriangle{{{17, 25}, {17, 35}, {0, 25}}}},
    {"TipsPreferTheSide", Tips(Input({500, 300, 628, 428})), 3, {623, 300, 822, 347},
     TailTriangle{{{17, 25}, {17, 35}, {0, 25}}}},
    {"NoAnchorIsCentredWithoutTail", NoAnchor(), 0, {709, 476, 891, 523}, std::nullopt},
};

class Place : public testing::TestWithParam<PlaceCase> {};

TEST_P(Place, PositionWindowAndTail)
{
    const PlaceCase& c = GetParam();
    const Placement p = PlaceBalloon(c.in);
    EXPECT_EQ(p.position, c.position);
    EXPECT_EQ(p.window, c.window) << p.window.left << "," << p.window.top << "," << p.window.right << ","
                                  << p.window.bottom;
    // The two tails must agree on presence before their points can be compared.
    ASSERT_EQ(p.tail.has_value(), c.tail.has_value());
    // The loop does not run when no tail is expected; it compares the three points one by one so
    // that a failure names the point that differs.
    for (int k = 0; c.tail && k < 3; ++k)
        EXPECT_EQ((*p.tail)[size_t(k)], (*c.tail)[size_t(k)])
            << "point " << k << ": " << (*p.tail)[size_t(k)].x << "," << (*p.tail)[size_t(k)].y;
}

INSTANTIATE_TEST_SUITE_P(Balloon, Place, testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BalloonPlacement, BodyOffsetFollowsTheTailSide)
{
    // Only positions 3 and 4 (the tail on the left) push the body right by the 17-pixel tail, and
    // only 5 and 6 (the tail on top) push it down; every other position, 0 included, has no
    // offset.
    for (int position = 0; position <= 8; ++position) {
        const BPoint offset = BodyOffset(position, kTailLength);
        EXPECT_EQ(offset.x, position == 3 || position == 4 ? 17 : 0) << position;
        EXPECT_EQ(offset.y, position == 5 || position == 6 ? 17 : 0) << position;
    }
}

TEST(BalloonPlacement, ThoughtHasALongerTailAndNoTriangle)
{
    PlacementInput in = Input({500, 300, 628, 428});
    in.thought = true;
    const Placement p = PlaceBalloon(in);
    EXPECT_EQ(p.position, 1);
    // A thought balloon is the 47-pixel body plus a 60-pixel tail, against 17 for speech, and
    // draws no triangle.
    EXPECT_EQ(p.window.Height(), 47 + 60);
    EXPECT_FALSE(p.tail);
}

// Over many anchors and panel sizes (fixed seed): the window stays inside the
// work area, and when it was not pushed back from an edge the tail's tip lies
// inside the anchor and on the window's side that faces it.
TEST(BalloonPlacement, TailTipPointsIntoTheAnchorEverywhere)
{
    // The fixed seed makes all 20000 cases the same on every run.
    std::mt19937 random(1970);
    // The tally is indexed by position 0–8, and only 1–8 are checked at the end.
    int seen[9] = {};
    for (int i = 0; i < 20000; ++i) {
        // Narrow work areas leave no room beside; some characters stand partly above the top.
        const BRect work{0, 0, 300 + int(random() % 1300), 1000};
        const int w = 60 + int(random() % 200), h = 60 + int(random() % 200);
        // `x` keeps the anchor horizontally inside the work area, while `y` starts as high as
        // −h/2, so up to half the character can stand above the top.
        const int x = int(random() % (work.right - w)), y = int(random() % (1000 - h / 2)) - h / 2;
        // Panels range from 175 to 374 wide and from 20 to 219 high.
        PlacementInput in = Input({x, y, x + w, y + h}, work, 175 + int(random() % 200), 20 + int(random() % 200));
        in.rightToLeft = random() % 2;
        const Placement p = PlaceBalloon(in);
        // A balloon with an anchor never takes position 0, which only the case without an anchor
        // gets.
        ASSERT_GE(p.position, 1);
        ++seen[p.position];
        // The left and right edges are checked only when the window fits with at least a pixel to
        // spare on each side.
        if (p.window.Width() + 2 <= work.Width()) {
            EXPECT_GT(p.window.left, 0);
            EXPECT_LT(p.window.right, work.right);
        }
        EXPECT_GT(p.window.top, 0);
        EXPECT_LT(p.window.bottom, 1000);
        ASSERT_TRUE(p.tail);
        // Point 2 of the triangle is the tip; adding the window origin turns it into screen
        // coordinates.
        const BPoint tip{p.window.left + (*p.tail)[2].x, p.window.top + (*p.tail)[2].y};
        const BRect& a = *in.anchor;
        const bool vertical = p.position == 1 || p.position == 2 || p.position == 5 || p.position == 6;
        // Where the window would sit if it was not pushed: 1 and 6 share the anchor's left edge, 2
        // and 5 its right edge, 3 and 4 overlap the anchor's right edge by 5, and 7 and 8 overlap
        // its left edge by 5.
        const int expectedLeft = [&] {
            switch (p.position) {
            case 1: case 6: return a.left;
            case 2: case 5: return a.right - p.window.Width();
            case 3: case 4: return a.right - 5;
            default: return a.left - p.window.Width() + 5;
            }
        }();
        // Above (1, 2), the window overlaps the anchor's top by 5; below (5, 6), it starts 5 above
        // the bottom; 3 and 8 share the anchor's top and 4 and 7 its bottom.
        const int expectedTop = [&] {
            switch (p.position) {
            case 1: case 2: return a.top - p.window.Height() + 5;
            case 5: case 6: return a.bottom - 5;
            case 3: case 8: return a.top;
            default: return a.bottom - p.window.Height();
            }
        }();
        if (p.window.left != expectedLeft || p.window.top != expectedTop)
            continue; // pushed back inside the work area
        if (a.top < 0)
            continue; // the tail base shrinks by the part above the screen
        if (vertical) {
            EXPECT_GE(tip.x, a.left) << i;
            EXPECT_LT(tip.x, a.right) << i;
            // For example, in the first table case the tip is at 241 + 63 = 304, which is 4 below
            // the anchor's top of 300.
            EXPECT_EQ(tip.y, p.position <= 2 ? a.top + 4 : a.bottom - 5) << i;
        } else {
            EXPECT_GE(tip.y, a.top) << i;
            EXPECT_LT(tip.y, a.bottom) << i;
            // In the first table case for position 3, the tip x is 623 + 0 = 623 = 628 − 5; for
            // position 8 it is 1256 + 198 = 1454 = 1450 + 4.
            EXPECT_EQ(tip.x, p.position <= 4 ? a.right - 5 : a.left + 4) << i;
        }
    }
    // Every position from 1 to 8 must come up somewhere in the random cases, so none of them goes
    // untested.
    for (int position = 1; position <= 8; ++position)
        EXPECT_GT(seen[position], 0) << "position " << position << " never chosen";
}

} // namespace
