/*
 * Builds paths inside the order folder, stamps files so that a rewrite can be told apart, and
 * holds a cross-process flock on the folder's lock file for an OrderLock's lifetime.
 */
#include "settings/OrderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vm {

std::string OrderFolderIn(const std::string& dataDir) { return dataDir + "/order"; }

FileStamp FileStampOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    // The modification time is folded into nanoseconds, so 2 s and 5 ns give 2000000005. Equality
    // then compares the inode, size and time together.
    return {uint64_t(info.st_ino), uint64_t(info.st_size),
            int64_t(info.st_mtim.tv_sec) * 1000000000 + int64_t(info.st_mtim.tv_nsec)};
}

OrderLock::OrderLock(const std::string& orderFolder)
{
    const std::string file = LockFile(orderFolder);
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // ENOENT here means the folder is missing. The folder is created once and the open retried; if
    // that fails too, the object holds no lock.
    if (fd_ < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(orderFolder, ec);
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    }
    if (fd_ < 0)
        return;
    // A wait interrupted by a signal is resumed. Any other failure closes the file, and the work
    // goes on unlocked.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

OrderLock::~OrderLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the only descriptor drops the lock
}

} // namespace vm
