/*
 * Opens files from outside the program only when they are regular files, and reads them whole
 * under a size bound the caller gives. Open first opens without blocking so a FIFO cannot stall
 * it, checks the type with fstat, and then switches the descriptor back to blocking reads. The
 * RegularFile it returns owns the descriptor and closes it unless Release hands it on.
 * ReadBounded, behind both ReadRegularFile overloads, refuses a file whose fstat size already
 * passes the bound, then reads to end of file, letting its buffer grow to one byte past the bound
 * to catch a file that grew. DescribeFileStatus turns a status into the reason text for a message.
 */
#include "util/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vm {

// Takes over the descriptor and sets the source to -1 so its destructor does not close it; the
// source keeps its size_.
RegularFile::RegularFile(RegularFile&& other) noexcept : fd_(other.fd_), size_(other.size_)
{
    other.fd_ = -1;
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    // Without this check a self-move would close fd_ and then keep the closed number.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        size_ = other.size_;
        other.fd_ = -1;
    }
    return *this;
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// Returns -1 if nothing is open; afterwards this object no longer closes the descriptor, and Size
// still reports the old value.
int RegularFile::Release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

RegularFile RegularFile::Open(const std::string& path, FileStatus& status)
{
    RegularFile file;
    int fd;
    // The open is retried while a signal interrupts it; any other failure leaves errno as open set
    // it, for the classification below.
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // ENXIO: a FIFO opened for writing only; EISDIR cannot happen read-only.
        status = errno == ENOENT || errno == ENOTDIR ? FileStatus::Missing
            : errno == ENXIO                         ? FileStatus::NotRegular
                                                     : FileStatus::Unreadable;
        return file;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        status = FileStatus::Unreadable;
        return file;
    }
    // A folder opens read-only without error, so it is caught here as NotRegular, along with
    // devices and FIFOs that the non-blocking open let through.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        status = FileStatus::NotRegular;
        return file;
    }
    // Clearing O_NONBLOCK makes later reads wait for data as usual; if the flags cannot be read or
    // set, the file is refused as Unreadable rather than handed out non-blocking.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        status = FileStatus::Unreadable;
        return file;
    }
    file.fd_ = fd;
    // Taken at open time; the reads may later find more or fewer bytes.
    file.size_ = uint64_t(st.st_size);
    status = FileStatus::Ok;
    return file;
}

namespace {

// Buffer is std::string or std::vector<uint8_t>; only clear, resize, size and data are used.
template <typename Buffer>
FileStatus ReadBounded(const std::string& path, size_t maxBytes, Buffer& bytes)
{
    bytes.clear();
    FileStatus status;
    RegularFile file = RegularFile::Open(path, status);
    if (!file.IsOpen())
        return status;
    // The uint64_t size is checked before any allocation, so the size_t conversion below never
    // exceeds maxBytes.
    if (file.Size() > maxBytes)
        return FileStatus::TooLarge;
    // One byte more than the bound tells a file that grew since fstat.
    bytes.resize(size_t(file.Size()) + 1);
    size_t done = 0;
    for (;;) {
        // When the buffer is full, a size already past the bound means more than maxBytes arrived;
        // otherwise the buffer doubles, capped at maxBytes + 1. Example: maxBytes 100 and fstat
        // size 10 give 11 bytes; a file that keeps growing fills 11, 22, 44, 88, then 101, and
        // filling 101 returns TooLarge.
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes) {
                bytes.clear();
                return FileStatus::TooLarge;
            }
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t n = ::read(file.Descriptor(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            bytes.clear();
            return FileStatus::Unreadable;
        }
        // End of file; a file that shrank since fstat simply stops here with fewer bytes.
        if (n == 0)
            break;
        done += size_t(n);
    }
    if (done > maxBytes) {
        bytes.clear();
        return FileStatus::TooLarge;
    }
    // Drops the unused tail, so the buffer holds exactly the bytes read.
    bytes.resize(done);
    return FileStatus::Ok;
}

} // namespace

FileStatus ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes)
{
    return ReadBounded(path, maxBytes, bytes);
}

FileStatus ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes)
{
    return ReadBounded(path, maxBytes, bytes);
}

std::string DescribeFileStatus(FileStatus status, size_t maxBytes)
{
    switch (status) {
    case FileStatus::Ok:
        return {};
    case FileStatus::Missing:
        return "does not exist";
    case FileStatus::NotRegular:
        return "is not a regular file";
    case FileStatus::TooLarge:
        // The MB form is used only for whole mebibytes: 16 * kMiB gives "is larger than 16 MB",
        // while 1500000 gives "is larger than 1500000 bytes", and the default 0 gives "is larger
        // than 0 bytes".
        if (maxBytes >= bounds::kMiB && maxBytes % bounds::kMiB == 0)
            return "is larger than " + std::to_string(maxBytes / bounds::kMiB) + " MB";
        return "is larger than " + std::to_string(maxBytes) + " bytes";
    case FileStatus::Unreadable:
        return "cannot be read";
    }
    // Reached only for a value outside the listed enumerators.
    return "cannot be read";
}

} // namespace vm
