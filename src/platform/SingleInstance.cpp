#include "platform/SingleInstance.h"

#include "platform/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vm {

SingleInstance::SingleInstance(const std::string& name)
{
    const std::string folder = Paths::RuntimeDir();
    if (const std::string problem = Paths::MakePrivateFolder(folder); !problem.empty()) {
        error_ = problem;
        return;
    }
    const std::string path = folder + "/" + name;
    // No following links: the folder is ours, but a link in it could still point elsewhere.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = "can't create the lock file " + path + ": " + std::strerror(errno);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            outcome_ = Outcome::Busy;
        } else {
            error_ = "can't lock " + path + ": " + std::strerror(why);
        }
        return;
    }
    fd_ = fd;
    outcome_ = Outcome::Acquired;
}

SingleInstance::~SingleInstance()
{
    if (fd_ >= 0)
        ::close(fd_); // closing drops the lock
}

} // namespace vm
