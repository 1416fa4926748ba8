/*
 * Checks that OrientAndFit, which turns and stretches in one pass, matches a reference that first
 * builds the upright picture with StoredPointOf and then samples it with NearestSource. The
 * reference and the folded path share FittedSize and NearestSource, so only the folding of the
 * turn is under test. Parameters cover all eight orientations and five sizes. Further tests check
 * which stored rows the fit wants and how HEIF turns and mirrors map to orientations.
 */
#include "photos/OrientedFit.h"

#include <gtest/gtest.h>

using namespace vm;

namespace {

// A picture whose every pixel names its own place: x in the high half, y in the low.
Bitmap Numbered(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.Set(x, y, Pixel(x << 12 | y));
    return b;
}

// The reference: turn the whole picture upright first, then stretch it.
Bitmap TurnThenFit(const Bitmap& stored, Orientation o, PictureSize screen)
{
    const PictureSize size{stored.Width(), stored.Height()};
    const PictureSize upright = UprightSize(size, o);
    Bitmap turned(upright.width, upright.height);
    for (int y = 0; y < upright.height; ++y)
        for (int x = 0; x < upright.width; ++x) {
            // Maps each upright position back to the stored pixel it shows.
            const StoredPoint p = StoredPointOf(x, y, size, o);
            turned.Set(x, y, stored.At(p.x, p.y));
        }
    const PictureSize fitted = FittedSize(upright, screen);
    Bitmap out(fitted.width, fitted.height);
    for (int y = 0; y < fitted.height; ++y)
        for (int x = 0; x < fitted.width; ++x)
            out.Set(x, y, turned.At(NearestSource(x, fitted.width, upright.width), NearestSource(y, fitted.height, upright.height)));
    return out;
}

struct FitCase {
    int width, height;
    PictureSize screen;
};

class OrientedFitCases : public testing::TestWithParam<std::tuple<Orientation, FitCase>> {};

} // namespace

// Folding the turn into the fit gives exactly what turning first and fitting after gives.
TEST_P(OrientedFitCases, EqualsTurningFirst)
{
    const auto [o, c] = GetParam();
    const Bitmap stored = Numbered(c.width, c.height);
    // The comparison is exact, so even one misplaced pixel fails.
    EXPECT_EQ(OrientAndFit(stored, o, c.screen), TurnThenFit(stored, o, c.screen));
}

// Range(1, 9) yields orientations 1 to 8; with five sizes this gives 40 cases.
INSTANTIATE_TEST_SUITE_P(OrientedFit, OrientedFitCases,
                         testing::Combine(testing::Range(1, 9),
                                          testing::Values(FitCase{7, 5, {100, 100}}, FitCase{30, 11, {9, 9}},
                                                          FitCase{11, 30, {20, 4}}, FitCase{1, 1, {1, 1}},
                                                          FitCase{64, 48, {1, 64}})),
                         [](const auto& info) {
                             // The name strings together orientation, size and screen so that each
                             // case gets its own test name.
                             const FitCase& c = std::get<1>(info.param);
                             return "orientation" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::to_string(c.width) + "x" + std::to_string(c.height) + "_on_" +
                                    std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
                         });

TEST(OrientedFit, RowsNotSampledAreNotWanted)
{
    // 100x100 on 10x10 fits to 10x10, so each output row samples a different stored row and
    // exactly 10 of the 100 are wanted.
    OrientedFit fit({100, 100}, 1, {10, 10});
    int wanted = 0;
    for (int y = 0; y < 100; ++y)
        wanted += fit.Wants(y);
    EXPECT_EQ(wanted, 10);
}

TEST(Orientation, HeifTurnsAndMirrorsNameTheEightOrientations)
{
    // Anticlockwise quarter turns, then the mirror (0 none, 1 left-right, 2 top-bottom).
    EXPECT_EQ(OrientationFromTurnsAndMirror(0, 0), 1);
    EXPECT_EQ(OrientationFromTurnsAndMirror(0, 1), 2);
    EXPECT_EQ(OrientationFromTurnsAndMirror(2, 0), 3);
    EXPECT_EQ(OrientationFromTurnsAndMirror(0, 2), 4);
    // One anticlockwise quarter turn followed by a top-bottom mirror is orientation 5.
    EXPECT_EQ(OrientationFromTurnsAndMirror(1, 2), 5);
    EXPECT_EQ(OrientationFromTurnsAndMirror(3, 0), 6);
    EXPECT_EQ(OrientationFromTurnsAndMirror(3, 2), 7);
    EXPECT_EQ(OrientationFromTurnsAndMirror(1, 0), 8);
    EXPECT_EQ(OrientationFromTurnsAndMirror(-1, 9), 6); // odd input stays in range
}
