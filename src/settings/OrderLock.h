#pragma once
// The folder "order" of the data folder keeps the photo order between starts and
// the marks (favourites, hidden photos). The show, the preview and the settings
// dialog change its files from separate processes; each change is a read and a
// write under one exclusive lock on the folder's file "lock".
#include <cstdint>
#include <string>

namespace vm {

std::string OrderFolderIn(const std::string& dataDir);

// What tells a file rewritten by someone else from the one we read.
struct FileStamp {
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
// All zero for a file that can't be looked at.
FileStamp FileStampOf(const std::string& path);

// An exclusive flock on the folder's lock file for the object's lifetime; the
// kernel drops it when the process dies. Without a usable folder it holds
// nothing and the work goes on unlocked. The lock orders processes (and
// objects), not threads: a second OrderLock in a thread that holds one waits
// for ever.
class OrderLock {
public:
    explicit OrderLock(const std::string& orderFolder);
    ~OrderLock();
    OrderLock(const OrderLock&) = delete;
    OrderLock& operator=(const OrderLock&) = delete;

    static std::string LockFile(const std::string& orderFolder) { return orderFolder + "/lock"; }

private:
    int fd_ = -1;
};

} // namespace vm
