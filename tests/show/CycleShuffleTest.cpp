// The cycle's shapes: a new shuffle holds every photo (a favourite twice, apart),
// and does not open with what ended the last one; slotting and dropping keep the
// part already shown as it was.
#include "show/CycleShuffle.h"

#include "util/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace vm;

namespace {

// For example, Photos(3) gives p0, p1, p2.
std::vector<std::string> Photos(int count, const std::string& prefix = "p")
{
    std::vector<std::string> photos;
    for (int i = 0; i < count; ++i)
        photos.push_back(prefix + std::to_string(i));
    return photos;
}

} // namespace

TEST(CycleShuffle, SeamIsTenOrHalfTheCollection)
{
    // The seam is the smaller of 10 and half the collection, rounded down: 3 photos give 1, 20
    // give 10 and 5000 give 10.
    for (const auto& [photos, seam] : std::vector<std::pair<size_t, size_t>>{{0, 0}, {1, 0}, {3, 1}, {20, 10}, {5000, 10}})
        EXPECT_EQ(CycleSeamLength(photos), seam) << photos;
}

TEST(CycleShuffle, ANewCycleHoldsEveryPhotoOnceAndFavouritesTwiceApart)
{
    Random::UseCountingClock(11);
    const std::vector<std::string> photos = Photos(300);
    const std::set<std::string> favourites{"p3", "p100", "p299"};
    for (int round = 0; round < 20; ++round) {
        const auto cycle = ShuffleCycle(photos, favourites, {});
        // With 300 photos and 3 favourites each cycle holds 303 entries, and each favourite's two
        // places must be at least 303 / 3 = 101 apart.
        ASSERT_EQ(cycle.size(), photos.size() + favourites.size());
        std::map<std::string, std::vector<size_t>> at;
        for (size_t i = 0; i < cycle.size(); ++i)
            at[cycle[i]].push_back(i);
        ASSERT_EQ(at.size(), photos.size());
        for (const auto& [photo, places] : at) {
            ASSERT_EQ(places.size(), favourites.contains(photo) ? 2u : 1u) << photo;
            if (places.size() == 2)
                EXPECT_GE(places[1] - places[0], cycle.size() / 3) << photo;
        }
    }
}

TEST(CycleShuffle, TheNextCycleDoesNotOpenWithTheLastOnesEnd)
{
    Random::UseCountingClock(3);
    for (const int count : {2, 3, 7, 20, 21, 200}) {
        const std::vector<std::string> photos = Photos(count);
        // With five photos or fewer, the favourite "none" is not among the photos at all.
        const std::set<std::string> favourites{count > 5 ? "p5" : "none"};
        std::vector<std::string> previous = ShuffleCycle(photos, favourites, {});
        for (int round = 0; round < 50; ++round) {
            const auto next = ShuffleCycle(photos, favourites, previous);
            const size_t seam = CycleSeamLength(photos.size());
            // The last seam entries of the previous cycle must not appear in the next cycle's
            // first seam entries; with 2 photos the seam is a single photo.
            const std::set<std::string> ended(previous.end() - long(seam), previous.end());
            for (size_t i = 0; i < seam; ++i)
                EXPECT_FALSE(ended.contains(next[i])) << count << " photos, round " << round;
            previous = next;
        }
    }
}

TEST(CycleShuffle, SlottedPhotosGoOnlyIntoTheRest)
{
    Random::UseCountingClock(5);
    const std::vector<std::string> shown{"a", "b", "c"};
    std::map<size_t, int> landed;
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> cycle{"a", "b", "c", "d", "e", "f"};
        // The new photos go only after the first three entries; the shown part stays as it was and
        // the rest keeps its order.
        SlotIntoRest(cycle, 3, {"new1", "new2"});
        ASSERT_EQ(cycle.size(), 8u);
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), cycle.begin()));
        std::vector<std::string> rest(cycle.begin() + 3, cycle.end());
        std::erase_if(rest, [](const std::string& p) { return p.starts_with("new"); });
        EXPECT_EQ(rest, (std::vector<std::string>{"d", "e", "f"}));
        landed[size_t(std::find(cycle.begin(), cycle.end(), "new1") - cycle.begin())]++;
    }
    // Every gap of the rest, its end included, gets some.
    for (size_t at = 3; at < 8; ++at)
        EXPECT_GT(landed[at], 20) << at;
}

TEST(CycleShuffle, DroppingKeepsThePositionOnTheSamePhoto)
{
    struct Case {
        std::vector<std::string> cycle;
        size_t position;
        std::set<std::string> gone;
        std::vector<std::string> left;
        size_t newPosition;
    };
    // Each entry dropped before the position moves it down by one. A position past the end, such
    // as 9 in a cycle of 2, comes back as the new size. For {"f", "a", "f"} at 1, dropping every
    // "f" leaves "a" at 0.
    const std::vector<Case> cases{
        {{"a", "b", "c", "d"}, 2, {"a"}, {"b", "c", "d"}, 1},
        {{"a", "b", "c", "d"}, 2, {"c"}, {"a", "b", "d"}, 2},
        {{"a", "b", "c", "d"}, 4, {"a", "d"}, {"b", "c"}, 2},
        {{"f", "a", "f"}, 1, {"f"}, {"a"}, 0},
        {{"a", "b"}, 9, {}, {"a", "b"}, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> cycle = c.cycle;
        // The predicate keeps a photo when it returns true; the photos in gone are dropped.
        EXPECT_EQ(DropFromCycle(cycle, c.position, [&](const std::string& p) { return !c.gone.contains(p); }),
                  c.newPosition);
        EXPECT_EQ(cycle, c.left);
    }
}
