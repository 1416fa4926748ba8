#include "platform/FolderWatcher.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace vm;
namespace fs = std::filesystem;

namespace {

void Write(const std::string& path) { std::ofstream(path) << "x"; }

// The kernel queues the events as the calls return; still, give it a deadline.
std::vector<std::string> TakeAtLeast(FolderWatcher& watcher, size_t count)
{
    std::vector<std::string> files;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (files.size() < count && std::chrono::steady_clock::now() < deadline) {
        for (std::string& file : watcher.TakeNewFiles())
            files.push_back(std::move(file));
        if (files.size() < count)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return files;
}

} // namespace

TEST(FolderWatcher, TellsFilesWrittenOrMovedIntoItsFoldersOnly)
{
    test::TempDir dir;
    fs::create_directories(dir / "a/sub");
    fs::create_directories(dir / "b");
    fs::create_directories(dir / "elsewhere");
    Write(dir / "a/before.jpg");
    FolderWatcher watcher({dir / "a", dir / "b/"});
    ASSERT_TRUE(watcher.Watching());
    EXPECT_TRUE(watcher.TakeNewFiles().empty()) << "what was there before is not new";

    Write(dir / "a/new.jpg");
    Write(dir / "a/sub/deeper.jpg");       // sub-folders are listed on their own
    Write(dir / "elsewhere/moved.jpg");
    fs::rename(dir / "elsewhere/moved.jpg", dir / "b/moved.jpg");
    fs::create_directory(dir / "b/folder.jpg"); // a folder is no file
    Write(dir / "b/last.jpg");

    const auto files = TakeAtLeast(watcher, 3);
    EXPECT_EQ(files, (std::vector<std::string>{dir / "a/new.jpg", dir / "b/moved.jpg", dir / "b/last.jpg"}));
    EXPECT_TRUE(watcher.TakeNewFiles().empty()) << "told once";
}

TEST(FolderWatcher, AFolderThatCantBeWatchedIsSaidAndTheOthersStillAre)
{
    test::TempDir dir;
    fs::create_directories(dir / "a");
    FolderWatcher watcher({dir / "gone", dir / "a", dir / "a"});
    EXPECT_FALSE(watcher.Watching());
    Write(dir / "a/new.jpg");
    EXPECT_EQ(TakeAtLeast(watcher, 1), (std::vector<std::string>{dir / "a/new.jpg"})) << "one watch for a folder listed twice";
}
