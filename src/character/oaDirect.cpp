/*
 * Runs the character's director: a thread of its own takes requests from the queue, hands them one
 * at a time to the engine, and fills quiet spells with idle animations whose level rises by a
 * countdown. Public calls from other threads change shared fields under stateLock_ and steer the
 * loop through readyEvent_ (set while nothing plays), activeEvent_ and the update count. The
 * engine's start and stop callbacks feed current_, lastFinished_ and idleRequest_ back. Before a
 * queued request starts, StartNext first lets the last finished animation leave by its exit
 * branches or a return animation. Deactivation takes startLock_ so that a start under way is
 * either finished and then stopped, or refused.
 */
#include "character/oaDirect.h"

#include "character/MoveState.h"
#include "character/WaitWithMessages.h"
#include "util/Random.h"

namespace vm {
namespace {

// A stop that a concurrent start may have overtaken is repeated this often.
constexpr int kStopRetryMs = 20;
// How often a waiter looks again while its request waits for a free director,
// and whether the animation that has just started loops.
constexpr int kPendingPollMs = 5;
constexpr int kLoopCheckMs = 20;

} // namespace

TAssistantDirector::TAssistantDirector(FrameSound* sound) : engine_(actor_, sound)
{
    // The loop treats a disabled queue as nothing to do, so nothing plays until Activate enables
    // it.
    queue_.SetEnabled(false);
    // Special names are resolved before anything plays. While no actor is open, SetActive only
    // records the flag, so loading an actor is what really activates.
    actor_.OnLoad = [this](TAssistantActor&) {
        specialNames_.Resolve(actor_);
        if (Active())
            Activate();
    };
    actor_.OnUnload = [this](TAssistantActor&) {
        if (Active())
            Deactivate();
    };
    // These run on the engine's thread; PlayStopped is what sets readyEvent_ again after a play.
    engine_.OnAnimationStart = [this](TAssistantEngine&) { PlayStarted(); };
    engine_.OnAnimationStop = [this](TAssistantEngine&) { PlayStopped(); };
    Random::SeedFromClock();
    // With the level already at kStateIdle1 this changes nothing, but it arms idleCountdown_
    // before ScheduleIdle picks the first timeout.
    SetIdleLevel(kStateIdle1);
    ScheduleIdle();
    // The thread starts last because Execute reads the queue, events and idle state at once.
    thread_ = std::thread([this] { Execute(); });
    threadId_ = thread_.get_id();
}

TAssistantDirector::~TAssistantDirector()
{
    // Once Shutdown returns, both threads have ended, so no callback can reach the handlers
    // cleared below.
    Shutdown();
    // The actor is released after this without OnUnload: nothing is active any more.
    actor_.OnLoad = nullptr;
    actor_.OnUnload = nullptr;
}

// ---- state -------------------------------------------------------------

bool TAssistantDirector::Terminated() const
{
    std::lock_guard lock(stateLock_);
    return terminated_;
}

bool TAssistantDirector::Active() const
{
    std::lock_guard lock(stateLock_);
    return active_;
}

TRequestId TAssistantDirector::CurrentRequest() const
{
    std::lock_guard lock(stateLock_);
    return current_;
}

TRequestId TAssistantDirector::LastFinished() const
{
    std::lock_guard lock(stateLock_);
    return lastFinished_;
}

TRequestId TAssistantDirector::IdleRequest() const
{
    std::lock_guard lock(stateLock_);
    return idleRequest_;
}

bool TAssistantDirector::AutoIdle() const
{
    std::lock_guard lock(stateLock_);
    return autoIdle_;
}

uint16_t TAssistantDirector::MinIdleTime() const
{
    std::lock_guard lock(stateLock_);
    return minIdleTime_;
}

uint16_t TAssistantDirector::MaxIdleTime() const
{
    std::lock_guard lock(stateLock_);
    return maxIdleTime_;
}

void TAssistantDirector::SetMinIdleTime(uint16_t ms)
{
    std::lock_guard lock(stateLock_);
    minIdleTime_ = ms;
}

void TAssistantDirector::SetMaxIdleTime(uint16_t ms)
{
    std::lock_guard lock(stateLock_);
    maxIdleTime_ = ms;
}

int TAssistantDirector::IdleLevel() const
{
    std::lock_guard lock(stateLock_);
    return idleLevel_;
}

int TAssistantDirector::IdleTimeout() const
{
    std::lock_guard lock(stateLock_);
    return idleTimeout_;
}

// ---- activation ----------------------------------------------------------

void TAssistantDirector::SetActive(bool active)
{
    {
        std::lock_guard lock(stateLock_);
        // Repeated calls return here, so Activate and Deactivate run once per change.
        if (active == active_)
            return;
        active_ = active;
    }
    if (actor_.IsEmpty())
        return;
    if (active)
        Activate();
    else
        Deactivate();
}

void TAssistantDirector::Activate()
{
    // activeEvent_ is set last, so the loop wakes only after the bitmap is prepared and the queue
    // accepts requests.
    SetIdleLevel(kStateIdle1);
    engine_.Prepare();
    queue_.SetEnabled(true);
    activeEvent_.Set();
}

void TAssistantDirector::Deactivate()
{
    // Resetting first makes the loop park at its next turn.
    activeEvent_.Reset();
    {
        // A StartNext under way finishes first, so what it started is stopped below; a later one
        // finds the queue disabled.
        std::lock_guard start(startLock_);
        queue_.SetEnabled(false);
        queue_.Clear();
    }
    StopEngineAndWaitReady();
    engine_.Reset();
    std::lock_guard lock(stateLock_);
    // With all three cleared, no exit or return animation follows the next activation and
    // IsPending reports false for old IDs.
    current_ = lastFinished_ = idleRequest_ = 0;
}

void TAssistantDirector::Shutdown()
{
    {
        std::lock_guard lock(stateLock_);
        if (terminated_)
            return;
    }
    // This update is never closed, so the loop starts nothing more while both threads end.
    BeginUpdate();
    engine_.Shutdown();
    engine_.WaitForEnd();
    {
        std::lock_guard lock(stateLock_);
        terminated_ = true;
    }
    // Wakes a loop blocked on an open update; its predicate checks terminated_.
    updateChanged_.notify_all();
    // Releases the loop and any waiter blocked on the ready event.
    readyEvent_.Set();
    // Deactivate's StopEngineAndWaitReady returns at once here, since Terminated is already true.
    SetActive(false);
    activeEvent_.Set();
    queue_.SetEnabled(false); // wakes a loop waiting for requests without an actor
    // Joining from the director's own thread would throw, so that case is skipped.
    if (thread_.joinable() && !OnDirectorThread())
        thread_.join();
}

// ---- requests ------------------------------------------------------------

TRequestId TAssistantDirector::Play(uint16_t n) { return queue_.Add(n); }

TRequestId TAssistantDirector::PlayState(int state)
{
    uint16_t n = 0;
    {
        // The animation is picked under the actor's lock, which is let go before the queue is
        // touched.
        ActorLock guard(actor_);
        n = actor_.PickAnimation(state);
    }
    return Play(n);
}

void TAssistantDirector::StopEngineAndWaitReady()
{
    // On the engine's thread (from a callback) the ready event is set by that same thread after
    // the callback returns, so waiting here could never end.
    if (engine_.IsEngineThread()) {
        engine_.SetRunning(false);
        return;
    }
    // Each pass asks for the stop again and waits up to kStopRetryMs; only readiness or
    // termination ends it.
    while (!Terminated()) {
        engine_.SetRunning(false);
        if (WaitWithMessages(readyEvent_, kStopRetryMs))
            return;
    }
}

void TAssistantDirector::StopRequest(TRequestId id)
{
    // 0 never names a request.
    if (id == 0)
        return;
    // The open update keeps the loop from starting the next request between the stop and queuing
    // the rest pose.
    BeginUpdate();
    if (id == CurrentRequest()) {
        StopEngineAndWaitReady();
        if (queue_.IsEmpty())
            PlayState(kStateRest);
    } else {
        queue_.Remove(id);
    }
    EndUpdate();
}

void TAssistantDirector::StopAll(bool forget)
{
    // The update stays open, so no request can start between clearing the queue and stopping.
    BeginUpdate();
    queue_.Clear();
    if (CurrentRequest() != 0) {
        StopEngineAndWaitReady();
        // PlayStopped has copied current_ into lastFinished_ by now; clearing it makes StartNext
        // skip exit and return animations.
        if (forget) {
            std::lock_guard lock(stateLock_);
            lastFinished_ = 0;
        } else {
            PlayState(kStateRest);
        }
    }
    EndUpdate();
}

bool TAssistantDirector::IsPending(TRequestId id) const
{
    if (id == 0)
        return false;
    std::lock_guard lock(stateLock_);
    // A current request still counts while readyEvent_ is reset, that is until the engine has
    // reported its stop.
    return queue_.Contains(id) || (id == current_ && !readyEvent_.IsSet());
}

bool TAssistantDirector::WaitFor(TRequestId id)
{
    bool result = true;
    while (result && IsPending(id)) {
        // A looping idle animation is no reason to give up: it gives way to the request.
        const TRequestId current = CurrentRequest();
        // Gives up only when a non-idle request plays a loop, which would never end by itself.
        if (current != 0 && current != IdleRequest() && engine_.IsPlayingLoop())
            result = false;
        else if (readyEvent_.IsSet())
            SleepWithMessages(kPendingPollMs); // queued, about to start
        else
            WaitWithMessages(readyEvent_, kLoopCheckMs);
    }
    return result;
}

// The two reads are separate, not taken at one moment.
bool TAssistantDirector::IsBusy() const { return CurrentRequest() != 0 || !queue_.IsEmpty(); }

void TAssistantDirector::BeginUpdate()
{
    std::lock_guard lock(stateLock_);
    ++updateCount_;
}

void TAssistantDirector::EndUpdate()
{
    {
        std::lock_guard lock(stateLock_);
        // The count nests and never drops below zero, so an unmatched EndUpdate is harmless.
        if (updateCount_ > 0)
            --updateCount_;
    }
    // Wakes a loop waiting for updateCount_ to reach 0.
    updateChanged_.notify_all();
}

int TAssistantDirector::MoveState(const Rect& bounds, const Point& target) const
{
    ActorLock guard(actor_);
    return vm::MoveState(actor_, bounds, target);
}

// ---- idling --------------------------------------------------------------

void TAssistantDirector::SetAutoIdle(bool autoIdle)
{
    {
        std::lock_guard lock(stateLock_);
        if (autoIdle == autoIdle_)
            return;
        autoIdle_ = autoIdle;
    }
    // The open update keeps the loop from starting anything while the level and timeout are reset;
    // turning AutoIdle off makes the timeout kInfinite.
    BeginUpdate();
    SetIdleLevel(kStateIdle1);
    ScheduleIdle();
    if (queue_.Enabled() && queue_.IsEmpty()) {
        // Wakes the loop, so that the new timeout counts from now.
        queue_.SetEnabled(false);
        std::this_thread::yield();
        queue_.SetEnabled(true);
    }
    EndUpdate();
}

void TAssistantDirector::SetIdleLevel(int level)
{
    bool change = false;
    TRequestId stop = 0;
    {
        std::lock_guard lock(stateLock_);
        // Levels outside kStateIdle1..kStateIdle3 change nothing, but the countdown below is still
        // re-armed.
        if (level != idleLevel_ && level >= kStateIdle1 && level <= kStateIdle3) {
            change = true;
            // The stop is only decided under stateLock_; StopRequest runs after the lock is let go
            // because it is a leaf lock.
            if (idleLevel_ > kStateIdle1 && level < idleLevel_ && idleRequest_ != 0 && !OnDirectorThread())
                stop = idleRequest_;
        }
    }
    if (stop != 0)
        StopRequest(stop);
    if (change) {
        {
            std::lock_guard lock(stateLock_);
            idleLevel_ = level;
        }
        ScheduleIdle();
    }
    std::lock_guard lock(stateLock_);
    // Level 33 lasts 15 to 29 ticks, 34 lasts 10 to 19; 35 is never left by ticks.
    const int b = 5 * (36 - idleLevel_);
    idleCountdown_ = uint8_t(b + Random::Next(b));
}

void TAssistantDirector::ScheduleIdle()
{
    std::lock_guard lock(stateLock_);
    // With the defaults 1000 and 8000, the span passed to Random::Next is 8000 - 1000 + 1 = 7001.
    idleTimeout_ = autoIdle_ ? minIdleTime_ + Random::Next(int32_t(maxIdleTime_) - minIdleTime_ + 1) : kInfinite;
}

void TAssistantDirector::DoIdle()
{
    bool rise = false;
    int level = 0;
    {
        std::lock_guard lock(stateLock_);
        // Each idle timeout is one tick. When the count reaches 0 below kStateIdle3, the level
        // rises and SetIdleLevel reschedules; otherwise only a new timeout is drawn.
        --idleCountdown_;
        level = idleLevel_;
        rise = idleCountdown_ == 0 && level < kStateIdle3;
    }
    if (rise)
        SetIdleLevel(level + 1);
    else
        ScheduleIdle();

    level = IdleLevel();
    bool handled = false;
    // Only what the handler queues can become the idle request, not a request
    // that was waiting already.
    const bool wasEmpty = queue_.IsEmpty();
    if (OnIdleRequest)
        OnIdleRequest(*this, level - (kStateIdle1 - 1), handled);
    TRequestId id = 0;
    if (handled) {
        // If the queue was already occupied, idleRequest_ becomes 0, so nothing queued here is
        // treated as idle.
        id = wasEmpty ? queue_.Peek() : 0;
    } else {
        uint16_t n = 0;
        {
            ActorLock guard(actor_);
            n = actor_.PickAnimation(level);
        }
        // Recording this as idleRequest_ lets the next real request cut it short in the loop.
        id = queue_.Add(n);
    }
    std::lock_guard lock(stateLock_);
    idleRequest_ = id;
}

// ---- the loop --------------------------------------------------------------

void TAssistantDirector::Execute()
{
    while (!Terminated()) {
        activeEvent_.Wait();
        if (Terminated())
            break;
        // The event can be set while active_ is false, as during Shutdown; the loop then spins
        // until Terminated.
        if (!Active()) {
            std::this_thread::yield();
            continue;
        }
        // False means the idle timeout ran out with nothing queued, which leads to an idle tick
        // below.
        const bool request = queue_.WaitForRequest(IdleTimeout());
        if (Terminated())
            break;
        if (!queue_.Enabled()) {
            std::this_thread::yield();
            continue;
        }
        {
            // Requests wait while updates are open (a movement, a stop).
            std::unique_lock lock(stateLock_);
            if (updateCount_ > 0) {
                updateChanged_.wait(lock, [this] { return updateCount_ == 0 || terminated_; });
                // After the update closes, the loop starts over so that the queue and state are
                // read afresh.
                continue;
            }
        }
        if (request) {
            if (queue_.IsEmpty())
                continue; // woken only to take a new idle timeout
            const TRequestId current = CurrentRequest();
            if (current != 0 && current == IdleRequest())
                engine_.SetRunning(false); // an idle animation gives way at once
            // Waits for the play before, such as an exit, to end.
            readyEvent_.Wait();
            if (Terminated())
                break;
            bool mayStart = false;
            {
                std::lock_guard lock(stateLock_);
                // An update opened while waiting keeps this request queued.
                mayStart = updateCount_ == 0;
            }
            if (mayStart && queue_.Enabled())
                StartNext();
            const TRequestId started = CurrentRequest();
            // A non-idle play is waited out here. An idle one is not, so a new request can preempt
            // it. When nothing started, StartNext has set the event and the wait returns at once.
            if (started == 0 || started != IdleRequest())
                readyEvent_.Wait(); // the play that started ends
        } else if (readyEvent_.IsSet() && AutoIdle()) {
            DoIdle();
        }
    }
}

bool TAssistantDirector::StartEngine()
{
    return engine_.SetRunning(true);
}

void TAssistantDirector::StartNext()
{
    std::lock_guard start(startLock_);
    // Resetting first shows waiters a play under way; each path that starts nothing sets it again.
    readyEvent_.Reset();
    if (!queue_.Enabled()) {
        readyEvent_.Set();
        return;
    }
    const TRequestId last = LastFinished();
    if (last != 0) {
        // The last animation leaves first: exit branches or its return animation.
        if (engine_.PlayExit()) {
            if (!StartEngine())
                readyEvent_.Set();
            return;
        }
        const int i = specialNames_.ReturnIndexFor(AnimationOf(last));
        // A special return animation plays only when the next queued animation leaves the group of
        // the last one.
        if (i >= 0 && specialNames_.LeavesGroup(i, AnimationOf(queue_.Peek())) &&
            engine_.LoadAnimation(specialNames_.AnimationAt(i))) {
            if (!StartEngine())
                readyEvent_.Set();
            return;
        }
    }

    TRequestId id = 0;
    {
        std::lock_guard lock(stateLock_);
        // The pop and current_ change under one lock, so IsPending never misses the request
        // between queue and engine.
        id = current_ = queue_.Pop();
    }
    if (id != 0 && engine_.LoadAnimation(AnimationOf(id))) {
        if (id != IdleRequest())
            SetIdleLevel(kStateIdle1); // activity calms the character again
        if (StartEngine())
            return;
    }
    {
        // A request that fails to load or start is dropped without OnRequestEnd.
        std::lock_guard lock(stateLock_);
        current_ = 0;
    }
    readyEvent_.Set();
}

// ---- engine callbacks (engine thread) ------------------------------------

void TAssistantDirector::PlayStarted()
{
    TRequestId current = 0;
    {
        std::lock_guard lock(stateLock_);
        // Idle plays and exit or return plays (current_ 0) report no start.
        if (current_ != 0 && current_ != idleRequest_)
            current = current_;
    }
    if (current != 0 && OnRequestStart)
        OnRequestStart(*this, current);
}

void TAssistantDirector::PlayStopped()
{
    TRequestId ended = 0;
    {
        std::lock_guard lock(stateLock_);
        // After an exit or return play current_ is 0, so lastFinished_ becomes 0 too.
        lastFinished_ = current_;
        current_ = 0;
        // An idle play ends silently and clears idleRequest_.
        if (lastFinished_ == idleRequest_)
            idleRequest_ = 0;
        else
            ended = lastFinished_;
    }
    if (ended != 0 && OnRequestEnd)
        OnRequestEnd(*this, ended);
    // Set after the bookkeeping, so a waiter released here sees the final IDs.
    readyEvent_.Set();
}

} // namespace vm
