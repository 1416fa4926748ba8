/*
 * Replaces a file's whole contents by writing a uniquely named temporary file in the same folder
 * and renaming it over the target. Until the rename, the old file is untouched. Every failure path
 * removes the temporary file and throws an error naming the target and the system reason. The read
 * helper defers to the regular-file reader with a size limit.
 */
#include "util/AtomicFile.h"

#include "util/Error.h"
#include "util/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <unistd.h>

namespace vm {

void WriteFileAtomically(const std::string& path, std::string_view bytes, FlushTo flush)
{
    namespace fs = std::filesystem;
    // Takes err as a parameter because errno must be captured before close or unlink can change
    // it.
    auto fail = [&](const std::string& what, int err) {
        throw Error("Cannot write \"" + path + "\": " + what + ": " + std::strerror(err));
    };
    std::error_code ec;
    const fs::path target(path);
    // A directory that cannot be created is not reported here; mkstemp then fails and reports it
    // instead.
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);

    std::string temp = path + ".XXXXXX";
    // mkstemp replaces the XXXXXX in place and creates the file with owner-only permissions, which
    // fchmod later widens to 0644.
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        fail("cannot create a temporary file", errno);
    size_t done = 0;
    // write may store fewer bytes than asked, so the loop continues from done. It retries when a
    // signal interrupts the call.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            fail("write failed", err);
        }
        done += size_t(n);
    }
    ::fchmod(fd, 0644);
    // With FlushTo::Cache the fsync is skipped, but close is still checked.
    if ((flush == FlushTo::Disk && ::fsync(fd) != 0) || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        fail("flush failed", err);
    }
    // The temporary file sits in the target's own directory, so rename stays on one filesystem and
    // swaps the file in a single step.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        fail("rename failed", err);
    }
}

bool ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes)
{
    return ReadRegularFile(path, maxBytes, bytes) == FileStatus::Ok;
}

} // namespace vm
