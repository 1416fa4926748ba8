/*
 * Opens a photo path and reads its bytes for the decoders that work in memory. OpenPhotoFile
 * refuses what RegularFile::Open cannot open and empty files; ReadPhotoFile then reads the whole
 * file within a bound, and ReadPhotoHead reads only its first bytes. Both read with pread from
 * offset 0, so neither moves the descriptor's position and they can be called in either order.
 */
#include "photos/PhotoFile.h"

#include "photos/PictureBounds.h"
#include "util/Error.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace vm {
namespace {

// pread until `count` bytes or the end; the file position is left alone.
size_t ReadAt(int fd, uint8_t* into, size_t count)
{
    // pread may return fewer bytes than asked, so it loops; EINTR is retried, and 0 means the end,
    // leaving a shorter result.
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, into + done, count - done, off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Error("it cannot be read");
        if (n == 0)
            break;
        done += size_t(n);
    }
    return done;
}

} // namespace

RegularFile OpenPhotoFile(const std::string& path)
{
    FileStatus status;
    RegularFile file = RegularFile::Open(path, status);
    if (!file.IsOpen())
        throw Error("it " + DescribeFileStatus(status));
    if (file.Size() == 0)
        throw Error("the file is empty");
    return file;
}

std::vector<uint8_t> ReadPhotoFile(const RegularFile& file)
{
    // Example: a budget of 2 GiB allows a file of 512 MiB, since 1 GiB is the larger of the two.
    const uint64_t bound = std::min<uint64_t>(kMaxPhotoFileBytes, DecodeMemoryBudget() / 4);
    if (file.Size() > bound)
        throw Error("the file is larger than " + MegabyteText(bound) + ", more than a photo may be");
    std::vector<uint8_t> bytes(size_t(file.Size()));
    // The vector is trimmed to what was read, in case the file shrank after its size was taken;
    // bytes beyond that size are not read.
    bytes.resize(ReadAt(file.Descriptor(), bytes.data(), bytes.size()));
    // The file may have become empty since OpenPhotoFile checked it.
    if (bytes.empty())
        throw Error("the file is empty");
    return bytes;
}

std::vector<uint8_t> ReadPhotoHead(const RegularFile& file, size_t count)
{
    std::vector<uint8_t> bytes(count);
    bytes.resize(ReadAt(file.Descriptor(), bytes.data(), count));
    return bytes;
}

} // namespace vm
