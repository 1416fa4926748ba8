/*
 * Runs one transition's frames on a thread of its own. Execute repeats StepOnce, which waits for
 * the control's FrameReady event, advances the progress by one step and composes that frame, then
 * sleeps out what is left of the control's Delay. Terminate wakes both that sleep and a worker
 * waiting on the control's repaint handshake, and the destructor terminates and then joins.
 * However the loop ends, the control receives PostThreadDone with this worker's generation.
 */
#include "transitions/AnimateThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>

namespace vm {
namespace {

// Linux has no per-thread priority for ordinary threads; the nice value of the thread
// stands in. Raising it needs privileges, so a refusal is ignored.
void ApplyPriority(TThreadPriority priority)
{
    // Indexed in the enum's order, from idle to time critical; tpNormal maps to 0, so no call is
    // made for it.
    static constexpr int kNice[] = {19, 10, 5, 0, -5, -10, -20};
    const int nice = kNice[int(priority)];
    if (nice != 0)
        (void)setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), nice);
}

// Set by Execute on the worker's own thread, so code running inside a frame can find the worker
// that drives it.
thread_local TAnimateThread* currentWorker = nullptr;

} // namespace

TAnimateThread* TAnimateThread::Current() { return currentWorker; }

TAnimateThread::TAnimateThread(TCustomPicShow& control, uint64_t generation, TThreadPriority priority)
    : control_(control), generation_(generation), priority_(priority), thread_([this] { Execute(); })
{
}

TAnimateThread::~TAnimateThread()
{
    Terminate();
    WaitFor();
}

void TAnimateThread::Terminate()
{
    terminated_ = true;
    {
        // Taking and releasing the lock between setting the flag and notifying means a waiter that
        // has tested the flag but not yet blocked cannot miss the wake-up.
        std::lock_guard lock(sleepLock_);
    }
    wake_.notify_all();
    {
        std::lock_guard lock(control_.paintLock_);
    }
    control_.painted_.notify_all();
}

void TAnimateThread::WaitFor()
{
    if (thread_.joinable())
        thread_.join();
}

void TAnimateThread::Execute()
{
    currentWorker = this;
    started_ = true;
    ApplyPriority(priority_);
    try {
        while (!terminated_) {
            const uint32_t t0 = control_.TickCount();
            StepOnce();
            if (!terminated_) {
                // A signed difference: a step slower than Delay gives a negative remainder and no
                // sleep. For example, with a delay of 40 and a step of 15 ms, the worker sleeps 25
                // ms.
                const int remaining = int(control_.Delay()) - int(control_.TickCount() - t0);
                if (remaining >= 0)
                    SleepUnlessTerminated(remaining);
            }
        }
    } catch (...) {
        // An effect or handler failed: end the run; the control treats it as stopped.
        failed_ = true;
        terminated_ = true;
    }
    control_.PostThreadDone(generation_);
}

void TAnimateThread::StepOnce()
{
    // Blocks until the previous frame is painted or released; Terminate does not set this event,
    // so StopWorker sets it after Terminate to free a worker waiting here.
    control_.FrameReady.Wait();
    if (terminated_)
        return;
    control_.FrameReady.Reset();
    control_.SetProgress(control_.NextProgress());
    if (control_.AtEnd() || !control_.Running())
        terminated_ = true;
}

void TAnimateThread::SleepUnlessTerminated(int milliseconds)
{
    std::unique_lock lock(sleepLock_);
    wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return terminated_.load(); });
}

} // namespace vm
