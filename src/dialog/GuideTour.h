#pragma once
// The frog's guided tour through the settings dialog and the rules for when it
// speaks a control's hint. Plain data and decisions; the dialog does the
// showing. GUI thread only, like the dialog that owns it.
#include "raster/Rect.h"

#include <optional>
#include <string>

namespace vm {

// What the user did that may move the tour on.
enum class TourEvent { Started, PhotoPageShown, FolderAdded, MusicPageShown, MusicAdded };

// The control a step's highlight bar lies under.
enum class BarAnchor { PhotoTab, AddFolderButton, MusicTab, AddMusicButton, OkButton };

struct TourStep {
    int number = 0;           // 1..5
    std::string textKey;      // language key of what the frog says
    BarAnchor anchor = BarAnchor::PhotoTab;
    bool asHintDialog = false; // the last step: a hint dialog without title or topics
};

class GuideTour {
public:
    // The step an event starts, or nothing (the tour not running, or an event
    // no step follows). Started (re)starts the tour; the last step ends it.
    std::optional<TourStep> Handle(TourEvent event);
    bool Running() const { return running_; }
    // The dialog closed, or the character went away.
    void Stop() { running_ = false; }

private:
    bool running_ = false;
};

// The highlight bar: 2 pixels high, as wide as the control, on its lower edge,
// in the coordinates the control's rectangle was given in.
Rect BarUnder(const Rect& control);

// What the frog does when the hint under the mouse changes.
struct HintState {
    bool hintDialogOpen = false;
    bool characterVisible = false;
    bool tourRunning = false;
    bool allowMove = false;
    bool allowPrompt = false;
    int mouseX = 0, mouseY = 0; // screen position of the last mouse move over the pages
};

struct HintAction {
    bool closeBalloon = false;
    std::optional<Point> walkTo;
    bool speak = false;
    std::string text; // hint ending with a line break
    static constexpr int kSpeakMs = 5000;
};

HintAction ReactToHint(const HintState& state, const std::string& hint);

// Where the frog first stands beside the dialog when nothing was stored.
Point DefaultAssistantPlace(int dialogLeft, int dialogTop, int stageHeight);

} // namespace vm
