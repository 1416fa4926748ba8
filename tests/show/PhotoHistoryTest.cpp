/*
 * Tests PhotoHistory, a bounded list of shown photos with a cursor on one entry. Add appends at
 * the end and moves the cursor there. Back and Forward move one step and return the path reached,
 * or nothing, leaving the cursor in place. While stepping, entries whose file the Exists check
 * denies are skipped and removed. Files supplies an Exists check the test controls through its
 * gone set; the default constructor checks the file system. StandOn moves the cursor to a listed
 * path, and Forget removes every entry of a path.
 */
#include "show/PhotoHistory.h"

#include <gtest/gtest.h>
#include <set>

using namespace vm;

namespace {

// Every photo exists unless it is in `gone`.
struct Files {
    // Paths in this set count as deleted; filling it after the adds simulates files removed while
    // the show runs.
    std::set<std::string> gone;
    // The lambda captures this, so Files must outlive the history using it.
    PhotoHistory::Exists exists() { return [this](const std::string& p) { return !gone.count(p); }; }
};

} // namespace

TEST(PhotoHistory, BackAndForwardStepThroughWhatTheShowBrought)
{
    Files files;
    PhotoHistory history(PhotoHistory::kCapacity, files.exists());
    // An empty history has nothing to step back to.
    EXPECT_FALSE(history.Back());
    for (const char* p : {"a", "b", "c"})
        history.Add(p);
    EXPECT_TRUE(history.AtNewest());
    EXPECT_EQ(history.Back(), "b");
    EXPECT_EQ(history.Back(), "a");
    EXPECT_FALSE(history.Back()); // nothing before the first: it stays
    EXPECT_EQ(history.Current(), "a");
    EXPECT_EQ(history.Forward(), "b");
    EXPECT_FALSE(history.AtNewest());
    EXPECT_EQ(history.Forward(), "c");
    EXPECT_TRUE(history.AtNewest());
    EXPECT_FALSE(history.Forward());
}

TEST(PhotoHistory, ANewPhotoGoesToTheEndEvenAfterSteppingBack)
{
    Files files;
    PhotoHistory history(PhotoHistory::kCapacity, files.exists());
    for (const char* p : {"a", "b", "c"})
        history.Add(p);
    history.Back();
    history.Back();
    // Adding after stepping back appends at the end; "c" is kept rather than cut off.
    history.Add("d");
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(history.Current(), "d");
}

TEST(PhotoHistory, KeepsTheNewestAtCapacityAndAtLeastTwenty)
{
    Files files;
    PhotoHistory history(PhotoHistory::kCapacity, files.exists());
    EXPECT_GE(PhotoHistory::kCapacity, 20u);
    // Five more than capacity: the oldest five, "0" to "4", are dropped, so "5" is first.
    for (size_t i = 0; i < PhotoHistory::kCapacity + 5; ++i)
        history.Add(std::to_string(i));
    EXPECT_EQ(history.Entries().size(), PhotoHistory::kCapacity);
    EXPECT_EQ(history.Entries().front(), "5");
    size_t steps = 0;
    while (history.Back())
        ++steps;
    // From newest to oldest a full history is kCapacity - 1 steps.
    EXPECT_EQ(steps, PhotoHistory::kCapacity - 1);
    EXPECT_EQ(history.Current(), "5");
}

TEST(PhotoHistory, TheFileSystemDecidesByDefault)
{
    PhotoHistory history;
    // The missing fixture in the middle is skipped by Back and removed, which leaves two entries.
    history.Add(std::string(VM_SOURCE_DIR) + "/tests/photos/fixtures/photo.jpg");
    history.Add(std::string(VM_SOURCE_DIR) + "/tests/photos/fixtures/no-such-photo.jpg");
    history.Add(std::string(VM_SOURCE_DIR) + "/tests/photos/fixtures/gray.jpg");
    EXPECT_EQ(history.Back(), std::string(VM_SOURCE_DIR) + "/tests/photos/fixtures/photo.jpg");
    EXPECT_EQ(history.Entries().size(), 2u);
}

TEST(PhotoHistory, PhotosWhoseFileIsGoneAreSkippedAndDropped)
{
    Files files;
    PhotoHistory history(PhotoHistory::kCapacity, files.exists());
    for (const char* p : {"a", "b", "c", "d", "e"})
        history.Add(p);
    files.gone = {"d", "c", "a"};
    // Back from "e" skips the gone "d" and "c" and drops them. "a" is not reached, so it is still
    // listed.
    EXPECT_EQ(history.Back(), "b");
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"a", "b", "e"}));
    EXPECT_FALSE(history.Back()); // only "a" before it, and that is gone
    EXPECT_EQ(history.Current(), "b");
    files.gone.insert("e");
    // "e" is gone too; after the failed steps both it and "a" have been dropped, leaving only "b".
    EXPECT_FALSE(history.Forward());
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(history.AtNewest());
}

TEST(PhotoHistory, StandOnLooksBackFirstThenForward)
{
    Files files;
    PhotoHistory history(PhotoHistory::kCapacity, files.exists());
    for (const char* p : {"x", "y", "x", "z"})
        history.Add(p);
    // The cursor is on the newest "z", and the search looks back first, so it finds the later "x".
    EXPECT_TRUE(history.StandOn("x"));
    EXPECT_EQ(history.Back(), "y"); // stood on the later "x"
    EXPECT_TRUE(history.StandOn("z"));
    EXPECT_TRUE(history.AtNewest());
    // An unknown path gives false and leaves the cursor where it was.
    EXPECT_FALSE(history.StandOn("nowhere"));
    EXPECT_EQ(history.Current(), "z");
}

TEST(PhotoHistory, AForgottenPhotoIsNeverSteppedToAgain)
{
    Files files;
    PhotoHistory history(PhotoHistory::kCapacity, files.exists());
    for (const char* p : {"a", "b", "c", "b", "d"})
        history.Add(p);
    // This is the later "b", at index 3.
    EXPECT_EQ(history.Back(), "b");
    // Both entries of "b" go, not only the one under the cursor.
    history.Forget("b"); // it stood on b: now on the entry before
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(history.Current(), "c");
    EXPECT_EQ(history.Back(), "a");
    EXPECT_EQ(history.Forward(), "c");
    EXPECT_EQ(history.Forward(), "d");
    // Forgetting the entry under the cursor at the end moves the cursor to "c", which is now the
    // newest.
    history.Forget("d");
    EXPECT_TRUE(history.AtNewest());
    EXPECT_EQ(history.Current(), "c");
    history.Forget("nothing");
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"a", "c"}));
}
