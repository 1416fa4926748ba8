#pragma once
// Opening files that come from outside the program. A FIFO, a device or a folder under a
// name we expect to be a file must neither block us (a FIFO without a writer blocks open()
// and read() for ever) nor feed us without end (/dev/zero): only regular files are opened,
// and whole-file reads stop at a bound chosen for each format.
// All functions are plain system calls and safe on any thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vm {

enum class FileStatus {
    Ok,
    Missing,    // no such file (or a dangling link)
    NotRegular, // a FIFO, device, socket or folder
    TooLarge,   // larger than the bound the caller gave
    Unreadable, // permissions or an I/O error
};

// An open, read-only descriptor of a regular file; closes itself.
class RegularFile {
public:
    RegularFile() = default;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    ~RegularFile();

    // Opens with O_NONBLOCK so a FIFO cannot block, checks with fstat that it is a
    // regular file, then clears O_NONBLOCK. `status` says why it failed.
    static RegularFile Open(const std::string& path, FileStatus& status);

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    // The size fstat reported at opening.
    uint64_t Size() const { return size_; }
    // Hands the descriptor over to the caller, who closes it.
    int Release();

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

// Reads a whole regular file of at most `maxBytes` bytes into `bytes` (cleared first).
// A file that grows past the bound while it is read is TooLarge too.
FileStatus ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes);
FileStatus ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

// "is not a regular file", "is larger than 16 MB", ...: the reason, for messages that
// already name the file. Empty for Ok.
std::string DescribeFileStatus(FileStatus status, size_t maxBytes = 0);

// The bounds of the formats we read whole, in one place so they can be compared.
namespace bounds {
constexpr size_t kMiB = size_t(1) << 20;
constexpr size_t kSettingsFile = 64 * kMiB;    // 25,000 folder values are ~2 MB
constexpr size_t kLanguageFile = 1 * kMiB;     // ~300 texts; ours are 8 KB
constexpr size_t kDescriptionFile = 16 * kMiB; // 100,000 photos of one folder, 160 bytes a line
constexpr size_t kHiddenList = 4 * kMiB;       // 100,000 names of one folder
constexpr size_t kPlaylist = 16 * kMiB;        // 100,000 paths of 160 bytes
constexpr size_t kActorLibrary = 64 * kMiB;    // the default library is 350 KB
constexpr size_t kIniFile = 1 * kMiB;          // our small win.ini
constexpr size_t kTemplateFile = 1 * kMiB;     // a caption template
constexpr size_t kPhotoDatesFile = 64 * kMiB;  // 300,000 photos of 200 bytes a line
} // namespace bounds

} // namespace vm
