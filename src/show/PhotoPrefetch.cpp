/*
 * A single worker thread runs one photo-preparing job at a time. The owner hands a job over
 * through Request and collects its result through TryTake. Both sides share a State under one
 * mutex and condition variable. Request takes a job only when none is waiting or running, and
 * drops any untaken result. The worker moves the job out, runs it unlocked, turns exceptions into
 * Unreadable results, and stores the result unless quit was set. PreparePhoto is the usual job.
 */
#include "show/PhotoPrefetch.h"

#include "metadata/Caption.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

namespace vm {

// Owned by shared_ptr from both the prefetch and the worker's lambda, so a detached worker still
// has valid state after the prefetch is gone.
struct PhotoPrefetch::State {
    std::mutex lock;
    std::condition_variable changed;
    Job job;                              // waiting for the worker
    bool running = false;                 // the worker runs a job
    std::optional<PreparedPhoto> result;  // done, not taken
    bool quit = false;
};

PhotoPrefetch::PhotoPrefetch() : state_(std::make_shared<State>())
{
    worker_ = std::thread([state = state_] { WorkerLoop(state); });
}

PhotoPrefetch::~PhotoPrefetch()
{
    bool stuck;
    {
        std::unique_lock lock(state_->lock);
        state_->quit = true;
        // Drops a job not yet started; the worker, woken below, sees quit first and never runs it.
        state_->job = nullptr;
        state_->changed.notify_all();
        // A decode in progress is short; a read stuck on a dead mount is not waited for.
        stuck = !state_->changed.wait_for(lock, std::chrono::seconds(2), [&] { return !state_->running; });
    }
    if (stuck)
        worker_.detach(); // ends with its job; it keeps the state alive by itself
    else
        worker_.join();
}

bool PhotoPrefetch::Request(Job job)
{
    std::lock_guard lock(state_->lock);
    // A job waiting or running refuses the new one and leaves any result untouched.
    if (state_->running || state_->job)
        return false;
    state_->result.reset();
    state_->job = std::move(job);
    state_->changed.notify_all();
    return true;
}

std::optional<PreparedPhoto> PhotoPrefetch::TryTake()
{
    std::lock_guard lock(state_->lock);
    // The exchange leaves result empty, so each result is taken once.
    return std::exchange(state_->result, std::nullopt);
}

bool PhotoPrefetch::Busy() const
{
    std::lock_guard lock(state_->lock);
    return state_->running || state_->job;
}

bool PhotoPrefetch::Pending() const
{
    std::lock_guard lock(state_->lock);
    return state_->running || state_->job || state_->result;
}

void PhotoPrefetch::WorkerLoop(const std::shared_ptr<State>& state)
{
    std::unique_lock lock(state->lock);
    while (true) {
        // The predicate guards against spurious wakeups; quit is tested before the job so a
        // quitting prefetch runs nothing more.
        state->changed.wait(lock, [&] { return state->quit || state->job; });
        if (state->quit)
            break;
        PhotoPrefetch::Job job = std::move(state->job);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly
        // for Busy and Request to see.
        state->job = nullptr;
        // Set before unlocking so Busy stays true from taking the job until its result is stored.
        state->running = true;
        lock.unlock();
        std::optional<PreparedPhoto> done;
        try {
            done = job();
        } catch (const std::exception& e) {
            done = PreparedPhoto{PreparedPhoto::Kind::Unreadable, {}, {}, e.what(), {}};
        } catch (...) {
            done = PreparedPhoto{PreparedPhoto::Kind::Unreadable, {}, {}, "unknown error", {}};
        }
        // Destroys the job's captures before the lock is taken again.
        job = nullptr;
        lock.lock();
        state->running = false;
        // After quit the result is discarded; nobody will take it.
        if (!state->quit)
            state->result = std::move(done);
        state->changed.notify_all();
    }
    state->running = false;
    state->changed.notify_all();
}

PreparedPhoto PreparePhoto(const std::optional<std::string>& next,
                           const std::function<Bitmap(const std::string& path)>& load, CaptionFacts facts)
{
    using Kind = PreparedPhoto::Kind;
    if (!next)
        return {Kind::NoPhoto, {}, {}, {}, {}};
    std::error_code ec;
    if (!std::filesystem::exists(*next, ec))
        return {Kind::Missing, *next, {}, {}, {}};
    PreparedPhoto photo{Kind::Ready, *next, {}, {}, {}};
    try {
        // Only std::exception is caught here; anything else reaches the worker's catch-all, which
        // gives Unreadable without a path.
        photo.picture = load(*next);
    } catch (const std::exception& e) {
        return {Kind::Unreadable, *next, {}, e.what(), {}};
    }
    if (facts == CaptionFacts::Read)
        photo.facts = ReadPhotoFacts(*next);
    return photo;
}

} // namespace vm
