/*
 * Holds the table of tour steps and the small decisions for the tour and for hints: which step an
 * event starts, where a highlight bar goes, what the character does on a hint, and where it first
 * stands.
 */
#include "dialog/GuideTour.h"

#include <array>

namespace vm {
namespace {

struct StepRow {
    TourEvent trigger;
    TourStep step;
};

// One row per step, in the order the user is led.
const std::array<StepRow, 5> kSteps{{
    {TourEvent::Started, {1, "strStep1", BarAnchor::PhotoTab, false}},
    {TourEvent::PhotoPageShown, {2, "strStep2", BarAnchor::AddFolderButton, false}},
    {TourEvent::FolderAdded, {3, "strStep3", BarAnchor::MusicTab, false}},
    {TourEvent::MusicPageShown, {4, "strStep4", BarAnchor::AddMusicButton, false}},
    {TourEvent::MusicAdded, {5, "strStep5", BarAnchor::OkButton, true}},
}};

} // namespace

std::optional<TourStep> GuideTour::Handle(TourEvent event)
{
    // Started always switches the tour on, even in the middle of a tour, so the tour restarts at
    // step 1.
    if (event == TourEvent::Started)
        running_ = true;
    if (!running_)
        return std::nullopt;
    for (const StepRow& row : kSteps) {
        if (row.trigger != event)
            continue;
        // The step whose number equals the table size, step 5, ends the tour and is still
        // returned.
        if (row.step.number == int(kSteps.size()))
            running_ = false;
        return row.step;
    }
    return std::nullopt;
}

Rect BarUnder(const Rect& control) { return {control.Left, control.Bottom, control.Right, control.Bottom + 2}; }

HintAction ReactToHint(const HintState& state, const std::string& hint)
{
    HintAction action;
    // Any of these blocks every reaction, even closing the balloon. Otherwise an empty hint only
    // closes the balloon.
    if (state.hintDialogOpen || !state.characterVisible || state.tourRunning)
        return action;
    if (hint.empty()) {
        action.closeBalloon = true;
        return action;
    }
    if (state.allowMove)
        action.walkTo = Point{state.mouseX - 100, state.mouseY - 90};
    if (state.allowPrompt) {
        action.speak = true;
        action.text = hint + "\r\n";
    }
    return action;
}

Point DefaultAssistantPlace(int dialogLeft, int dialogTop, int stageHeight)
{
    // For example, a dialog at (200, 300) with a 120-pixel stage gives (230, 215).
    return {dialogLeft + 30, dialogTop - stageHeight + 35};
}

} // namespace vm
