/*
 * Checks ReadRegularFile, RegularFile::Open and DescribeFileStatus against real files in a
 * temporary folder. Reads go through ReadWithin, which runs each one on its own thread and aborts
 * the process if it does not finish within five seconds, so a read that blocks cannot hang the
 * run. The cases cover reads within and exactly at the bound, sizes over the bound for both the
 * string and vector overloads, and things that are not regular files. They also check the status
 * each read reports and that a failed read leaves the output empty.
 */
#include "util/RegularFile.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vm;
using namespace std::chrono_literals;

namespace {

// Runs a read on its own thread so a blocking open shows as a time-out, not a hung test.
FileStatus ReadWithin(const std::string& path, size_t bound, std::string& bytes)
{
    // Path and bound are captured by copy. The bytes come back through the future instead of being
    // written into the caller's string from the other thread.
    auto reading = std::async(std::launch::async, [path, bound] {
        std::string got;
        const FileStatus status = ReadRegularFile(path, bound, got);
        return std::make_pair(status, got);
    });
    // Five seconds is the limit for any single read in these tests.
    if (reading.wait_for(5s) != std::future_status::ready) {
        ADD_FAILURE() << "reading " << path << " blocked";
        std::abort(); // the reader cannot be cancelled; leaving it would hang the test
    }
    // Reached only when the future is ready, so get does not wait.
    auto [status, got] = reading.get();
    bytes = got;
    return status;
}

} // namespace

TEST(RegularFile, ReadsARegularFileWithinItsBound)
{
    test::TempDir dir;
    test::WriteFile(dir / "a.txt", "line one\nline two\n");
    std::string bytes;
    EXPECT_EQ(ReadWithin(dir / "a.txt", 100, bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, "line one\nline two\n");
    // The text is 18 bytes, so a bound equal to the size is accepted: the bound is inclusive.
    EXPECT_EQ(ReadWithin(dir / "a.txt", 18, bytes), FileStatus::Ok) << "a file exactly at the bound";

    test::WriteFile(dir / "empty", "");
    // A bound of zero still reads an empty file.
    EXPECT_EQ(ReadWithin(dir / "empty", 0, bytes), FileStatus::Ok);
    EXPECT_EQ(bytes, "");
}

TEST(RegularFile, RefusesWhatIsNotARegularFileWithoutBlocking)
{
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The links are followed, so a link to a character device or to a FIFO is judged by its
    // target, and a link to nothing counts as missing.
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_symlink(dir / "fifo", dir / "link-to-fifo");
    std::filesystem::create_directory(dir / "folder");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");

    const struct {
        const char* name;
        FileStatus status;
    } cases[] = {
        {"fifo", FileStatus::NotRegular},
        {"zero", FileStatus::NotRegular},
        {"link-to-fifo", FileStatus::NotRegular},
        {"folder", FileStatus::NotRegular},
        {"dangling", FileStatus::Missing},
        {"nothing-here", FileStatus::Missing},
    };
    for (const auto& c : cases) {
        // Starting from a non-empty string shows that every failure clears the output, not just
        // leaves it alone.
        std::string bytes = "stale";
        EXPECT_EQ(ReadWithin(dir / c.name, bounds::kMiB, bytes), c.status) << c.name;
        EXPECT_EQ(bytes, "") << c.name;
    }
}

TEST(RegularFile, RefusesAFileLargerThanTheBound)
{
    test::TempDir dir;
    // One byte over the bound of 1000.
    test::WriteFile(dir / "big", std::string(1001, 'x'));
    std::string bytes;
    EXPECT_EQ(ReadWithin(dir / "big", 1000, bytes), FileStatus::TooLarge);
    EXPECT_EQ(bytes, "");
    std::vector<uint8_t> raw;
    // The vector overload applies the same bound, and a bound of 1001 admits the same file.
    EXPECT_EQ(ReadRegularFile(dir / "big", 1000, raw), FileStatus::TooLarge);
    EXPECT_EQ(ReadRegularFile(dir / "big", 1001, raw), FileStatus::Ok);
    EXPECT_EQ(raw.size(), 1001u);
}

TEST(RegularFile, OpenGivesABlockingDescriptorOfARegularFile)
{
    test::TempDir dir;
    test::WriteFile(dir / "a", "abc");
    FileStatus status;
    RegularFile file = RegularFile::Open(dir / "a", status);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(status, FileStatus::Ok);
    EXPECT_EQ(file.Size(), 3u);
    // The returned descriptor must have O_NONBLOCK cleared, so later reads on it block normally.
    EXPECT_EQ(::fcntl(file.Descriptor(), F_GETFL) & O_NONBLOCK, 0);

    // Root can read a file with mode 0, so the unreadable case is only checked for other users.
    if (::geteuid() != 0) {
        test::WriteFile(dir / "secret", "x");
        ::chmod((dir / "secret").c_str(), 0);
        EXPECT_FALSE(RegularFile::Open(dir / "secret", status).IsOpen());
        EXPECT_EQ(status, FileStatus::Unreadable);
    }
}

TEST(RegularFile, DescribesEachFailure)
{
    EXPECT_EQ(DescribeFileStatus(FileStatus::Ok), "");
    EXPECT_EQ(DescribeFileStatus(FileStatus::NotRegular), "is not a regular file");
    // A bound of 16 MiB is described in MB, while 1000 is described in bytes.
    EXPECT_EQ(DescribeFileStatus(FileStatus::TooLarge, 16 * bounds::kMiB), "is larger than 16 MB");
    EXPECT_EQ(DescribeFileStatus(FileStatus::TooLarge, 1000), "is larger than 1000 bytes");
}
