/*
 * Checks photo ordering. RandomArray fills an index list as the identity or as a shuffle.
 * AddPicDir reads the photo folders from settings. ShowOrder returns one photo path per NextPhoto
 * call. In order, it walks each folder's files folder by folder and starts over. In random mode
 * each pass shows every photo once and keeps a folder's photos together, and the tests check that
 * a pass does not begin with the folder that ended the one before. The counting clock is set
 * before each random run.
 */
#include "photos/PictureFiles.h"
#include "show/ShowOrder.h"

#include "settings/SettingsStore.h"
#include "support/PhotoFolders.h"
#include "util/Random.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace vm;
using test::FileName;
using test::PhotoFolder;
namespace fs = std::filesystem;

namespace {

// A call that finds nothing is recorded as "(none)", so the vector always holds count entries and
// a gap shows up in the comparison.
std::vector<std::string> Take(ShowOrder& order, int count, const ShowOrderOptions& options)
{
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i)
        shown.push_back(FileName(order.NextPhoto(options).value_or("(none)")));
    return shown;
}

// Only the first option is given (false for in order, true for random); the rest keep their
// defaults.
const ShowOrderOptions kInOrder{false};
const ShowOrderOptions kRandom{true};

} // namespace

TEST(RandomArray, IdentityOrAShuffleOfTheSameIndices)
{
    // Starting from {9, 9} shows that RandomArray replaces and resizes the vector to the count
    // instead of appending.
    std::vector<int> order{9, 9};
    RandomArray(order, 5, false);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    // A count of 0 gives an empty vector even with shuffling on.
    RandomArray(order, 0, true);
    EXPECT_TRUE(order.empty());
    Random::UseCountingClock(7);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 50; ++i) {
        RandomArray(order, 6, true);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        seen.insert(order);
    }
    // Six indices have 720 orders. Sorting each result back to 0..5 proves it is a permutation,
    // and more than 30 distinct results out of 50 shows that the shuffle varies.
    EXPECT_GT(seen.size(), 30u);
}

// In PhotoRoot, Count says how many numbered entries there are, and "*" marks an entry as checked.
// The unchecked b, the folder holding only x.txt and the missing folder give nothing. PhotoPath
// entries are keys under a Count of 2. The result keeps a twice.
TEST(AddPicDir, CheckedRootsThenSubFoldersThatHoldPhotos)
{
    test::TempDir dir;
    const std::string a = PhotoFolder(dir, "a", {"1.jpg"});
    const std::string b = PhotoFolder(dir, "b", {"1.jpg"});
    const std::string empty = PhotoFolder(dir, "empty", {"x.txt"});
    const std::string sub = PhotoFolder(dir, "a/sub", {"2.png"});
    SettingsStore store(dir / "s.ini");
    store.WriteString("PhotoRoot", "Count", "4");
    store.WriteString("PhotoRoot", "1", "*" + a);
    store.WriteString("PhotoRoot", "2", b); // not checked
    store.WriteString("PhotoRoot", "3", "*" + empty);
    store.WriteString("PhotoRoot", "4", "*" + dir / "missing");
    store.WriteString("PhotoPath", "Count", "2");
    store.WriteString("PhotoPath", sub, "");
    store.WriteString("PhotoPath", a, "");
    EXPECT_EQ(AddPicDir(store), (std::vector<std::string>{a, sub, a}));
}

TEST(ShowOrder, OneFolderInOrderRepeatsFromTheFirst)
{
    test::TempDir dir;
    const std::string f = PhotoFolder(dir, "f", {"A.jpg", "B.jpg", "C.jpg"});
    std::vector<std::string> fileSystemOrder;
    // GetFileList gives the file system's order, which need not be A, B, C, so the expectation
    // follows that order.
    GetFileList(f, fileSystemOrder);
    ShowOrder order({f});
    const auto shown = Take(order, 7, kInOrder);
    // Seven takes over three photos: i % 3 gives 0,1,2,0,1,2,0, so the walk restarts from the
    // first file after each round.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(shown[size_t(i)], FileName(fileSystemOrder[size_t(i % 3)]));
}

TEST(ShowOrder, TwoFoldersInOrderGoFolderByFolder)
{
    test::TempDir dir;
    const std::string a = PhotoFolder(dir, "a", {"a1.jpg"});
    const std::string b = PhotoFolder(dir, "b", {"b1.jpg"});
    ShowOrder order({a, b});
    EXPECT_EQ(Take(order, 5, kInOrder), (std::vector<std::string>{"a1.jpg", "b1.jpg", "a1.jpg", "b1.jpg", "a1.jpg"}));
}

TEST(ShowOrder, RandomPassesShowEveryPhotoOncePerPass)
{
    test::TempDir dir;
    const std::string f = PhotoFolder(dir, "f", {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"});
    Random::UseCountingClock(100);
    ShowOrder order({f});
    std::set<std::vector<std::string>> passes;
    for (int pass = 0; pass < 20; ++pass) {
        const auto shown = Take(order, 5, kRandom);
        // Five distinct names in five takes means no photo repeats within a pass.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 5u);
        passes.insert(shown);
    }
    EXPECT_GT(passes.size(), 10u); // a new permutation each pass
}

TEST(ShowOrder, APassNeverStartsWithTheFolderThatEndedTheLastOne)
{
    test::TempDir dir;
    std::vector<std::string> folders;
    for (const char* name : {"a", "b", "c", "d"})
        folders.push_back(PhotoFolder(dir, name, {(std::string(name) + "1.jpg").c_str(), (std::string(name) + "2.jpg").c_str()}));
    Random::UseCountingClock(1);
    ShowOrder order(folders);
    char previousLast = 0;
    for (int pass = 0; pass < 30; ++pass) {
        const auto shown = Take(order, 8, kRandom);
        for (int i = 0; i < 8; i += 2)
            EXPECT_EQ(shown[size_t(i)][0], shown[size_t(i + 1)][0]) << "folder by folder";
        // The first letter names the folder. previousLast starts at 0, so the first pass has
        // nothing to compare against.
        if (previousLast)
            EXPECT_NE(shown.front()[0], previousLast) << "pass " << pass;
        previousLast = shown.back()[0];
    }
}

TEST(ShowOrder, TwoRandomFoldersRepeatTheFirstPassFolderOrder)
{
    test::TempDir dir;
    const std::string a = PhotoFolder(dir, "a", {"a1.jpg"});
    const std::string b = PhotoFolder(dir, "b", {"b1.jpg"});
    Random::UseCountingClock(5);
    ShowOrder order({a, b});
    // With two folders, a pass may not start with the folder that ended the last one, so after the
    // first pass the folder order can only repeat.
    const auto first = Take(order, 2, kRandom);
    for (int pass = 0; pass < 10; ++pass)
        EXPECT_EQ(Take(order, 2, kRandom), first);
}

TEST(ShowOrder, StartPhotoComesFirstOnceWhenItExists)
{
    test::TempDir dir;
    const std::string f = PhotoFolder(dir, "f", {"only.jpg"});
    const std::string start = PhotoFolder(dir, "s", {"start.jpg"}) + "/start.jpg";
    ShowOrder order({f});
    ShowOrderOptions options{false, true, start};
    // The start photo, from another folder, comes once before the folder's own photo, which then
    // repeats.
    EXPECT_EQ(Take(order, 3, options), (std::vector<std::string>{"start.jpg", "only.jpg", "only.jpg"}));

    ShowOrder missing({f});
    // A start path that does not exist is passed over without a gap, so the first take is already
    // the folder's photo.
    options.startPicPath = dir / "gone.jpg";
    EXPECT_EQ(Take(missing, 2, options), (std::vector<std::string>{"only.jpg", "only.jpg"}));
}

TEST(ShowOrder, AFolderEmptiedDuringTheShowIsPassedOver)
{
    test::TempDir dir;
    const std::string a = PhotoFolder(dir, "a", {"a1.jpg"});
    const std::string b = PhotoFolder(dir, "b", {"b1.jpg"});
    const std::string c = PhotoFolder(dir, "c", {"c1.jpg"});
    ShowOrder order({a, b, c});
    EXPECT_EQ(Take(order, 1, kInOrder), std::vector<std::string>{"a1.jpg"});
    // After a1, b's only photo is removed, so NextPhoto goes past b to c and then round to a and
    // c, never returning none.
    fs::remove(b + "/b1.jpg");
    EXPECT_EQ(Take(order, 3, kInOrder), (std::vector<std::string>{"c1.jpg", "a1.jpg", "c1.jpg"}));
}

TEST(ShowOrder, APassOfEmptyFoldersEndsTheSearchInsteadOfSpinning)
{
    test::TempDir dir;
    const std::string a = PhotoFolder(dir, "a", {"a1.jpg"});
    const std::string b = PhotoFolder(dir, "b", {"b1.jpg"});
    Random::UseCountingClock(9);
    ShowOrder order({a, b});
    // After one take both folders are emptied. A pass that finds no photo returns nullopt in
    // either mode instead of searching forever.
    order.NextPhoto(kRandom);
    fs::remove(a + "/a1.jpg");
    fs::remove(b + "/b1.jpg");
    EXPECT_EQ(order.NextPhoto(kRandom), std::nullopt);
    EXPECT_EQ(order.NextPhoto(kInOrder), std::nullopt);
    // The temporary ofstream writes and closes at the end of the statement, so the file exists
    // before the next call, and the same ShowOrder finds it.
    std::ofstream(b + "/back.jpg") << "x";
    EXPECT_EQ(FileName(order.NextPhoto(kInOrder).value_or("")), "back.jpg");
}
