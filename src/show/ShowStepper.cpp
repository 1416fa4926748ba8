#include "show/ShowStepper.h"

#include <iostream>
#include <utility>

namespace vm {
namespace {

// Names may hold line breaks; the report stays one line.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

StepAnswer AskAgainSoon()
{
    StepAnswer answer;
    answer.kind = StepAnswer::Kind::AskAgain;
    answer.askAgainMs = ShowStepper::kLatePhotoPollMs;
    return answer;
}

StepAnswer With(StepAnswer::Kind kind, PreparedPhoto photo = {})
{
    StepAnswer answer;
    answer.kind = kind;
    answer.photo = std::move(photo);
    return answer;
}

} // namespace

void ReportPassedOver(const PreparedPhoto& photo)
{
    const std::string what =
        photo.kind == PreparedPhoto::Kind::Missing ? photo.path + ": the file is gone" : photo.error;
    std::cerr << "vistamoor: " << OneLine(what) << "; passed over\n";
}

ShowStepper::ShowStepper(ShowStepperSetup setup, std::unique_ptr<PrefetchQueue> prefetch)
    : setup_(std::move(setup)), prefetch_(prefetch ? std::move(prefetch) : std::make_unique<PhotoPrefetch>())
{
}

ShowStepper::~ShowStepper() { End(); }

void ShowStepper::End()
{
    std::optional<PreparedPhoto> prepared = prefetch_->TryTake();
    if (prepared && !prepared->path.empty() && prepared->path != withdrawn_ &&
        prepared->kind != PreparedPhoto::Kind::NoPhoto)
        setup_.order->GiveBack(prepared->path);
}

void ShowStepper::Begin()
{
    passedOver_.clear();
    RequestNext();
}

void ShowStepper::RequestNext()
{
    prefetch_->Request([order = setup_.order, load = setup_.load, facts = setup_.facts] {
        return PreparePhoto(order->NextPhoto(), load, facts);
    });
}

PreparedPhoto ShowStepper::PrepareNow(const std::string& path) const
{
    return PreparePhoto(path, setup_.load, setup_.facts);
}

StepAnswer ShowStepper::Step()
{
    using Kind = PreparedPhoto::Kind;
    std::optional<PreparedPhoto> next = prefetch_->TryTake();
    if (!next) {
        if (!prefetch_->Busy())
            RequestNext(); // asked for before the show began, or given up
        return AskAgainSoon();
    }
    RequestNext(); // the one after, while this one is on the screen
    if (next->kind == Kind::NoPhoto) {
        passedOver_.clear();
        return With(StepAnswer::Kind::Stay);
    }
    if (!withdrawn_.empty() && next->path == withdrawn_) {
        withdrawn_.clear(); // prepared before it was deleted or hidden: as if never there
        return AskAgainSoon();
    }
    if (next->kind == Kind::Missing && setup_.reportsMissing) {
        passedOver_.clear();
        return With(StepAnswer::Kind::Missing, std::move(*next));
    }
    if (next->kind != Kind::Ready)
        return PassOver(*next);
    passedOver_.clear();
    return With(StepAnswer::Kind::Show, std::move(*next));
}

StepAnswer ShowStepper::PassOver(const PreparedPhoto& photo)
{
    if (setup_.passedOver)
        setup_.passedOver(photo);
    if (passedOver_.insert(photo.path).second)
        return AskAgainSoon();
    // Round again: every photo has been tried. The screen stays and the next step
    // tries again.
    passedOver_.clear();
    return With(StepAnswer::Kind::Stay);
}

} // namespace vm
