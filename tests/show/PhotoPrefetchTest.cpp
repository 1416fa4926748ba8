/*
 * Tests PhotoPrefetch and PreparePhoto. PhotoPrefetch runs one job at a time in the background and
 * hands over its PreparedPhoto through a TryTake that never blocks. PreparePhoto turns a chosen
 * path and a loader into a PreparedPhoto of kind Ready, NoPhoto, Missing or Unreadable, and can
 * read caption facts on request. TakeWithin polls TryTake the way the show does. The tests check
 * that a result is given once and only when done, and that a second request is refused while a job
 * runs. They also check that an exception becomes Unreadable with its message. Finally, ending the
 * prefetch waits for a short job but returns without waiting for a stuck one.
 */
#include "show/PhotoPrefetch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <unistd.h>

using namespace vm;
using namespace std::chrono_literals;
using Kind = PreparedPhoto::Kind;

namespace {

// Polls as the show does; gives up after a few seconds.
std::optional<PreparedPhoto> TakeWithin(PhotoPrefetch& prefetch)
{
    // 500 polls of 10 ms allow about five seconds.
    for (int i = 0; i < 500; ++i) {
        if (auto result = prefetch.TryTake())
            return result;
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

// A loader that ignores the file and returns a 2×2 bitmap, so test files need not be real JPEGs.
Bitmap TwoByTwo(const std::string&) { return Bitmap(2, 2, 0x123456); }

} // namespace

TEST(PhotoPrefetch, HandsOverTheJobsResultOnceAndOnlyWhenDone)
{
    PhotoPrefetch prefetch;
    EXPECT_FALSE(prefetch.TryTake()) << "nothing asked";
    std::atomic<bool> release = false;
    // The job spins until release is set, so it is still running during the checks below.
    ASSERT_TRUE(prefetch.Request([&] {
        while (!release)
            std::this_thread::sleep_for(1ms);
        return PreparedPhoto{Kind::Ready, "a.jpg", Bitmap(3, 1), {}, {}};
    }));
    // Gives the worker time to start the job before the checks.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(prefetch.TryTake()) << "the owner never waits for a running job";
    EXPECT_TRUE(prefetch.Busy());
    // Request refuses while a job runs and returns false.
    EXPECT_FALSE(prefetch.Request([] { return PreparedPhoto{}; })) << "one job at a time";
    release = true;
    const auto result = TakeWithin(prefetch);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Kind::Ready);
    EXPECT_EQ(result->path, "a.jpg");
    EXPECT_EQ(result->picture.Width(), 3);
    EXPECT_FALSE(prefetch.TryTake()) << "taken once";
    EXPECT_FALSE(prefetch.Busy());
}

TEST(PhotoPrefetch, AThrowingJobBecomesUnreadable)
{
    PhotoPrefetch prefetch;
    // The exception's message is kept as the result's error.
    prefetch.Request([]() -> PreparedPhoto { throw std::runtime_error("broken"); });
    const auto result = TakeWithin(prefetch);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Kind::Unreadable);
    EXPECT_EQ(result->error, "broken");
}

TEST(PhotoPrefetch, EndingWhileAJobRunsWaitsOnlyForThatJob)
{
    std::atomic<bool> finished = false;
    const auto start = std::chrono::steady_clock::now();
    {
        PhotoPrefetch prefetch;
        // A 100 ms job, with the prefetch ended 10 ms after the request.
        prefetch.Request([&] {
            std::this_thread::sleep_for(100ms); // a decode
            finished = true;
            return PreparedPhoto{};
        });
        std::this_thread::sleep_for(10ms);
    }
    // The destructor waited for the running job but returned well before the limit.
    EXPECT_TRUE(finished) << "the running job ended before the prefetch";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
}

TEST(PhotoPrefetch, AJobStuckOnADeadMountIsLeftBehindAndEndsSafely)
{
    // The flag lives in a shared_ptr captured by value, so it outlives both the scope and the
    // prefetch while the left-behind job still reads it.
    auto stuck = std::make_shared<std::atomic<bool>>(true);
    const auto start = std::chrono::steady_clock::now();
    {
        PhotoPrefetch prefetch;
        prefetch.Request([stuck] {
            while (*stuck)
                std::this_thread::sleep_for(5ms);
            return PreparedPhoto{Kind::Ready, "late.jpg", Bitmap(1, 1), {}, {}};
        });
        std::this_thread::sleep_for(10ms);
    }
    // The destructor returned within three seconds although the job never ended.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    *stuck = false; // the mount answers after the show has ended
    // Gives the left-behind job time to see the flag and return before the test ends.
    std::this_thread::sleep_for(50ms);
}

struct PrepareCase {
    const char* name;
    bool chosen, exists, loads;
    Kind expected;
};

class PreparePhotoCases : public ::testing::TestWithParam<PrepareCase> {};

TEST_P(PreparePhotoCases, ReportsWhatBecameOfTheChosenPhoto)
{
    const PrepareCase c = GetParam();
    // The folder name includes the process id, so test processes running side by side use
    // different folders.
    const auto dir = std::filesystem::temp_directory_path() / ("prefetch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "photo.jpg").string();
    if (c.exists)
        std::ofstream(path) << "x";
    // An unchosen photo is passed as nullopt; the loader throws when the case says it cannot load.
    const PreparedPhoto p = PreparePhoto(c.chosen ? std::optional(path) : std::nullopt, [&](const std::string& file) {
        if (!c.loads)
            throw std::runtime_error("cannot decode " + file);
        return TwoByTwo(file);
    });
    // The folder is removed before the checks, so none of their outcomes can leave it behind.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(p.kind, c.expected);
    EXPECT_EQ(p.path, c.chosen ? path : "");
    // Only a Ready result carries the 2×2 picture; every other kind has an empty one.
    EXPECT_EQ(p.picture.Width(), c.expected == Kind::Ready ? 2 : 0);
    if (c.expected == Kind::Unreadable)
        EXPECT_EQ(p.error, "cannot decode " + path);
}

// The name of each case becomes the test's suffix through the last argument.
INSTANTIATE_TEST_SUITE_P(Cases, PreparePhotoCases,
                         ::testing::Values(PrepareCase{"Ready", true, true, true, Kind::Ready},
                                           PrepareCase{"NoPhotoInAPass", false, false, true, Kind::NoPhoto},
                                           PrepareCase{"GoneSinceItsFolderWasRead", true, false, true, Kind::Missing},
                                           PrepareCase{"Undecodable", true, true, false, Kind::Unreadable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreparePhoto, ReadsTheCaptionFactsWithThePhotoOnlyWhenAsked)
{
    const auto dir = std::filesystem::temp_directory_path() / ("prefetch-facts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "photo.jpg").string();
    // The content is ten bytes, which is the size the facts must report.
    std::ofstream(path) << "not a jpeg";
    // A descript.ion line holds the file name, a space and the description, ended by CRLF; the
    // line end must not end up in the description.
    std::ofstream(dir / "descript.ion", std::ios::binary) << "photo.jpg On the pier\r\n";
    const auto load = [](const std::string& file) { return TwoByTwo(file); };

    // Facts are read only when CaptionFacts::Read is passed; without it the description stays
    // empty and the size stays nullopt.
    const PreparedPhoto with = PreparePhoto(path, load, CaptionFacts::Read);
    const PreparedPhoto without = PreparePhoto(path, load);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(with.facts.description, "On the pier");
    EXPECT_EQ(with.facts.size, 10u);
    // The file's content is not a JPEG, so no EXIF is found.
    EXPECT_FALSE(with.facts.hasExif);
    EXPECT_EQ(without.facts.description, "");
    EXPECT_EQ(without.facts.size, std::nullopt);
}
