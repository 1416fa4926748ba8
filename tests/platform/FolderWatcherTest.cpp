/*
 * Checks that FolderWatcher reports only regular files that appear in its listed folders after it
 * is built, whether written there or renamed in from elsewhere. Files present beforehand, files in
 * sub-folders or unlisted folders, and new directories are not reported. TakeNewFiles hands each
 * file over once, in the order its events came. A folder that can't be watched makes Watching()
 * false while the other folders are still watched.
 */
#include "platform/FolderWatcher.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vm;
namespace fs = std::filesystem;

namespace {

void Write(const std::string& path) { std::ofstream(path) << "x"; }


} // namespace

TEST(FolderWatcher, TellsFilesWrittenOrMovedIntoItsFoldersOnly)
{
    test::TempDir dir;
    fs::create_directories(dir / "a/sub");
    fs::create_directories(dir / "b");
    fs::create_directories(dir / "elsewhere");
    Write(dir / "a/before.jpg");
    // The second folder has a trailing slash, yet the expected results below carry single slashes,
    // so the watcher must join names to that folder without doubling it.
    FolderWatcher watcher({dir / "a", dir / "b/"});
    ASSERT_TRUE(watcher.Watching());
    EXPECT_TRUE(watcher.TakeNewFiles().empty()) << "what was there before is not new";

    Write(dir / "a/new.jpg");
    Write(dir / "a/sub/deeper.jpg");       // sub-folders are listed on their own
    Write(dir / "elsewhere/moved.jpg");
    // The rename must count as new for the target folder even though the file was written in an
    // unwatched one.
    fs::rename(dir / "elsewhere/moved.jpg", dir / "b/moved.jpg");
    fs::create_directory(dir / "b/folder.jpg"); // a folder is no file
    Write(dir / "b/last.jpg");

    // The kernel queues each event within the call that causes it: no waiting.
    const auto files = watcher.TakeNewFiles();
    EXPECT_EQ(files, (std::vector<std::string>{dir / "a/new.jpg", dir / "b/moved.jpg", dir / "b/last.jpg"}));
    EXPECT_TRUE(watcher.TakeNewFiles().empty()) << "told once";
}

TEST(FolderWatcher, AFolderThatCantBeWatchedIsSaidAndTheOthersStillAre)
{
    test::TempDir dir;
    fs::create_directories(dir / "a");
    // The missing folder makes Watching() false, and listing "a" twice must still yield its new
    // file only once.
    FolderWatcher watcher({dir / "gone", dir / "a", dir / "a"});
    EXPECT_FALSE(watcher.Watching());
    Write(dir / "a/new.jpg");
    EXPECT_EQ(watcher.TakeNewFiles(), (std::vector<std::string>{dir / "a/new.jpg"})) << "one watch for a folder listed twice";
}
