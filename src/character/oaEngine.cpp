/*
 * Plays the actor's animations frame by frame on the engine's own thread. LoadAnimation decodes an
 * animation, its frame regions and its sounds without holding the engine lock, then swaps them in
 * once any play has stopped. SetRunning and StopAndWaitIdle drive the thread through runEvent_,
 * stoppedEvent_ and parked_ under lock_, signalled by changed_. Execute waits parked until a
 * start, reports it, then renders and times frames while following branches. On a stop or finish
 * it settles the frame the next play resumes from and reports the stop. The frame bitmap has its
 * own canvas lock, so painting never waits on the play state.
 */
#include "character/oaEngine.h"

#include "character/AnimationFlow.h"
#include "character/FrameRegion.h"
#include "character/oaActor.h"
#include "util/Random.h"

#include <chrono>

namespace vm {

TAssistantEngine::TAssistantEngine(TAssistantActor& actor, FrameSound* sound) : actor_(actor), sound_(sound)
{
    thread_ = std::thread([this] { Execute(); });
    threadId_ = thread_.get_id();
}

TAssistantEngine::~TAssistantEngine()
{
    // The thread must be joined before the members it reads are destroyed.
    Shutdown();
    WaitForEnd();
}

void TAssistantEngine::Prepare()
{
    // The actor's lock comes first, per the lock order; a null palette empties the bitmap.
    ActorLock guard(actor_);
    const TPalette* palette = actor_.Palette();
    {
        std::lock_guard canvas(canvasLock_);
        if (palette)
            bitmap_.Prepare(actor_.FrameWidth(), actor_.FrameHeight(), *palette);
        else
            bitmap_.Release();
    }
    std::lock_guard lock(lock_);
    transparentIndex_ = actor_.TransparentIndex();
}

void TAssistantEngine::Reset()
{
    {
        std::unique_lock lock(lock_);
        // The thread must be parked before the animation is cleared, so it never reads a cleared
        // animation mid-frame.
        StopAndWaitIdle(lock);
        ClearAnimation();
    }
    std::lock_guard canvas(canvasLock_);
    bitmap_.Release();
}

void TAssistantEngine::ClearAnimation()
{
    // A frameCount of 0 marks no animation; a region of -1 makes CurrentRegion return nullopt.
    animation_ = TAnimationImage{};
    regions_.clear();
    waves_.clear();
    currentAnimation_ = 0;
    currentFrame_ = 0;
    currentRegion_ = -1;
    exiting_ = false;
    finished_ = false;
}

bool TAssistantEngine::LoadAnimation(uint16_t n)
{
    {
        ActorLock guard(actor_);
        // Valid numbers run from 1 to AnimationCount.
        if (n == 0 || n > actor_.AnimationCount())
            return false;
    }
    {
        std::unique_lock lock(lock_);
        StopAndWaitIdle(lock);
        // The same animation only rewinds: nothing is decoded and decodeCount_ stays unchanged.
        if (n == currentAnimation_) {
            exiting_ = false;
            finished_ = false;
            currentFrame_ = 0;
            return true;
        }
    }

    TAnimationImage image;
    std::map<uint16_t, Wave> waves;
    uint8_t transparent = 0;
    // Decoding holds only the actor's lock, so the play thread and painting are not blocked
    // meanwhile.
    try {
        ActorLock guard(actor_);
        image = ReadAnimationImage(actor_, n);
        transparent = actor_.TransparentIndex();
        // Sounds are copied now, so that playing never needs the library.
        for (uint16_t id : image.sounds)
            if (id != 0 && !waves.contains(id))
                if (auto bytes = actor_.WaveResource(id))
                    waves[id] = std::make_shared<const std::vector<uint8_t>>(bytes->begin(), bytes->end());
    } catch (const std::exception&) {
        // A failed decode leaves no current animation, not the old one.
        std::unique_lock lock(lock_);
        StopAndWaitIdle(lock);
        ClearAnimation();
        return false;
    }
    std::vector<Region> regions;
    // One region per frame, cut with the actor's transparent index.
    regions.reserve(size_t(image.frameCount));
    for (int i = 0; i < image.frameCount; ++i)
        regions.push_back(FrameRegion(image, i, transparent));

    std::unique_lock lock(lock_);
    StopAndWaitIdle(lock); // in case another thread started the old animation meanwhile
    animation_ = std::move(image);
    regions_ = std::move(regions);
    waves_ = std::move(waves);
    transparentIndex_ = transparent;
    currentAnimation_ = n;
    currentFrame_ = 0;
    currentRegion_ = -1;
    exiting_ = false;
    finished_ = false;
    ++decodeCount_;
    return true;
}

bool TAssistantEngine::PlayExit()
{
    uint16_t returnTo = 0;
    {
        ActorLock guard(actor_);
        std::lock_guard lock(lock_);
        // Nothing is loaded, or its exit is already prepared.
        if (currentAnimation_ == 0 || exiting_)
            return false;
        const TAnimationInfo* r = actor_.Animations(currentAnimation_);
        if (!r)
            return false;
        // Setting exiting_ makes the next play go on from currentFrame_ along the exit branches;
        // nothing is reloaded.
        if ((r->returnKind == ReturnKind::ExitBranches || !finished_) && vm::HasExitBranches(animation_)) {
            exiting_ = true;
            return true;
        }
        // A return animation follows only a finished play of kind ReturnAnimation; a
        // returnAnimation of 0 makes LoadAnimation return false.
        if (!finished_ || r->returnKind != ReturnKind::ReturnAnimation)
            return false;
        returnTo = r->returnAnimation;
    }
    // Outside the actor's lock: loading may wait for the engine's thread,
    // whose callbacks may take that lock.
    return LoadAnimation(returnTo);
}

bool TAssistantEngine::HasExitBranches() const
{
    std::lock_guard lock(lock_);
    return vm::HasExitBranches(animation_);
}

bool TAssistantEngine::IsLooping() const
{
    std::lock_guard lock(lock_);
    return vm::IsLooping(animation_);
}

bool TAssistantEngine::IsRunning() const
{
    std::lock_guard lock(lock_);
    return !stoppedEvent_;
}

bool TAssistantEngine::IsPlayingLoop() const
{
    std::lock_guard lock(lock_);
    // Both flags are read under one lock, which IsRunning plus IsLooping would not give.
    return !stoppedEvent_ && vm::IsLooping(animation_);
}

bool TAssistantEngine::SetRunning(bool run)
{
    std::unique_lock lock(lock_);
    return SetRunningLocked(lock, run);
}

bool TAssistantEngine::SetRunningLocked(std::unique_lock<std::mutex>& lock, bool run)
{
    // A stop the thread has not taken in yet would be lost under a new start.
    if (run && runEvent_ && stoppedEvent_ && !IsEngineThread())
        changed_.wait(lock, [this] { return !(runEvent_ && stoppedEvent_) || terminated_; });
    // Without frames, or after Shutdown, a start becomes a stop.
    if (animation_.frameCount == 0 || terminated_)
        run = false;
    if (run == !stoppedEvent_)
        return run;
    // A stop only sets stoppedEvent_; the thread clears runEvent_ when the play ends, so both
    // being set marks a stop still pending.
    stoppedEvent_ = !run;
    if (run)
        runEvent_ = true;
    changed_.notify_all();
    return run;
}

void TAssistantEngine::StopAndWaitIdle(std::unique_lock<std::mutex>& lock)
{
    SetRunningLocked(lock, false);
    // From the engine's own callbacks there is nothing to wait for.
    if (!IsEngineThread())
        changed_.wait(lock, [this] { return (parked_ && !runEvent_) || ended_; });
}

void TAssistantEngine::PaintTo(Bitmap& dc, int x, int y) const
{
    std::lock_guard canvas(canvasLock_);
    bitmap_.PaintTo(dc, x, y);
}

void TAssistantEngine::Shutdown()
{
    std::lock_guard lock(lock_);
    terminated_ = true;
    // stoppedEvent_ ends a frame wait and terminated_ ends the park wait.
    stoppedEvent_ = true;
    changed_.notify_all();
}

void TAssistantEngine::WaitForEnd()
{
    // A thread cannot join itself, so this is skipped on the engine's thread.
    if (thread_.joinable() && !IsEngineThread())
        thread_.join();
}

uint16_t TAssistantEngine::CurrentAnimation() const
{
    std::lock_guard lock(lock_);
    return currentAnimation_;
}

int TAssistantEngine::FrameCount() const
{
    std::lock_guard lock(lock_);
    return animation_.frameCount;
}

int TAssistantEngine::CurrentFrame() const
{
    std::lock_guard lock(lock_);
    return currentFrame_;
}

bool TAssistantEngine::Finished() const
{
    std::lock_guard lock(lock_);
    return finished_;
}

bool TAssistantEngine::Exiting() const
{
    std::lock_guard lock(lock_);
    return exiting_;
}

TAssistantEngine::Snapshot TAssistantEngine::TakeSnapshot() const
{
    Snapshot s;
    // The engine lock then the canvas lock are held together, so the image and region belong to
    // the same frame.
    std::lock_guard lock(lock_);
    s.serial = renderSerial_;
    s.animation = currentAnimation_;
    if (currentRegion_ >= 0 && size_t(currentRegion_) < regions_.size()) {
        s.frame = currentRegion_;
        s.region = regions_[size_t(currentRegion_)];
    }
    std::lock_guard canvas(canvasLock_);
    if (!bitmap_.IsEmpty()) {
        s.image = Bitmap(bitmap_.Width(), bitmap_.Height());
        bitmap_.PaintTo(s.image, 0, 0);
    }
    return s;
}

std::optional<Region> TAssistantEngine::CurrentRegion() const
{
    std::lock_guard lock(lock_);
    if (currentRegion_ < 0 || size_t(currentRegion_) >= regions_.size())
        return std::nullopt;
    return regions_[size_t(currentRegion_)];
}

uint32_t TAssistantEngine::DecodeCount() const
{
    std::lock_guard lock(lock_);
    return decodeCount_;
}

// Called with the engine lock held; lets go of it around the callback and the sound.
void TAssistantEngine::RenderFrame(std::unique_lock<std::mutex>& lock, int frame)
{
    {
        std::lock_guard canvas(canvasLock_);
        // The canvas lock is nested inside the engine lock, following the lock order.
        bitmap_.CopyFrame(animation_, frame);
    }
    currentRegion_ = frame;
    ++renderSerial_;
    const bool running = !stoppedEvent_;
    Wave wave;
    // Sound ID 0 is never stored at load, so frames without sound find nothing.
    if (running && !mute_) {
        const auto it = waves_.find(animation_.sounds[size_t(frame)]);
        if (it != waves_.end())
            wave = it->second;
    }
    // The caller holds the lock and expects it back; it is let go only for the callback and the
    // sound.
    lock.unlock();
    if (running && OnFrame)
        OnFrame(*this);
    if (wave && sound_)
        sound_->PlayWave(std::move(wave));
    lock.lock();
}

void TAssistantEngine::Execute()
{
    std::unique_lock lock(lock_);
    bool starting = true;
    auto stopRequested = [this] { return stoppedEvent_ || terminated_; };
    for (;;) {
        parked_ = true;
        // Wakes StopAndWaitIdle, which waits for parked_.
        changed_.notify_all();
        changed_.wait(lock, [this] { return runEvent_ || terminated_; });
        if (terminated_)
            break;
        parked_ = false;
        int nextFrame = -1;

        // The start is reported once per play, not once per frame.
        if (starting) {
            finished_ = false;
            lock.unlock();
            if (OnAnimationStart)
                OnAnimationStart(*this);
            lock.lock();
        }
        // A callback on this thread may have reset the engine meanwhile.
        if (currentFrame_ < 0 || currentFrame_ >= animation_.frameCount) {
            stoppedEvent_ = true;
        } else {
            const int frame = currentFrame_;
            const uint8_t duration = animation_.durations[size_t(frame)];
            // Frames with duration 0 are not drawn, but they still branch.
            if (duration != 0)
                RenderFrame(lock, frame);
            if (frame < animation_.frameCount) {
                const FrameStep next = NextFrame(animation_, frame, exiting_, Random::Next);
                finished_ = finished_ || next.finished;
                const int waitMs = FrameWaitMs(duration, speed_);
                bool stopped = true;
                // wait_for returns the predicate, so true means a stop was asked for.
                if (waitMs < 0)
                    changed_.wait(lock, stopRequested);
                else
                    stopped = changed_.wait_for(lock, std::chrono::milliseconds(waitMs), stopRequested);
                // A finished animation ends the play even without a stop.
                if (!stopped && !finished_) {
                    currentFrame_ = next.frame;
                    starting = false;
                    continue;
                }
                nextFrame = next.frame;
            }
        }

        // The play ends: asked to stop, or the animation finished.
        stoppedEvent_ = true;
        runEvent_ = false;
        // Sounds are cut only when a play is stopped early; a finished animation's sound plays
        // out.
        const bool silence = !finished_;
        if (currentFrame_ >= 0 && currentFrame_ < animation_.frameCount) {
            // Sets the frame the next play resumes from.
            if (finished_)
                currentFrame_ = NextFrame(animation_, currentFrame_, !exiting_, Random::Next).frame;
            else if (nextFrame >= 0)
                currentFrame_ = nextFrame;
        }
        starting = true;
        // No stop callback during shutdown.
        if (!terminated_) {
            lock.unlock();
            if (silence && sound_)
                sound_->StopAll();
            if (OnAnimationStop)
                OnAnimationStop(*this);
            lock.lock();
        }
    }
    // Marks the thread ended, which releases any StopAndWaitIdle still waiting.
    ended_ = true;
    parked_ = true;
    changed_.notify_all();
}

} // namespace vm
