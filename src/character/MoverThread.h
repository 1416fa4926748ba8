#pragma once
// The worker of a non-blocking movement: one thread at a time that begins the
// movement, steps it with a 10 ms pause until it ends or is cut short, and
// ends it. Idle stays set while no worker runs; Starting is true from Start
// until the worker has begun (or found nothing to move).
//
// Threads: Start, Join and the destructor on the thread that owns the
// character (the GUI thread); the steps run on the worker thread; the other
// methods on any thread.
#include "util/ManualResetEvent.h"

#include <atomic>
#include <functional>
#include <thread>

namespace vm {

class MoverThread {
public:
    struct Steps {
        std::function<bool()> begin;     // false: nothing to move, no end
        std::function<bool()> step;      // false: arrived (or stopped)
        std::function<void()> end;       // after the last step, even a failed one
        std::function<bool()> cancelled; // checked after each step
    };

    MoverThread() = default;
    MoverThread(const MoverThread&) = delete;
    MoverThread& operator=(const MoverThread&) = delete;
    ~MoverThread() { Join(); }

    // Waits for the previous worker, then starts a new one.
    void Start(Steps steps);
    void Join();

    bool Starting() const { return starting_; }
    // The movement has begun: from here on a new target must match it.
    void Begun() { starting_ = false; }
    bool Idle() const { return idle_.IsSet(); }
    const ManualResetEvent& IdleEvent() const { return idle_; }

private:
    void Run(const Steps& steps);

    std::atomic<bool> starting_{false};
    ManualResetEvent idle_{true};
    std::thread thread_;
};

} // namespace vm
