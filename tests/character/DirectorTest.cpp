// The director: requests one after another, graceful leaving (exit branches,
// return animations, the special returns), idling, waits, updates, stops and
// shutdown. Tests follow the callbacks instead of sleeping; the few checks that
// something does NOT happen give it a short while.
#include "PlayTestSupport.h"
#include "character/oaDirect.h"

#include "support/CaseName.h"
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

namespace vm {
namespace {

using namespace testlib;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Lines = std::vector<std::string>;

// The CPU time the process has used, in milliseconds; comparing it across a sleep shows whether a
// thread was busy-waiting.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// A loop (0, 1, 0, 1, ...) with exit branches to frame 2 from both looping frames.
TAnimationImage LoopWithExit()
{
    return Exit(Exit(Branch(Frames({1, 1, 1}), 1, 0, 100, 0), 0, 2), 1, 2);
}

// Each test writes a library to a temporary file and plays it through a fresh director, logging
// callbacks as text.
struct DirectorFixture : testing::Test {
    TempFile file;
    EventLog log;
    std::unique_ptr<TAssistantDirector> director;
    TAssistantDirector::IdleCallback onIdle; // set before Start to hear idle ticks

    // Logs "start NAME", "end NAME" and "frame NAME:I".
    void Start(std::vector<TestAnimation> animations, bool autoIdle = false, uint16_t idleMs = 1)
    {
        director = std::make_unique<TAssistantDirector>();
        TAssistantDirector* d = director.get(); // callbacks may run while the pointer is being reset
        d->OnRequestStart = [this](TAssistantDirector& d, TRequestId id) { log.Add("start " + Name(d, id)); };
        d->OnRequestEnd = [this](TAssistantDirector& d, TRequestId id) { log.Add("end " + Name(d, id)); };
        d->OnIdleRequest = onIdle;
        // The lambda captures the raw pointer `d`, not `director`, so it does not read the
        // unique_ptr while it is being reset.
        d->Engine().OnFrame = [this, d](TAssistantEngine& e) {
            log.Add("frame " + Name(*d, e.CurrentAnimation()) + ":" + std::to_string(e.CurrentFrame()));
        };
        // Equal minimum and maximum idle times make the idle ticks come at a fixed interval.
        director->SetAutoIdle(autoIdle);
        director->SetMinIdleTime(idleMs);
        director->SetMaxIdleTime(idleMs);
        director->ScheduleIdle();
        // The library is opened before the director becomes active.
        director->Actor().SetFileName(WriteLibrary(file, std::move(animations)));
        director->SetActive(true);
    }
    void TearDown() override { director.reset(); }

    // The name of a request's animation in the library open now.
    static std::string Name(TAssistantDirector& d, TRequestId id)
    {
        // The actor's animation table is read under its lock, since the callbacks that call this
        // run alongside the director's own work.
        ActorLock guard(d.Actor());
        const TAnimationInfo* info = d.Actor().Animations(AnimationOf(id));
        // An animation that is not found shows up as "#N", for example after a different library
        // was opened.
        return info ? info->name : "#" + std::to_string(AnimationOf(id));
    }
    // Lines that begin with `prefix`.
    Lines Only(const std::string& prefix) const
    {
        Lines out;
        for (const std::string& line : log.Lines())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
    // Destroys the director and says how long that took.
    Clock::duration Destroy()
    {
        const auto before = Clock::now();
        director.reset();
        return Clock::now() - before;
    }
};

TEST_F(DirectorFixture, PlaysRequestsOneAfterAnother)
{
    Start({Anim("A", {}, Frames({1, 1, 1})), Anim("B", {}, Frames({1}))});
    const TRequestId a = director->Play(1);
    // Waiting for A's first frame makes sure B is queued behind a request that is already playing.
    ASSERT_TRUE(log.WaitFor("frame A:0"));
    const TRequestId b = director->Play(2);
    EXPECT_TRUE(director->IsBusy());
    EXPECT_TRUE(director->IsPending(a));
    EXPECT_TRUE(director->IsPending(b));
    EXPECT_TRUE(director->WaitFor(b));
    EXPECT_FALSE(director->IsPending(a));
    EXPECT_FALSE(director->IsPending(b));
    // The exact order shows that B starts only after A has ended, with no overlap.
    EXPECT_EQ(log.Lines(), (Lines{"start A", "frame A:0", "frame A:1", "frame A:2", "end A", "start B", "frame B:0",
                                  "end B"}));
    EXPECT_FALSE(director->IsBusy());
    EXPECT_EQ(director->LastFinished(), b);
}

TEST_F(DirectorFixture, RequestsForAnimationsTheActorLacksComeToNothing)
{
    Start({Anim("A", {60}, Frames({1}))});
    // A state that no animation has returns the null id 0.
    EXPECT_EQ(director->PlayState(64), 0u) << "no animation of that state";
    // Id 0 works with every call: it is never pending, waiting for it succeeds, and stopping it
    // does nothing.
    EXPECT_EQ(director->Play(0), 0u);
    EXPECT_TRUE(director->WaitFor(0));
    EXPECT_FALSE(director->IsPending(0));
    director->StopRequest(0);

    // An animation number the library lacks still gets an id, but nothing plays and waiting for it
    // returns.
    const TRequestId unknown = director->Play(9);
    ASSERT_NE(unknown, 0u);
    EXPECT_TRUE(director->WaitFor(unknown));
    EXPECT_TRUE(director->WaitFor(director->PlayState(60)));
    EXPECT_EQ(Only("start"), (Lines{"start A"})) << "animation 9 was dropped";
}

TEST_F(DirectorFixture, IsInactiveWithoutAnActor)
{
    // Being active is not enough without a library: Play refuses until one is opened.
    director = std::make_unique<TAssistantDirector>();
    director->SetActive(true);
    EXPECT_EQ(director->Play(1), 0u);
    director->Actor().SetFileName(WriteLibrary(file, {Anim("A", {}, Frames({1}))}));
    EXPECT_NE(director->Play(1), 0u) << "activated when the library opened";
    director->SetActive(false);
    EXPECT_EQ(director->Play(1), 0u);
}

TEST_F(DirectorFixture, WaitForGivesUpOnALoopingAnimationOnceItPlays)
{
    Start({Anim("Loop", {}, LoopWithExit())});
    const TRequestId id = director->Play(1);
    // WaitFor gives false instead of blocking once a looping animation is playing, and the request
    // stays current.
    EXPECT_FALSE(director->WaitFor(id));
    EXPECT_TRUE(director->IsPending(id));
    EXPECT_EQ(director->CurrentRequest(), id);
    EXPECT_TRUE(log.WaitFor("start Loop"));
}

TEST_F(DirectorFixture, AnIdleAnimationGivesWayToARequestAtOnce)
{
    // The idle frame lasts 25 seconds at this speed; the request must not wait for it.
    Start({Anim("Idle", {33, 34, 35}, Frames({255})), Anim("Wave", {}, Frames({1}))}, true);
    director->Engine().SetSpeed(10);
    ASSERT_TRUE(log.WaitFor("frame Idle:0"));
    // A non-zero idle request shows that the idle animation is playing.
    EXPECT_NE(director->IdleRequest(), 0u);
    const auto before = Clock::now();
    EXPECT_TRUE(director->WaitFor(director->Play(2)));
    EXPECT_LT(Clock::now() - before, 10s);
    EXPECT_EQ(Only("start"), (Lines{"start Wave"})) << "idle animations raise no request callbacks";
    EXPECT_EQ(Only("end"), (Lines{"end Wave"}));
}

TEST_F(DirectorFixture, AnInterruptedIdleAnimationLeavesAlongItsExitBranches)
{
    Start({Anim("Idle", {33, 34, 35}, LoopWithExit()), Anim("Wave", {}, Frames({1}))}, true);
    // Interrupting on frame 1, inside the loop, means the exit branch to frame 2 must be taken.
    ASSERT_TRUE(log.WaitFor("frame Idle:1"));
    EXPECT_TRUE(director->WaitFor(director->Play(2)));
    const Lines frames = Only("frame");
    const auto wave = std::find(frames.begin(), frames.end(), "frame Wave:0");
    ASSERT_NE(wave, frames.end());
    // The frame just before Wave is Idle:2, the exit frame, so the idle animation left through its
    // exit branch.
    EXPECT_EQ(*(wave - 1), "frame Idle:2");
}

struct ReturnCase {
    const char* name;
    std::vector<uint16_t> requests; // each played to its end before the next is queued
    Lines frames;
};

// Prints only the case name when gtest shows a parameter.
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class SpecialReturns : public DirectorFixture, public testing::WithParamInterface<ReturnCase> {};

// 1 GetAttention, 2 GetAttentionContinued, 3 GetAttentionReturn, 4 Other, 5 ReadReturn.
TEST_P(SpecialReturns, FollowTheirGroupUnlessTheNextRequestStaysInIt)
{
    // The animations are numbered 1 to 5 in this order, matching the key above.
    Start({Anim("GetAttention", {}, Frames({1})), Anim("GetAttentionContinued", {}, Frames({1})),
           Anim("GetAttentionReturn", {}, Frames({1})), Anim("Other", {}, Frames({1})),
           Anim("ReadReturn", {}, Frames({1}))});
    for (uint16_t n : GetParam().requests)
        ASSERT_TRUE(director->WaitFor(director->Play(n)));
    EXPECT_EQ(Only("frame"), GetParam().frames);
    // One start callback per request shows that the extra return animation raised none.
    EXPECT_EQ(Only("start").size(), GetParam().requests.size()) << "the return plays anonymously";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialReturns,
    testing::Values(
        ReturnCase{"return before another request",
                   {1, 4},
                   {"frame GetAttention:0", "frame GetAttentionReturn:0", "frame Other:0"}},
        ReturnCase{"no return before the continued form, one after it",
                   {1, 2, 4},
                   {"frame GetAttention:0", "frame GetAttentionContinued:0", "frame GetAttentionReturn:0",
                    "frame Other:0"}},
        ReturnCase{"a requested return plays once",
                   {1, 3, 4},
                   {"frame GetAttention:0", "frame GetAttentionReturn:0", "frame Other:0"}},
        ReturnCase{"nothing follows a return", {5, 4}, {"frame ReadReturn:0", "frame Other:0"}}),
    test::PrintedName());

TEST_F(DirectorFixture, ReturnAnimationsAndExitBranchesPlayBeforeTheNextRequest)
{
    // Jump names animation 2, Land, as its return; Bow leaves by exit branches, with an exit from
    // frame 0 to frame 2.
    Start({Anim("Jump", {}, Frames({1}), ReturnKind::ReturnAnimation, 2), Anim("Land", {}, Frames({1})),
           Anim("Bow", {}, Exit(Frames({1, 1, 1}), 0, 2), ReturnKind::ExitBranches), Anim("Other", {}, Frames({1}))});
    ASSERT_TRUE(director->WaitFor(director->Play(1)));
    ASSERT_TRUE(director->WaitFor(director->Play(3)));
    ASSERT_TRUE(director->WaitFor(director->Play(4)));
    // Land follows Jump without having been requested, and Bow:2 appears twice before Other
    // starts.
    EXPECT_EQ(Only("frame"), (Lines{"frame Jump:0", "frame Land:0", "frame Bow:0", "frame Bow:1", "frame Bow:2",
                                    "frame Bow:2", "frame Other:0"}));
}

TEST_F(DirectorFixture, IdleLevelsRiseAfterTheirTicksAndOnlyActivityLowersThem)
{
    onIdle = [this](TAssistantDirector&, int level, bool&) { log.Add("idle " + std::to_string(level)); };
    Start({Anim("Wave", {}, Frames({1}))}, true); // no idle animations: ticks only
    ASSERT_TRUE(log.WaitFor("idle 3", 30));
    const Lines ticks = Only("idle");
    const auto first = [&](const std::string& line) {
        // The 1-based number of the tick on which `line` first appears.
        return size_t(std::find(ticks.begin(), ticks.end(), line) - ticks.begin()) + 1;
    };
    const size_t level2 = first("idle 2"), level3 = first("idle 3");
    // Level 2 must arrive between the 15th and the 29th tick, and level 3 between 10 and 19 ticks
    // after that.
    EXPECT_GE(level2, 15u);
    EXPECT_LE(level2, 29u);
    EXPECT_GE(level3 - level2, 10u);
    EXPECT_LE(level3 - level2, 19u);
    // From the first level-3 tick onwards, every tick in the log is level 3.
    EXPECT_EQ(size_t(std::count(ticks.begin() + long(level3 - 1), ticks.end(), "idle 3")), ticks.size() - (level3 - 1))
        << "level 35 stays";

    director->Play(1);
    ASSERT_TRUE(log.WaitFor("end Wave"));
    ASSERT_TRUE(log.WaitFor("idle 1", level2)); // one more than before the request
    const Lines lines = log.Lines();
    const auto end = std::find(lines.begin(), lines.end(), "end Wave");
    // The first idle tick after the request ends must be back at level 1: activity lowers the
    // level.
    const auto next = std::find_if(end, lines.end(), [](const std::string& l) { return l.rfind("idle", 0) == 0; });
    ASSERT_NE(next, lines.end());
    EXPECT_EQ(*next, "idle 1") << "the request set the level back to 33";
}

TEST_F(DirectorFixture, WhatAHandledIdleTickQueuesBecomesTheIdleRequest)
{
    // Marking the tick as handled and queuing animation 1 when the director is not busy makes that
    // animation the idle request.
    onIdle = [](TAssistantDirector& d, int, bool& handled) {
        handled = true;
        if (!d.IsBusy())
            d.Play(1);
    };
    Start({Anim("Juggle", {}, Frames({1}))}, true);
    ASSERT_TRUE(log.WaitFor("frame Juggle:0", 3));
    EXPECT_EQ(Only("start"), Lines{}) << "an idle request raises no request callbacks";
}

TEST_F(DirectorFixture, WithoutAutoIdleNoIdleAnimationComesAndTheLoopSleeps)
{
    Start({Anim("Idle", {33, 34, 35}, Frames({1})), Anim("Wave", {}, Frames({1}))}, false);
    // With auto idle off, the idle timeout is kInfinite.
    EXPECT_EQ(director->IdleTimeout(), kInfinite);
    ASSERT_TRUE(director->WaitFor(director->Play(2)));
    const double cpu = ProcessCpuMs();
    // Using less than 50 ms of CPU over a 150 ms sleep shows that the loop blocks instead of
    // polling.
    std::this_thread::sleep_for(150ms);
    EXPECT_LT(ProcessCpuMs() - cpu, 50.0);
    EXPECT_EQ(log.Count("frame Idle:0"), 0u);
    EXPECT_EQ(director->IdleRequest(), 0u);

    director->SetAutoIdle(true);
    // Turning auto idle on must wake the waiting loop so that it takes the new timeout.
    ASSERT_TRUE(log.WaitFor("frame Idle:0")) << "the new timeout applies at once";
}

TEST_F(DirectorFixture, NoRequestStartsWhileUpdatesAreOpenAndTheLoopDoesNotSpin)
{
    Start({Anim("A", {}, Frames({1}))});
    // The updates nest, so two BeginUpdate calls need two EndUpdate calls before anything can
    // start.
    director->BeginUpdate();
    director->BeginUpdate();
    const TRequestId id = director->Play(1);
    const double cpu = ProcessCpuMs();
    std::this_thread::sleep_for(150ms);
    EXPECT_LT(ProcessCpuMs() - cpu, 50.0);
    EXPECT_TRUE(director->IsPending(id));
    EXPECT_EQ(director->CurrentRequest(), 0u);
    director->EndUpdate();
    std::this_thread::sleep_for(20ms);
    // After only one EndUpdate, 20 ms is given to show that nothing starts while the count is
    // still 1.
    EXPECT_EQ(director->CurrentRequest(), 0u) << "one update is still open";
    director->EndUpdate();
    EXPECT_TRUE(director->WaitFor(id));
    EXPECT_EQ(Only("start"), (Lines{"start A"}));
}

TEST_F(DirectorFixture, StoppingTheCurrentRequestLeavesGracefullyIntoTheRestPose)
{
    Start({Anim("Loop", {}, LoopWithExit()), Anim("Rest", {60}, Frames({1}))});
    const TRequestId id = director->Play(1);
    ASSERT_TRUE(log.WaitFor("frame Loop:1"));
    // Stopping takes the request off the pending list at once, yet the loop still leaves through
    // exit frame 2 before the rest pose, state 60, plays.
    director->StopRequest(id);
    EXPECT_FALSE(director->IsPending(id));
    ASSERT_TRUE(log.WaitFor("end Rest"));
    const Lines frames = Only("frame");
    EXPECT_EQ(Lines(frames.end() - 2, frames.end()), (Lines{"frame Loop:2", "frame Rest:0"}));
    // The rest pose raises its own end callback.
    EXPECT_EQ(Only("end"), (Lines{"end Loop", "end Rest"}));
}

TEST_F(DirectorFixture, StoppingAQueuedRequestDropsIt)
{
    Start({Anim("A", {}, Frames({1})), Anim("B", {}, Frames({1}))});
    director->BeginUpdate();
    const TRequestId a = director->Play(1), b = director->Play(2);
    // A stopped request that is still queued never starts, even after the updates are closed.
    director->StopRequest(b);
    EXPECT_FALSE(director->IsPending(b));
    director->EndUpdate();
    EXPECT_TRUE(director->WaitFor(a));
    EXPECT_EQ(Only("start"), (Lines{"start A"}));
}

TEST_F(DirectorFixture, StopAllEitherQueuesTheRestPoseOrForgetsTheLastAnimation)
{
    Start({Anim("Loop", {}, LoopWithExit()), Anim("Rest", {60}, Frames({1})), Anim("Other", {}, Frames({1}))});
    director->Play(1);
    ASSERT_TRUE(log.WaitFor("frame Loop:0"));
    director->Play(3);
    // Without forgetting, the queued Other is dropped, the loop leaves along its exit, and the
    // rest pose follows.
    director->StopAll(false);
    ASSERT_TRUE(log.WaitFor("end Rest"));
    EXPECT_EQ(log.Count("start Other"), 0u) << "the queue was cleared";
    EXPECT_EQ(log.Count("frame Loop:2"), 1u) << "the stopped loop left along its exit";

    director->Play(1);
    ASSERT_TRUE(log.WaitFor("start Loop", 2));
    // Forgetting clears the last finished request, and the next request starts with no exit frame
    // and no second rest pose.
    director->StopAll(true);
    EXPECT_EQ(director->LastFinished(), 0u);
    ASSERT_TRUE(director->WaitFor(director->Play(3)));
    EXPECT_EQ(log.Count("frame Loop:2"), 1u) << "forgotten: no exit played";
    EXPECT_EQ(log.Count("start Rest"), 1u);
}

TEST_F(DirectorFixture, OpeningAnotherLibraryWhileActiveStartsAfresh)
{
    Start({Anim("Loop", {}, LoopWithExit())});
    director->Play(1);
    ASSERT_TRUE(log.WaitFor("frame Loop:0"));
    TempFile other;
    // Opening another library while active drops the current request at once, with nothing pending
    // from the old file.
    director->Actor().SetFileName(WriteLibrary(other, {Anim("Hello", {}, Frames({1, 1}))}));
    EXPECT_EQ(director->CurrentRequest(), 0u);
    EXPECT_TRUE(director->WaitFor(director->Play(1)));
    // Both frames of Hello play, so animation 1 now means the new library's animation.
    EXPECT_EQ(log.Count("frame Hello:1"), 1u);
}

struct ShutdownCase {
    const char* name;
    // Puts the director into the state being tested before it is destroyed.
    void (*arrange)(TAssistantDirector& director, EventLog& log);
};

void PrintTo(const ShutdownCase& c, std::ostream* os) { *os << c.name; }

class ShutdownTest : public DirectorFixture, public testing::WithParamInterface<ShutdownCase> {};

// Every wait has a way out: destroying the director ends both threads at once
// (frames and idle timeouts here last a minute), and no callback follows.
TEST_P(ShutdownTest, EndsBothThreadsPromptly)
{
    // A branch from frame 0 back to itself makes Long loop for ever, and idle timeouts are a
    // minute long.
    Start({Anim("Long", {33, 34, 35}, Branch(Frames({255}), 0, 0, 100, 0)), Anim("Short", {}, Frames({1}))}, true,
          60000);
    director->Engine().SetSpeed(4); // 63 seconds a frame
    GetParam().arrange(*director, log);
    // Destroying the director must end both threads within 5 s and raise no end callback for Long.
    EXPECT_LT(Destroy(), 5s);
    EXPECT_EQ(log.Count("end Long"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShutdownTest,
    testing::Values(
        ShutdownCase{"while an animation plays",
                     [](TAssistantDirector& d, EventLog& log) {
                         d.Play(1);
                         ASSERT_TRUE(log.WaitFor("frame Long:0"));
                     }},
        ShutdownCase{"while a request waits behind a playing one",
                     [](TAssistantDirector& d, EventLog& log) {
                         d.Play(1);
                         d.Play(2);
                         ASSERT_TRUE(log.WaitFor("frame Long:0"));
                     }},
        ShutdownCase{"while the update count is held", [](TAssistantDirector& d, EventLog&) {
                         d.BeginUpdate();
                         d.Play(2);
                     }},
        ShutdownCase{"while idle", [](TAssistantDirector&, EventLog&) {}},
        ShutdownCase{"while waiting for requests for ever",
                     [](TAssistantDirector& d, EventLog&) { d.SetAutoIdle(false); }},
        ShutdownCase{"while inactive", [](TAssistantDirector& d, EventLog&) { d.SetActive(false); }}),
    test::PrintedName());

TEST(Director, WithoutALibraryShutsDownAtOnce)
{
    const auto before = Clock::now();
    {
        // With no library at all, going out of scope must still end the director quickly.
        TAssistantDirector director;
        director.SetActive(true);
    }
    EXPECT_LT(Clock::now() - before, 5s);
}

} // namespace
} // namespace vm

namespace vm {
namespace {

// The default frog through the director: showing ends by itself, a movement
// loops until it is stopped, and the special animations leave as they should.
TEST(DefaultFrogDirector, ShowsItselfMovesAndReturnsFromGettingAttention)
{
    testlib::EventLog log;
    TAssistantDirector director;
    // Auto idle is off, so only requested animations play and the log stays predictable.
    director.SetAutoIdle(false);
    director.OnRequestEnd = [&](TAssistantDirector&, TRequestId id) { log.Add("end " + std::to_string(id)); };
    // The default frog library from the build tree.
    director.Actor().SetFileName(std::string(VM_BINARY_DIR) + "/data/rudiva.elf");
    // A high speed keeps the frog's frames short.
    director.Engine().SetSpeed(400);
    director.Engine().OnFrame = [&](TAssistantEngine& e) {
        log.Add("animation " + std::to_string(e.CurrentAnimation()));
    };
    director.SetActive(true);

    const TRequestId show = director.PlayState(kStateShowing);
    ASSERT_NE(show, 0u);
    EXPECT_TRUE(director.WaitFor(show));
    EXPECT_EQ(log.Count("end " + std::to_string(show)), 1u);

    const int state = director.MoveState(Rect{0, 0, 128, 128}, Point{300, 10});
    EXPECT_EQ(state, kStateMoveDownRight);
    const TRequestId move = director.PlayState(state);
    // Movement animations loop, so WaitFor gives false once the movement plays.
    EXPECT_FALSE(director.WaitFor(move)) << "movements loop";
    // StopAll without forgetting ends the movement and leaves nothing pending.
    director.StopAll(false);
    EXPECT_FALSE(director.IsPending(move));

    // Special animation 0 is GetAttention; special animation 2, checked below, is its return.
    const TRequestId attention = director.Play(director.SpecialNames().AnimationAt(0));
    ASSERT_NE(attention, 0u);
    EXPECT_TRUE(director.WaitFor(attention));
    // Waiting for the rest pose gives the return animation time to play before the count is
    // checked.
    EXPECT_TRUE(director.WaitFor(director.PlayState(kStateRest)));
    EXPECT_GT(log.Count("animation " + std::to_string(director.SpecialNames().AnimationAt(2))), 0u)
        << "GetAttentionReturn played before the rest pose";
}

} // namespace
} // namespace vm
