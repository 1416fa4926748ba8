/*
 * Tests TerminationSignals, which while alive installs handlers for SIGTERM, SIGINT and SIGHUP
 * that only write the signal number into a pipe. Take reads one queued number without blocking and
 * returns 0 when none waits, and ReadFd exposes the read end for polling. Destroying it puts back
 * the handlers that were there before.
 */
#include "platform/TerminationSignals.h"

#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>

using namespace vm;

namespace {

bool Readable(int fd)
{
    // A timeout of 0 makes poll only check readiness, never wait.
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1;
}

} // namespace

TEST(TerminationSignals, EachSignalArrivesThroughThePipeInOrder)
{
    TerminationSignals signals;
    EXPECT_FALSE(Readable(signals.ReadFd()));
    EXPECT_EQ(signals.Take(), 0); // nothing waiting: no block
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::raise(s); // the process lives on: the handler only writes
    EXPECT_TRUE(Readable(signals.ReadFd()));
    EXPECT_EQ(signals.Take(), SIGTERM);
    EXPECT_EQ(signals.Take(), SIGINT);
    EXPECT_EQ(signals.Take(), SIGHUP);
    EXPECT_EQ(signals.Take(), 0);
}

TEST(TerminationSignals, ThePreviousHandlersComeBack)
{
    ::signal(SIGHUP, SIG_IGN);
    {
        TerminationSignals signals;
        struct sigaction now {};
        ::sigaction(SIGHUP, nullptr, &now);
        EXPECT_NE(now.sa_handler, SIG_IGN);
    }
    struct sigaction after {};
    ::sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    ::signal(SIGHUP, SIG_DFL);
    TerminationSignals again; // and a new one can be made
    EXPECT_GE(again.ReadFd(), 0);
}
