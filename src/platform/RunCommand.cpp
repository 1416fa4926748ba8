/*
 * Runs a program directly through posix_spawnp. Its standard input comes from /dev/null, and its
 * standard output and error both go to one pipe. The parent drains that pipe in short polls and
 * checks the child with WNOHANG until the child ends or the time limit passes. CommandLineText
 * only builds the quoted text for messages.
 */
#include "platform/RunCommand.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vm {
namespace {

constexpr size_t kOutputLimit = 64 * 1024; // enough for any message worth showing

bool NeedsQuotes(const std::string& arg)
{
    // Quotes an argument that is empty or holds a space, tab, quote, backslash, $ or backtick.
    return arg.empty() || arg.find_first_of(" \t'\"\\$`") != std::string::npos;
}

} // namespace

std::string CommandLineText(const std::vector<std::string>& argv)
{
    std::string text;
    for (const std::string& arg : argv) {
        if (!text.empty())
            text += ' ';
        if (!NeedsQuotes(arg)) {
            text += arg;
            continue;
        }
        text += '\'';
        for (char c : arg)
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        text += '\'';
    }
    return text;
}

CommandResult RunCommand(const std::vector<std::string>& argv, int timeLimitMs)
{
    CommandResult result;
    if (argv.empty())
        return result;
    int pipeFds[2];
    // O_CLOEXEC keeps the pipe out of other children; the copies dup2 makes onto 1 and 2 are not
    // close-on-exec.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp looks up args[0] in PATH.
    const int spawnError = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawnError != 0) {
        ::close(pipeFds[0]);
        return result;
    }
    result.started = true;

    // Wait for the program itself, not for its pipe: a helper it leaves behind
    // may hold the pipe open for as long as it runs.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeLimitMs);
    char buffer[4096];
    auto readAvailable = [&](int waitMs) {
        pollfd fd{pipeFds[0], POLLIN, 0};
        // After the first data, waitMs drops to 0 so the rest drains without waiting; end of file
        // or a read error returns.
        while (::poll(&fd, 1, waitMs) > 0 && (fd.revents & POLLIN)) {
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n <= 0)
                return;
            // Output past the limit is still read and thrown away, so the child never blocks on a
            // full pipe; one read can run up to 4096 bytes past the limit.
            if (result.output.size() < kOutputLimit)
                result.output.append(buffer, size_t(n));
            waitMs = 0;
        }
    };
    int status = 0;
    bool ended = false;
    while (!ended) {
        readAvailable(20);
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // EINTR just loops again; any other waitpid error ends the wait.
        ended = done == pid || (done < 0 && errno != EINTR);
        if (!ended && Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            // Reaps the killed child, retrying on EINTR.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            ::close(pipeFds[0]);
            return result; // exitCode stays -1
        }
    }
    // Collects whatever the child wrote just before it ended.
    readAvailable(0);
    ::close(pipeFds[0]);
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace vm
