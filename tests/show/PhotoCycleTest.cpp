// The order kept across starts, on real files in temp folders: each start is a
// new PhotoCycle on the same data folder, as a new process would make it.
// Invariant first: within a cycle no photo comes twice, across starts, screens
// and processes.
#include "show/PhotoCycle.h"

#include "support/PhotoFolders.h"
#include "photos/PictureFiles.h"
#include "util/Random.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <thread>

using namespace vm;
namespace fs = std::filesystem;

namespace {

// `count` empty photos in folder `name`.
std::string MakePhotos(const test::TempDir& dir, const std::string& name, int count, int first = 0)
{
    // File names run from first to first+count-1, so later calls can add to a folder without
    // clashing: first=100 with count 3 gives 100.jpg to 102.jpg.
    const std::string folder = dir / name;
    fs::create_directories(folder);
    for (int i = first; i < first + count; ++i)
        std::ofstream(folder + "/" + std::to_string(i) + ".jpg");
    return folder;
}

// Each Start makes a new PhotoCycle on dir/data, as a new process would, so stored order is the
// only link between starts.
struct Show {
    const test::TempDir& dir;
    std::vector<std::string> folders;
    // By default the order is shuffled and there is no start photo.
    ShowOrderOptions options{true, false, {}};

    PhotoCycle Start() const { return PhotoCycle({folders, dir / "data", options}); }
    // One start that shows `count` photos.
    std::vector<std::string> Run(int count) const
    {
        PhotoCycle cycle = Start();
        return Take(cycle, count);
    }
    static std::vector<std::string> Take(PhotoCycle& cycle, int count)
    {
        std::vector<std::string> shown;
        // "(none)" records a NextPhoto that gave nothing, so tests can spot it among real paths.
        for (int i = 0; i < count; ++i)
            shown.push_back(cycle.NextPhoto().value_or("(none)"));
        return shown;
    }
};

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) { to.insert(to.end(), more.begin(), more.end()); }

} // namespace

TEST(PhotoCycle, EveryPhotoOnceAcrossShortStarts)
{
    struct Case {
        int photos, folders, starts, perStart;
    };
    // 30 photos in 1 folder taken as 10 starts of 3, and 5000 photos in 10 folders of 500 taken as
    // 250 starts of 20. Either way the takes add up to exactly one cycle.
    for (const Case& c : {Case{30, 1, 10, 3}, Case{5000, 10, 250, 20}}) {
        test::TempDir dir;
        Random::UseCountingClock(21);
        Show show{dir, {}};
        for (int f = 0; f < c.folders; ++f)
            show.folders.push_back(MakePhotos(dir, "f" + std::to_string(f), c.photos / c.folders, f * 100000));
        std::vector<std::string> shown;
        for (int start = 0; start < c.starts; ++start)
            Append(shown, show.Run(c.perStart));
        // Exactly one cycle's worth was taken, so a set of the same size means no photo came
        // twice.
        ASSERT_EQ(shown.size(), size_t(c.photos));
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), size_t(c.photos)) << c.photos;
    }
}

TEST(PhotoCycle, AListedTwiceFolderCountsOnce)
{
    test::TempDir dir;
    const std::string f = MakePhotos(dir, "f", 4);
    // The same folder with a trailing slash: four takes must give four different photos, so both
    // spellings count as one folder.
    Show show{dir, {f, f + "/"}};
    const auto shown = show.Run(4);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 4u);
}

TEST(PhotoCycle, TheNextCycleDoesNotOpenWithThePreviousOnesLastPhotos)
{
    test::TempDir dir;
    Random::UseCountingClock(8);
    Show show{dir, {MakePhotos(dir, "f", 24)}};
    // One full cycle of 24 first, so that each round below starts a new cycle.
    std::vector<std::string> previous = show.Run(24);
    for (int round = 0; round < 10; ++round) {
        std::vector<std::string> next;
        // Four starts of 6 make up exactly the next cycle of 24.
        for (int start = 0; start < 4; ++start)
            Append(next, show.Run(6));
        EXPECT_EQ(std::set<std::string>(next.begin(), next.end()).size(), 24u);
        // None of the previous cycle's last 10 photos may appear among the next cycle's first 10.
        const std::set<std::string> ended(previous.end() - 10, previous.end());
        for (size_t i = 0; i < 10; ++i)
            EXPECT_FALSE(ended.contains(next[i])) << "round " << round << " place " << i;
        previous = next;
    }
}

TEST(PhotoCycle, NewPhotosGoIntoTheRestAndRemovedOnesAreDropped)
{
    test::TempDir dir;
    Random::UseCountingClock(4);
    const std::string f = MakePhotos(dir, "f", 20);
    Show show{dir, {f}};
    // 5 of the 20 photos are shown before the folder changes.
    std::vector<std::string> shown = show.Run(5);
    // Found by the scan of the next start, and told by a watcher while it runs.
    MakePhotos(dir, "f", 3, 100);
    fs::remove(shown.front()); // shown already: the position stays right
    std::vector<std::string> notShown;
    for (int i = 0; i < 20; ++i)
        if (std::find(shown.begin(), shown.end(), f + "/" + std::to_string(i) + ".jpg") == shown.end())
            notShown.push_back(f + "/" + std::to_string(i) + ".jpg");
    // An unshown photo is removed before the next start, so it must never come.
    fs::remove(notShown.front());
    PhotoCycle cycle = show.Start();
    Append(shown, Show::Take(cycle, 2));
    MakePhotos(dir, "f", 1, 200);
    // One new file plus shown[1], which was already shown in this cycle and must not come again.
    cycle.Added({f + "/200.jpg", shown[1]});

    // Every file now in the folder, plus the removed first photo, which was already shown: 20 - 2
    // + 3 + 1 = 22 files and 1 more makes 23 expected against 7 shown so far.
    std::set<std::string> expected{shown.front()};
    for (const fs::directory_entry& entry : fs::directory_iterator(f))
        expected.insert(entry.path().string());
    // Exactly the remaining count is taken, so any repeat would leave an expected photo out.
    Append(shown, Show::Take(cycle, int(expected.size() - shown.size())));
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), expected);
    EXPECT_EQ(shown.size(), expected.size()) << "no photo twice in the cycle";
}

TEST(PhotoCycle, FavouritesComeAboutTwiceAsOftenAndHiddenNever)
{
    test::TempDir dir;
    Random::UseCountingClock(30);
    const std::string f = MakePhotos(dir, "f", 40);
    Show show{dir, {f}};
    const std::string favourite = f + "/7.jpg", hidden = f + "/8.jpg", hiddenLater = f + "/9.jpg";
    {
        // The marks are set in one start that ends at the closing brace, so the starts below read
        // them from the data folder.
        PhotoCycle cycle = show.Start();
        cycle.SetFavourite(favourite, true);
        cycle.Hide(hidden);
        EXPECT_EQ(cycle.Hidden(), std::vector<std::string>{hidden});
        EXPECT_EQ(cycle.Favourites(), std::vector<std::string>{favourite});
    }
    std::map<std::string, int> count;
    // 60 starts of 20 make 1200 takes over the 40 photos, which gives each ordinary photo enough
    // takes to compare against.
    for (int start = 0; start < 60; ++start) {
        PhotoCycle cycle = show.Start();
        // Hidden only from the 31st start on, so it can appear only in the earlier starts.
        if (start == 30)
            cycle.Hide(hiddenLater);
        for (const std::string& photo : Show::Take(cycle, 20))
            count[photo]++;
    }
    EXPECT_EQ(count[hidden], 0);
    EXPECT_LE(count[hiddenLater], 15);
    // The mean of three ordinary photos is the baseline; the favourite must come 1.6 to 2.4 times
    // as often.
    const double ordinary = double(count[f + "/10.jpg"] + count[f + "/11.jpg"] + count[f + "/12.jpg"]) / 3;
    EXPECT_GE(count[favourite], 1.6 * ordinary);
    EXPECT_LE(count[favourite], 2.4 * ordinary);

    PhotoCycle cycle = show.Start();
    cycle.Unhide(hidden);
    cycle.SetFavourite(favourite, false);
    // Unhiding one photo leaves the other hidden mark alone.
    EXPECT_TRUE(cycle.Hidden() == std::vector<std::string>{hiddenLater});
    EXPECT_TRUE(cycle.Favourites().empty());
    // 41 takes are more than the photos that can be shown, so the unhidden photo must turn up
    // among them.
    const auto next = Show::Take(cycle, 41);
    EXPECT_TRUE(std::find(next.begin(), next.end(), hidden) != next.end()) << "back in the rest of the cycle";
}

TEST(PhotoCycle, TwoProcessesNeverHandOutTheSamePhotoInOneCycle)
{
    test::TempDir dir;
    Random::UseCountingClock(12);
    Show show{dir, {MakePhotos(dir, "a", 150), MakePhotos(dir, "b", 150)}};
    // Two objects on one data folder stand for the show and the preview; two
    // threads on each for the screens of one process.
    PhotoCycle first = show.Start(), second = show.Start();
    std::vector<std::string> shown[4];
    std::vector<std::thread> screens;
    // Threads 0 and 1 share the first object and threads 2 and 3 the second. 4 × 75 = 300 is every
    // photo, so 300 distinct paths means nothing was handed out twice.
    for (int i = 0; i < 4; ++i)
        screens.emplace_back([&, i] { shown[i] = Show::Take(i < 2 ? first : second, 75); });
    for (std::thread& screen : screens)
        screen.join();
    std::vector<std::string> all;
    for (const auto& part : shown)
        Append(all, part);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 300u);
}

TEST(PhotoCycle, DamagedFilesGiveAFreshCycleOrTheReadablePart)
{
    struct Case {
        const char* name;
        const char* file; // in the order folder
        std::string text;
    };
    // Longer than kSmallBound, the size limit for the small order files.
    const std::string huge(OrderFolder::kSmallBound + 10, 'x');
    const std::vector<Case> cases{
        {"cycle cut short", "cycle", "vistamoor cycle 1\nid 0a\nposi"},
        {"cycle of another version", "cycle", "vistamoor cycle 7\nid 0a\nposition 0\n"},
        {"cycle of garbage", "cycle", std::string("\0\xff\n%%%\n", 8)},
        {"cycle of photos gone", "cycle", "vistamoor cycle 1\nid 0a\nposition 0\n/gone/1.jpg\n/gone/2.jpg\n"},
        {"position beyond the end", "position", "vistamoor position 1\nid 0a\nat 999999\n"},
        {"position of garbage", "position", "vistamoor position 1\nid zz\nat -4\nnext %\n"},
        {"position huge", "position", huge},
        {"marks corrupt", "marks", "vistamoor marks 1\nhidden %q\nfavourite"},
        {"folder in place of a file", "position", ""},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        Show show{dir, {MakePhotos(dir, "f", 12)}};
        // Four photos are shown first, so the order files exist before one of them is damaged.
        std::vector<std::string> shown = show.Run(4);
        const std::string file = dir / "data/order/" + c.file;
        fs::remove(file);
        if (std::string(c.name) == "folder in place of a file")
            fs::create_directory(file);
        else
            std::ofstream(file, std::ios::binary) << c.text;
        // 16 takes over 12 photos: a fresh cycle after the damage may repeat a photo once, so each
        // may appear at most twice and "(none)" never.
        for (int start = 0; start < 3; ++start)
            Append(shown, show.Run(4));
        std::map<std::string, int> times;
        for (const std::string& photo : shown)
            times[photo]++;
        EXPECT_EQ(times.count("(none)"), 0u) << c.name;
        for (const auto& [photo, n] : times)
            EXPECT_LE(n, 2) << c.name << ": " << photo;
    }
}

TEST(PhotoCycle, InOrderContinuesWhereTheLastStartStopped)
{
    test::TempDir dir;
    const std::string a = test::PhotoFolder(dir, "a", {"a1.jpg", "a2.jpg", "a3.jpg"});
    const std::string b = test::PhotoFolder(dir, "b", {"b1.jpg"});
    std::vector<std::string> fileSystemOrder, bList;
    GetFileList(a, fileSystemOrder);
    GetFileList(b, bList);
    Append(fileSystemOrder, bList);
    // In order: the show follows GetFileList's order of each folder in turn.
    Show show{dir, {a, b}, {false, false, {}}};
    std::vector<std::string> shown;
    for (int start = 0; start < 5; ++start)
        Append(shown, show.Run(2));
    // 5 starts of 2 give 10 takes over 4 photos, wrapping as i % 4.
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], fileSystemOrder[i % 4]) << i;

    // The last photo shown was deleted: the one now in its place comes next.
    const std::string last = shown.back();
    // Shown[9] is fileSystemOrder[9 % 4], the second photo of folder a, so "at" is 1.
    const auto at = std::find(fileSystemOrder.begin(), fileSystemOrder.end(), last) - fileSystemOrder.begin();
    ASSERT_LT(at, 3) << "a photo of the first folder";
    fs::remove(last);
    // With it deleted, the photo that followed it (index 2) comes next.
    EXPECT_EQ(show.Run(1).front(), fileSystemOrder[size_t(at + 1)]);
}

TEST(PhotoCycle, TheStartPhotoComesFirstAtEveryStart)
{
    test::TempDir dir;
    const std::string start = test::PhotoFolder(dir, "s", {"start.jpg"}) + "/start.jpg";
    for (const bool random : {false, true}) {
        // The start photo option is on, with "start" as its path, in both in-order and shuffled
        // mode.
        Show show{dir, {test::PhotoFolder(dir, "f", {"1.jpg", "2.jpg", "3.jpg"})}, {random, true, start}};
        std::vector<std::string> others;
        for (int run = 0; run < 3; ++run) {
            const auto shown = show.Run(2);
            EXPECT_EQ(shown.front(), start);
            others.push_back(shown.back());
        }
        // Three starts give three different second photos, so the cycle goes on behind the start
        // photo.
        EXPECT_EQ(std::set<std::string>(others.begin(), others.end()).size(), 3u) << "the order goes on behind it";
        // This path is never created, so no start photo can come first.
        show.options.startPicPath = dir / "gone.jpg";
        EXPECT_NE(show.Run(1).front(), show.options.startPicPath);
    }
}

TEST(PhotoCycle, NoPhotoAnywhereIsNoneWithoutSpinning)
{
    test::TempDir dir;
    // A folder holding only a .txt file: there is no photo at all.
    Show show{dir, {test::PhotoFolder(dir, "f", {"only.txt"})}};
    // Both takes must return nothing; a NextPhoto that kept searching would never return here.
    EXPECT_EQ(show.Run(2), (std::vector<std::string>{"(none)", "(none)"}));
    show.options.randomShow = false;
    EXPECT_EQ(show.Run(1), std::vector<std::string>{"(none)"});
}

TEST(PhotoCycle, ResetStartsANewCycleAndKeepsTheMarks)
{
    test::TempDir dir;
    Show show{dir, {MakePhotos(dir, "f", 6)}};
    // The hide mark is stored and the cycle object ends at once.
    show.Start().Hide(dir / "f/0.jpg");
    show.Run(3);
    // The cycle file is removed, but the marks file is kept.
    ResetStoredOrder(dir / "data");
    EXPECT_FALSE(fs::exists(dir / "data/order/cycle"));
    const auto shown = show.Run(5);
    // Five distinct photos are the five visible ones: six minus the hidden one.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 5u);
    EXPECT_EQ(show.Start().Hidden(), std::vector<std::string>{dir / "f/0.jpg"});
}

TEST(PhotoCycle, PhotosBroughtSoonComeFirstThenOneInThreeButNeverHiddenOrGoneOnes)
{
    test::TempDir dir;
    const std::string a = test::PhotoFolder(dir, "a", {"o1.jpg"});
    const std::string b = test::PhotoFolder(dir, "b", {"o2.jpg"});
    // The "soon" folder is not among the show's folders, so its photos come only through
    // BringSoon.
    const std::string soon = test::PhotoFolder(dir, "soon", {"s1.jpg", "s2.jpg", "hidden.jpg"});
    for (const bool random : {false, true}) {
        SCOPED_TRACE(random ? "shuffled" : "in order");
        Show show{dir, {a, b}, {random, false, {}}};
        PhotoCycle cycle = show.Start();
        cycle.Hide(soon + "/hidden.jpg");
        // Of the four, the hidden one and the one with no file must be skipped, which leaves s1
        // and s2.
        cycle.BringSoon({soon + "/s1.jpg", soon + "/hidden.jpg", soon + "/gone.jpg", soon + "/s2.jpg"});
        std::vector<std::string> kinds;
        for (const std::string& photo : Show::Take(cycle, 7))
            kinds.push_back(photo.starts_with(soon) ? test::FileName(photo) : "order");
        // The first brought photo leads, then one in three; once they run out only order photos
        // follow.
        EXPECT_EQ(kinds, (std::vector<std::string>{"s1.jpg", "order", "order", "s2.jpg", "order", "order", "order"}));
        // The rounds share the data folder, so the mark is taken off before the next round.
        cycle.Unhide(soon + "/hidden.jpg");
    }
}

TEST(PhotoCycle, APhotoGivenBackComesFirstAtTheNextStartSoNoneIsLost)
{
    test::TempDir dir;
    const std::string a = MakePhotos(dir, "a", 12);
    for (const bool random : {true, false}) {
        SCOPED_TRACE(random ? "shuffled" : "in order");
        // Each round begins with no stored order.
        fs::remove_all(dir / "data");
        Show show{dir, {a}, {random, false, {}}};
        std::vector<std::string> shown;
        for (int start = 0; start < 4; ++start) {
            PhotoCycle cycle = show.Start();
            std::vector<std::string> given = Show::Take(cycle, 4);
            cycle.GiveBack(given.back()); // the fourth was prepared, never shown
            given.pop_back();
            // Three are kept per start, so four starts make up the 12 photos.
            Append(shown, given);
        }
        std::sort(shown.begin(), shown.end());
        // After sorting, unique finds no adjacent pair, so no photo was shown twice.
        EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end()) << "12 photos in 4 starts of 3: none twice";
        EXPECT_EQ(shown.size(), 12u);
        PhotoCycle cycle = show.Start();
        cycle.GiveBack(a + "/0.jpg"); // never given by this one: nothing happens
        // The unknown give-back leaves the cycle working: it still gives a photo.
        EXPECT_EQ(Show::Take(cycle, 1).size(), 1u);
    }
}
