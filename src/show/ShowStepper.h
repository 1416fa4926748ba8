#pragma once
// One show's steps, the same for the full-screen show, the show on every other
// screen and the preview: the next photo of the order, handed over ready by the
// prefetch, with one set of rules for a photo that is late, gone, unreadable or
// deleted. The window asks once per timer event and does what the answer says; it
// keeps only the drawing, the keys and the mouse.
//
// The rules of Step, in order:
//  - the prefetch has no photo yet: ask again shortly (a slow or dead mount holds
//    up only the worker; the window never waits);
//  - every answer that takes a photo asks for the one after at once;
//  - no folder holds a photo: stay, the screen keeps what it shows;
//  - the photo the Delete key removed or H hid, prepared before: passed over;
//  - a photo gone (when missing photos are reported, the window says so and stays)
//    or unreadable: passed over, the next one comes as soon as it is ready;
//  - when a photo passed over comes round again every photo has been tried: stay,
//    and the next step tries again from there;
//  - otherwise: show it.
//
// Threads: every method runs on the owner's thread (the GUI thread). The order is
// asked by the prefetch's job on its worker; the screens of a show share one.
#include "show/PhotoCycle.h"
#include "show/PhotoPrefetch.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vm {

struct StepAnswer {
    enum class Kind {
        Show,     // photo is Ready: bring it in
        Missing,  // photo's file was gone at its turn: report it, then stay
        AskAgain, // call Step again in askAgainMs
        Stay,     // nothing to bring now: the next step after a stay
    };
    Kind kind = Kind::Stay;
    PreparedPhoto photo; // Show and Missing
    int askAgainMs = 0;  // AskAgain
};

// Decodes a photo and fits it to a screen (the picture loader, or a test's own).
using PhotoLoader = std::function<Bitmap(const std::string& path)>;

struct ShowStepperSetup {
    std::shared_ptr<PhotoCycle> order; // the show's order, kept across starts
    PhotoLoader load;                 // called on the prefetch's worker too
    CaptionFacts facts = CaptionFacts::Skip;
    bool reportsMissing = false;      // Missing is answered, not passed over
    // Told of every photo passed over, on the owner's thread; nothing by default.
    std::function<void(const PreparedPhoto&)> passedOver;
};

// The one report of a photo passed over in an unattended show: a line on standard error.
void ReportPassedOver(const PreparedPhoto& photo);

class ShowStepper {
public:
    static constexpr int kLatePhotoPollMs = 15;

    // The photos are prepared on prefetch (a worker thread of its own by default).
    explicit ShowStepper(ShowStepperSetup setup, std::unique_ptr<PrefetchQueue> prefetch = nullptr);
    ~ShowStepper();
    ShowStepper(const ShowStepper&) = delete;
    ShowStepper& operator=(const ShowStepper&) = delete;

    const std::vector<std::string>& Folders() const { return setup_.order->Folders(); }
    PhotoCycle& Order() const { return *setup_.order; }

    // The start of a show: its first photo is prepared while the window starts.
    void Begin();
    // One timer event's step.
    StepAnswer Step();
    // A photo brought out of turn (a step through the history, the photo a pause
    // brings back): prepared now, on this thread, as the prefetch would.
    PreparedPhoto PrepareNow(const std::string& path) const;
    // The Delete key removed path, or H hid it: prepared already, it is passed over
    // at its turn.
    void Withdrawn(const std::string& path) { withdrawn_ = path; }
    // The end of the show: a photo prepared and never shown goes back to the
    // order, so that the next start brings it. Also done by the destructor.
    void End();

    // The window gave up a step that was waiting (a pause, an arrow's step): the
    // next step starts a new round of passing over.
    void DropStepUnderWay() { passedOver_.clear(); }

private:
    void RequestNext();
    StepAnswer PassOver(const PreparedPhoto& photo);

    ShowStepperSetup setup_;
    std::set<std::string> passedOver_; // photos passed over by the step under way
    std::string withdrawn_;
    std::unique_ptr<PrefetchQueue> prefetch_; // declared last: ends first
};

} // namespace vm
