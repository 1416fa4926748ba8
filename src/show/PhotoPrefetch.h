#pragma once
// The next photo made ready ahead: chosen, decoded and fitted on a worker thread of
// its own while the current one stays on the screen, so that the step only has to
// start its transition. One job at a time; the GUI thread never waits for it (it
// polls TryTake), so a slow or vanished mount holds up only the worker.
//
// Threads: the constructor, Request, TryTake, Busy and the destructor run on the
// owner's thread (the GUI thread); a job runs on the worker and must touch nothing
// the owner uses while it runs (the show hands it its ShowOrder until the result is
// taken).
#include "metadata/CaptionValues.h"
#include "raster/Bitmap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace vm {

struct PreparedPhoto {
    enum class Kind { Ready, NoPhoto, Missing, Unreadable };
    Kind kind = Kind::NoPhoto;
    std::string path;    // the chosen photo, if any
    Bitmap picture;      // Ready: fitted to the screen
    std::string error;   // Unreadable: the decoder's message
    PhotoFacts facts;    // Ready, when asked for: what its caption reads from its files
};

// Whether a photo's caption facts are read along with it (only the show speaks).
enum class CaptionFacts { Skip, Read };

// The hand-over of one prepared photo at a time, as the show's stepper sees it:
// the worker thread below in the show, a synchronous one in tests.
class PrefetchQueue {
public:
    using Job = std::function<PreparedPhoto()>;
    virtual ~PrefetchQueue() = default;

    // Starts job; a result not yet taken is dropped. Ignored while a job runs (false).
    virtual bool Request(Job job) = 0;
    // The result, once the job is done; nullopt while it runs or when none was asked.
    virtual std::optional<PreparedPhoto> TryTake() = 0;
    virtual bool Busy() const = 0; // a job was asked and its result not taken yet
};

class PhotoPrefetch final : public PrefetchQueue {
public:
    PhotoPrefetch();
    // Waits a short while for a running job; a job stuck on a dead mount is left to
    // end on its own (it shares nothing with the owner but the prefetch's state).
    ~PhotoPrefetch() override;
    PhotoPrefetch(const PhotoPrefetch&) = delete;
    PhotoPrefetch& operator=(const PhotoPrefetch&) = delete;

    bool Request(Job job) override; // runs job on the worker
    std::optional<PreparedPhoto> TryTake() override;
    bool Busy() const override;
    bool Pending() const; // a result or a running job exists

private:
    struct State;
    static void WorkerLoop(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
    std::thread worker_;
};

// The usual job: the next photo of order, its existence checked and then decoded and
// fitted by load, and with CaptionFacts::Read what its caption needs read from its
// files. Exceptions from load become Unreadable.
PreparedPhoto PreparePhoto(const std::optional<std::string>& next,
                           const std::function<Bitmap(const std::string& path)>& load,
                           CaptionFacts facts = CaptionFacts::Skip);

} // namespace vm
