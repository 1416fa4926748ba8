// Waits on the pump's thread keep dispatching; elsewhere they are plain.
#include "character/WaitWithMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vm {
namespace {

// A pump for the thread that made it; counts its rounds and can report a quit.
struct CountingPump : IMessagePump {
    // This is captured when the fixture is built, so only the test's own thread counts as the pump
    // thread.
    std::thread::id owner = std::this_thread::get_id();
    std::atomic<int> rounds{0};
    int quitAfter = -1; // rounds until a quit is dispatched; -1 never
    ManualResetEvent* setAfterRounds = nullptr;
    int setAt = 0;

    bool OnPumpThread() const override { return std::this_thread::get_id() == owner; }
    bool DispatchPending() override
    {
        ++rounds;
        if (setAfterRounds && rounds == setAt)
            setAfterRounds->Set(); // as a dispatched handler would
        // Returning false reports a quit. With quitAfter 3, rounds 1 and 2 return true and round 3
        // returns false, which ends the wait.
        return quitAfter < 0 || rounds < quitAfter;
    }
};

struct PumpFixture : testing::Test {
    CountingPump pump;
    // The pump is installed before each test and removed after it, so no later wait reaches a pump
    // that is gone.
    void SetUp() override { SetMessagePump(&pump); }
    void TearDown() override { SetMessagePump(nullptr); }
};

TEST_F(PumpFixture, KeepsDispatchingUntilTheEventIsSetFromAnotherThread)
{
    ManualResetEvent event;
    std::thread setter([&] {
        while (pump.rounds < 3)
            std::this_thread::yield();
        event.Set();
    });
    EXPECT_TRUE(WaitWithMessages(event, kInfinite));
    setter.join();
    EXPECT_GE(pump.rounds, 3);
}

TEST_F(PumpFixture, AnEventSetByADispatchedHandlerEndsTheWait)
{
    ManualResetEvent event;
    pump.setAfterRounds = &event;
    pump.setAt = 2;
    EXPECT_TRUE(WaitWithMessages(event, kInfinite));
    // The event is set during round 2 and the wait ends right after that round, so exactly two
    // rounds run.
    EXPECT_EQ(pump.rounds, 2);
}

TEST_F(PumpFixture, ReturnsAtOnceWhenAnEventIsSetAlready)
{
    ManualResetEvent event(true);
    EXPECT_TRUE(WaitWithMessages(event, kInfinite));
    EXPECT_EQ(pump.rounds, 0);
}

TEST_F(PumpFixture, TimesOutAfterDispatchingMeanwhile)
{
    const ManualResetEvent never;
    // A 30 ms limit on an event that is never set returns false after dispatching at least twice.
    // SleepWithMessages keeps dispatching as well.
    EXPECT_FALSE(WaitWithMessages(never, 30));
    EXPECT_GE(pump.rounds, 2);
    const int before = pump.rounds;
    SleepWithMessages(20);
    EXPECT_GT(pump.rounds, before) << "a sleep that keeps painting";
}

TEST_F(PumpFixture, ReturnsAtOnceAfterAQuit)
{
    const ManualResetEvent never;
    pump.quitAfter = 3;
    EXPECT_FALSE(WaitWithMessages(never, kInfinite));
    EXPECT_EQ(pump.rounds, 3);
}

TEST_F(PumpFixture, OtherThreadsWaitPlainly)
{
    ManualResetEvent event;
    bool result = false;
    std::thread waiter([&] { result = WaitWithMessages(event, kInfinite); });
    event.Set();
    waiter.join();
    EXPECT_TRUE(result);
    // Waits on threads other than the owner never call DispatchPending, whether the event is set
    // or the time runs out.
    EXPECT_EQ(pump.rounds, 0);
    const ManualResetEvent never;
    std::thread([&] { EXPECT_FALSE(WaitWithMessages(never, 10)); }).join();
    EXPECT_EQ(pump.rounds, 0);
}

} // namespace
} // namespace vm
