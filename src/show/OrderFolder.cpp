#include "show/OrderFolder.h"

#include "util/AtomicFile.h"
#include "util/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vm {
namespace {

constexpr size_t kHeadBytes = 256;
// The position file's size while its text fits: one page, overwritten in place by
// one write at offset 0, which a killed process completes or never starts. A
// rename over the old file costs a quarter of a millisecond on ext4, which
// starts writing the new file's data out at once.
constexpr size_t kPositionSlot = 4096;

// Overwrites a file of exactly `bytes.size()` bytes in place; false when there
// is no such regular file.
bool OverwriteInPlace(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    bool done = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && uint64_t(info.st_size) == bytes.size();
    if (done) {
        ssize_t n = 0;
        do
            n = ::pwrite(fd, bytes.data(), bytes.size(), 0);
        while (n < 0 && errno == EINTR);
        done = n == ssize_t(bytes.size());
    }
    ::close(fd);
    return done;
}

std::optional<std::string> ReadBounded(const std::string& path, size_t bound)
{
    std::string bytes;
    if (ReadRegularFile(path, bound, bytes) != FileStatus::Ok)
        return std::nullopt;
    return bytes;
}

} // namespace

OrderFolder::OrderFolder(const std::string& dataDir) : folder_(OrderFolderIn(dataDir)), marks_(dataDir) {}

std::optional<StoredCycle> OrderFolder::ReadCycle() const
{
    const auto bytes = ReadBounded(CycleFile(), kCycleBound);
    return bytes ? ParseCycle(*bytes) : std::nullopt;
}

std::string OrderFolder::ReadCycleId() const
{
    FileStatus status = FileStatus::Ok;
    RegularFile file = RegularFile::Open(CycleFile(), status);
    if (!file.IsOpen())
        return {};
    char head[kHeadBytes];
    ssize_t n = 0;
    do
        n = ::read(file.Descriptor(), head, sizeof head);
    while (n < 0 && errno == EINTR);
    return n > 0 ? ParseCycleId(std::string_view(head, size_t(n))) : std::string();
}

std::optional<StoredPosition> OrderFolder::ReadPosition() const
{
    const auto bytes = ReadBounded(PositionFile(), kSmallBound);
    return bytes ? ParsePosition(*bytes) : std::nullopt;
}

std::optional<StoredSequence> OrderFolder::ReadSequence() const
{
    const auto bytes = ReadBounded(SequenceFile(), kSmallBound);
    return bytes ? ParseSequence(*bytes) : std::nullopt;
}

std::optional<StoredMarks> OrderFolder::ReadMarks() const { return marks_.ReadWithLockHeld(); }

void OrderFolder::WriteCycle(const StoredCycle& cycle) const { WriteFileAtomically(CycleFile(), FormatCycle(cycle)); }

void OrderFolder::WritePosition(const StoredPosition& position) const
{
    // Rewritten at every step: a flush would cost milliseconds, and a power cut
    // that loses it only brings back the cycle file's own position. Empty lines
    // pad it to its slot; readers pass over them.
    std::string text = FormatPosition(position);
    if (text.size() <= kPositionSlot) {
        text.resize(kPositionSlot, '\n');
        if (OverwriteInPlace(PositionFile(), text))
            return;
    }
    WriteFileAtomically(PositionFile(), text, FlushTo::Cache);
}

void OrderFolder::WriteSequence(const StoredSequence& sequence) const
{
    WriteFileAtomically(SequenceFile(), FormatSequence(sequence), FlushTo::Cache);
}

void OrderFolder::WriteMarks(const StoredMarks& marks) const { marks_.WriteWithLockHeld(marks); }

FileStamp OrderFolder::CycleStamp() const { return FileStampOf(CycleFile()); }
FileStamp OrderFolder::MarksStamp() const { return marks_.Stamp(); }

void OrderFolder::RemoveOrder() const
{
    for (const std::string& file : {CycleFile(), PositionFile(), SequenceFile()})
        ::unlink(file.c_str());
}

} // namespace vm
