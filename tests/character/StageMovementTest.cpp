// Stepping the stage toward a target and placing it on the show's screen.
#include "character/StageMovement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vm {

// gtest prints failing Points with this instead of as raw bytes.
void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

TEST(StageMoveStep, TheLongerAxisTakesTheStepAndTheShorterItsShare)
{
    // 8 x 30 / 100 = 2 pixels down for every 8 to the right.
    const auto r = StageMoveStep({0, 0}, {100, 30}, 8, 8);
    EXPECT_EQ(r.position, (Point{8, 2}));
    EXPECT_TRUE(r.more);
}

TEST(StageMoveStep, AShareOfZeroBecomesOnePixel)
{
    const auto r = StageMoveStep({0, 0}, {100, 5}, 8, 8); // 8 x 5 / 100 = 0
    EXPECT_EQ(r.position, (Point{8, 1}));
}

TEST(StageMoveStep, NeverPassesTheTargetAndSaysWhenItArrived)
{
    // Stepping 8 from 95 would reach 103, so the position stops at 100 and more turns false.
    const auto r = StageMoveStep({95, 10}, {100, 10}, 8, 8);
    EXPECT_EQ(r.position, (Point{100, 10}));
    EXPECT_FALSE(r.more);
}

TEST(StageMoveStep, AnAbortedMovementLandsOnTheTarget)
{
    // The final true aborts the movement, and the stage goes straight to the target however far
    // away it is.
    const auto r = StageMoveStep({0, 0}, {300, 200}, 8, 8, true);
    EXPECT_EQ(r.position, (Point{300, 200}));
    EXPECT_FALSE(r.more);
}

struct PathCase {
    const char* name;
    Point from;
    Point to;
    int step;
    size_t steps;
};

class StageMovePathTest : public testing::TestWithParam<PathCase> {};

TEST_P(StageMovePathTest, WalksAStraightLineEndingExactlyOnTheTarget)
{
    const PathCase& c = GetParam();
    // The path holds one point per step. Its length is the longer distance divided by step,
    // rounded up: 100 / 8 = 12.5 gives 13, and 1000 / 255 gives 4.
    const auto path = StageMovePath(c.from, c.to, c.step);
    ASSERT_EQ(path.size(), c.steps);
    // Equal start and target give an empty path, so there is no last point to check.
    if (path.empty())
        return;
    EXPECT_EQ(path.back(), c.to);
    Point at = c.from;
    for (const Point& p : path) {
        // Each step goes toward the target and is at most `step` on either axis.
        EXPECT_LE(std::abs(p.x - at.x), c.step);
        EXPECT_LE(std::abs(p.y - at.y), c.step);
        EXPECT_LE(std::abs(c.to.x - p.x), std::abs(c.to.x - at.x));
        EXPECT_LE(std::abs(c.to.y - p.y), std::abs(c.to.y - at.y));
        at = p;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StageMovePathTest,
                         testing::Values(PathCase{"nowhere", {40, 40}, {40, 40}, 8, 0},
                                         PathCase{"right_and_a_little_down", {0, 0}, {100, 30}, 8, 13},
                                         PathCase{"straight_up", {10, 500}, {10, 0}, 8, 63},
                                         PathCase{"up_left_diagonal", {300, 300}, {0, 0}, 8, 38},
                                         PathCase{"one_pixel", {0, 0}, {1, 0}, 8, 1},
                                         PathCase{"one_pixel_steps", {0, 0}, {-5, 3}, 1, 5},
                                         PathCase{"big_steps", {0, 0}, {1000, 1}, 255, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    Point stored;
    Extent screen;
    Point expected;
};

class PlaceStageTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceStageTest, KeepsTheFrogOnTheScreen)
{
    const PlaceCase& c = GetParam();
    // The last argument is the 128 by 128 stage. A stored point is pulled back so the stage stays
    // on the screen: 1900 on a 1920-wide screen becomes 1920 - 128 = 1792. Negative coordinates,
    // and a stage larger than the screen, give 0.
    EXPECT_EQ(PlaceStage(c.stored, c.screen, {128, 128}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceStageTest,
    testing::Values(PlaceCase{"default_on_1024", {500, 300}, {1024, 768}, {878, 587}},
                    PlaceCase{"default_on_800", {500, 300}, {800, 600}, {616, 387}},
                    PlaceCase{"default_on_1920", {500, 300}, {1920, 1080}, {500, 300}},
                    PlaceCase{"other_point_kept", {878, 587}, {1920, 1080}, {878, 587}},
                    PlaceCase{"beyond_right_and_bottom", {1900, 1070}, {1920, 1080}, {1792, 952}},
                    PlaceCase{"left_of_and_above_the_screen", {-40, -7}, {1024, 768}, {0, 0}},
                    PlaceCase{"stage_larger_than_screen", {50, 50}, {100, 100}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
