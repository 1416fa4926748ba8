/*
 * Checks the tour and its helper functions through their results alone. The tour is a step
 * machine: each Handle call takes one TourEvent and returns either nothing or a step carrying a
 * number, a text key, a bar anchor and a flag for the hint dialog, while Running tells whether
 * more steps can follow. Started begins or restarts the walk, and Stop or the fifth step ends it.
 * BarUnder and DefaultAssistantPlace are plain geometry. ReactToHint turns the switches in a
 * HintState plus a hint text into a HintAction that says whether to close the balloon, walk to a
 * point or speak.
 */
#include "dialog/GuideTour.h"

#include <gtest/gtest.h>
#include <vector>

using namespace vm;

namespace {

TEST(GuideTour, WalksTheFiveStepsInOrderAndEndsWithTheHintDialog)
{
    GuideTour tour;
    // Each event is paired with the number of the step it should bring, and anchors lists the
    // expected bar anchor for those steps in the same order.
    const std::vector<std::pair<TourEvent, int>> walk{
        {TourEvent::Started, 1},        {TourEvent::PhotoPageShown, 2}, {TourEvent::FolderAdded, 3},
        {TourEvent::MusicPageShown, 4}, {TourEvent::MusicAdded, 5},
    };
    const std::vector<BarAnchor> anchors{BarAnchor::PhotoTab, BarAnchor::AddFolderButton, BarAnchor::MusicTab,
                                         BarAnchor::AddMusicButton, BarAnchor::OkButton};
    for (size_t i = 0; i < walk.size(); ++i) {
        const auto step = tour.Handle(walk[i].first);
        ASSERT_TRUE(step) << "step " << walk[i].second;
        EXPECT_EQ(step->number, walk[i].second);
        // The text key is "strStep" followed by the number, for example "strStep3".
        EXPECT_EQ(step->textKey, "strStep" + std::to_string(walk[i].second));
        EXPECT_EQ(step->anchor, anchors[i]);
        // Only step 5 uses the hint dialog, and after it Running is false.
        EXPECT_EQ(step->asHintDialog, walk[i].second == 5);
        EXPECT_EQ(tour.Running(), walk[i].second < 5);
    }
}

TEST(GuideTour, NothingFollowsWhileNotRunningAndStartBeginsAgain)
{
    GuideTour tour;
    // Before Started, every other event gives no step.
    for (TourEvent e : {TourEvent::PhotoPageShown, TourEvent::FolderAdded, TourEvent::MusicPageShown, TourEvent::MusicAdded})
        EXPECT_FALSE(tour.Handle(e));
    tour.Handle(TourEvent::Started);
    tour.Handle(TourEvent::MusicAdded); // the last step ends it, from anywhere
    EXPECT_FALSE(tour.Running());
    EXPECT_FALSE(tour.Handle(TourEvent::FolderAdded));
    // Started begins again at step 1 even after the tour has ended.
    EXPECT_EQ(tour.Handle(TourEvent::Started)->number, 1);
    tour.Stop();
    EXPECT_FALSE(tour.Handle(TourEvent::PhotoPageShown));
}

TEST(GuideTour, TheBarLiesOnTheControlsLowerEdgeAsWideAsTheControl)
{
    // The bar takes the control's left, right and bottom edges and is 2 high: a control from 19 to
    // 40 gives a bar from 40 to 42. A control of zero size at negative x keeps that x.
    EXPECT_EQ(BarUnder({10, 19, 77, 40}), (Rect{10, 40, 77, 42}));
    EXPECT_EQ(BarUnder({-5, 0, 0, 0}), (Rect{-5, 0, 0, 2}));
}

TEST(GuideTour, TheFrogFirstStandsBesideTheDialogsTop)
{
    EXPECT_EQ(DefaultAssistantPlace(200, 300, 120), (Point{230, 215}));
}

// name becomes the test's name suffix. close, walks and speaks are the expected parts of the
// action.
struct HintCase {
    const char* name;
    HintState state;
    std::string hint;
    bool close;
    bool walks;
    bool speaks;
};

class HintReaction : public testing::TestWithParam<HintCase> {};

TEST_P(HintReaction, FollowsTheSwitches)
{
    const HintCase& c = GetParam();
    const HintAction a = ReactToHint(c.state, c.hint);
    EXPECT_EQ(a.closeBalloon, c.close);
    EXPECT_EQ(a.walkTo.has_value(), c.walks);
    EXPECT_EQ(a.speak, c.speaks);
    if (a.walkTo)
        EXPECT_EQ(*a.walkTo, (Point{c.state.mouseX - 100, c.state.mouseY - 90}));
    if (a.speak)
        EXPECT_EQ(a.text, c.hint + "\r\n");
}

// Builds the switches in the order dialog open, visible, tour, move, prompt, with the mouse always
// at 400, 300.
HintState State(bool dialogOpen, bool visible, bool tour, bool move, bool prompt)
{
    return {dialogOpen, visible, tour, move, prompt, 400, 300};
}

// An empty hint closes the balloon only when nothing silences the assistant. During the tour, even
// an empty hint does nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintReaction,
    testing::Values(HintCase{"PromptOnlySpeaks", State(false, true, false, false, true), "Add a folder", false, false, true},
                    HintCase{"MoveAndPromptWalkAndSpeak", State(false, true, false, true, true), "Add", false, true, true},
                    HintCase{"MoveOnlyWalks", State(false, true, false, true, false), "Add", false, true, false},
                    HintCase{"NoHintClosesTheBalloon", State(false, true, false, true, true), "", true, false, false},
                    HintCase{"SilentWhileTheHintDialogIsOpen", State(true, true, false, true, true), "Add", false, false, false},
                    HintCase{"SilentWhileHidden", State(false, false, false, true, true), "Add", false, false, false},
                    HintCase{"SilentDuringTheTour", State(false, true, true, true, true), "", false, false, false}),
    [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

} // namespace
