// The non-blocking movement's worker: begin, steps, end, and the idle event
// that the component waits on, whatever the steps do.
#include "character/MoverThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace vm {
namespace {

// Every wait is bounded, so a worker that never reaches idle fails the test instead of hanging it.
constexpr int kDeadlineMs = 5000;

struct Case {
    const char* name;
    bool begins;
    int stepsBeforeArrival;
    bool stepThrows;
    bool cancelled;
    const char* expected; // b: begin, s: step, e: end
};

class MoverThreadCases : public ::testing::TestWithParam<Case> {};

TEST_P(MoverThreadCases, EndsIdleAfterTheStepsItShouldTake)
{
    const Case& c = GetParam();
    std::string calls; // only the worker writes it until Idle
    std::atomic<int> steps{0};
    MoverThread mover;
    mover.Start({.begin = [&] { calls += 'b'; return c.begins; },
                 .step = [&] {
                     calls += 's';
                     if (c.stepThrows)
                         throw std::runtime_error("no room");
                     // With stepsBeforeArrival 3, the counts 1 and 2 return true and 3 returns
                     // false, which gives the three s in "bssse".
                     return ++steps < c.stepsBeforeArrival;
                 },
                 .end = [&] { calls += 'e'; },
                 .cancelled = [&] { return c.cancelled; }});
    // calls may be read only after the idle event is set. Join then waits for the worker before
    // the captured locals go out of scope.
    ASSERT_TRUE(mover.IdleEvent().WaitFor(kDeadlineMs));
    mover.Join();
    EXPECT_EQ(calls, c.expected);
    EXPECT_FALSE(mover.Starting());
}

// When begin returns false, no step runs and end is skipped. A throwing step, or a cancellation
// seen after the first step, still ends with e.
INSTANTIATE_TEST_SUITE_P(Cases, MoverThreadCases,
                         ::testing::Values(Case{"Arrives", true, 3, false, false, "bssse"},
                                           Case{"NothingToMove", false, 3, false, false, "b"},
                                           Case{"AFailedStepStillEnds", true, 3, true, false, "bse"},
                                           Case{"CancelledAfterOneStep", true, 3, false, true, "bse"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoverThread, StartingUntilTheMovementHasBegun)
{
    ManualResetEvent mayBegin;
    ManualResetEvent begun;
    MoverThread mover;
    EXPECT_TRUE(mover.Idle());
    // begin holds the worker until mayBegin is set, so Starting is seen true and Idle false before
    // the worker calls Begun.
    mover.Start({.begin = [&] { mayBegin.WaitFor(kDeadlineMs); mover.Begun(); begun.Set(); return false; },
                 .step = [] { return false; },
                 .end = [] {},
                 .cancelled = [] { return false; }});
    EXPECT_TRUE(mover.Starting());
    EXPECT_FALSE(mover.Idle());
    mayBegin.Set();
    ASSERT_TRUE(begun.WaitFor(kDeadlineMs));
    ASSERT_TRUE(mover.IdleEvent().WaitFor(kDeadlineMs));
    EXPECT_FALSE(mover.Starting());
}

TEST(MoverThread, ASecondStartWaitsForTheFirstWorker)
{
    std::atomic<int> running{0}, most{0};
    auto steps = [&] {
        return MoverThread::Steps{.begin = [&] {
                                      // most records the highest number of movements begun but not
                                      // yet ended. A value of 1 shows the second Start did not
                                      // begin until the first worker had run end.
                                      most = std::max(most.load(), ++running);
                                      return true;
                                  },
                                  .step = [] { return false; },
                                  .end = [&] { --running; },
                                  .cancelled = [] { return false; }};
    };
    MoverThread mover;
    mover.Start(steps());
    mover.Start(steps());
    ASSERT_TRUE(mover.IdleEvent().WaitFor(kDeadlineMs));
    mover.Join();
    EXPECT_EQ(most, 1);
    EXPECT_EQ(running, 0);
}

} // namespace
} // namespace vm
