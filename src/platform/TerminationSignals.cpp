/*
 * Routes SIGTERM, SIGINT and SIGHUP through one process-wide non-blocking pipe: the handler writes
 * the signal number as a single byte, and Take reads one byte back. The constructor refuses to run
 * while the pipe is open. It saves the previous handlers in the order of kSignals, and the
 * destructor restores them in that order before closing the pipe.
 */
#include "platform/TerminationSignals.h"

#include "util/Error.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vm {
namespace {

int pipeFds[2] = {-1, -1};
std::array<struct sigaction, 3> previous{};

void Handler(int signal)
{
    // errno is restored because write can change it under the code the signal interrupted.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // The pipe is non-blocking, so when it is full the byte is dropped rather than the handler
    // blocking.
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &number, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals()
{
    // kSignals spells out the numbers, and this check ties them to the platform's values.
    static_assert(SIGTERM == 15 && SIGINT == 2 && SIGHUP == 1);
    if (pipeFds[0] >= 0)
        throw Error("the signal pipe exists already");
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw Error("can't create the signal pipe");
    struct sigaction action {};
    action.sa_handler = Handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume.
    action.sa_flags = SA_RESTART;
    size_t i = 0;
    for (int signal : kSignals)
        ::sigaction(signal, &action, &previous[i++]);
}

TerminationSignals::~TerminationSignals()
{
    size_t i = 0;
    for (int signal : kSignals)
        ::sigaction(signal, &previous[i++], nullptr);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    // Resetting the descriptors lets a later instance be created.
    pipeFds[0] = pipeFds[1] = -1;
}

int TerminationSignals::ReadFd() const { return pipeFds[0]; }

int TerminationSignals::Take()
{
    unsigned char number = 0;
    // On an empty pipe the non-blocking read fails, so Take returns 0.
    return ::read(pipeFds[0], &number, 1) == 1 ? number : 0;
}

} // namespace vm
