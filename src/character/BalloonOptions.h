#pragma once
// The option objects of the character's balloon: its look (TBalloonOptions)
// and the contents of each dialog kind it can open. Plain values, copied on
// assignment (`Assign` is the copy). The program opens only the speech
// balloon and the hint dialog; the message, tips and guide dialogs keep their
// options and defaults so the component publishes them all.
//
// Colours are 0x00BBGGRR (util/xFonts.h). Used on the GUI thread only.
#include "util/xFonts.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vm {

// What the component reports as BalloonKind.
enum TBalloonKind : uint8_t {
    bkNone = 0,
    bkMessage = 1, // never opened here
    bkTips = 2,    // never opened here
    bkHint = 3,
    bkGuide = 4,   // never opened here
    bkSpeech = 5,
    bkThought = 6, // never opened here
    bkInput = 7,   // never opened here
    bkCustom = 8,
};

// (sender, topic number): the topic's TopicID, or its index when that is negative.
using TTopicClickEvent = std::function<void(void* sender, int topicId)>;
using TNotifyEvent = std::function<void(void* sender)>;

struct TBalloonOptions {
    TColor Color = 12648447; // light yellow: red 255, green 255, blue 192
    TColor BorderColor = clBlack;
    FontSpec Font = DefaultFont();
    FontSpec HoverFont = DefaultFont();
    bool Office2000Look = true;
    bool AlphaBlend = false;
    int AlphaBlendValue = 255;

    // The balloon's own form font: "MS Sans Serif", 11 pixels (8 points), black.
    static FontSpec DefaultFont() { return FontSpec{"MS Sans Serif", 8}; }
    bool operator==(const TBalloonOptions&) const = default;
};

// Flag bits of a topic.
enum TTopicFlag : uint8_t {
    tfHeading = 0x01, // drawn without bullet, disabled, not clickable
    tfUnderline = 0x02,
    tfBold = 0x04,
    tfItalic = 0x08,
    tfHoverUnderline = 0x10,
    tfHoverBold = 0x20,
    tfHoverItalic = 0x40,
};

struct TTopicOptions {
    int TopicID = -1; // -1: report the topic's index
    uint8_t Flags = 0;
    TTopicClickEvent OnClick; // used instead of the dialog's OnHintTopicClick when set
};

// Topic captions, each owning its options (created on add, copied on assign).
class TTopicsList {
public:
    int Add(std::string caption, TTopicOptions options = {})
    {
        items_.push_back({std::move(caption), std::move(options)});
        return Count() - 1;
    }
    void Delete(int index) { items_.erase(items_.begin() + index); }
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    const std::string& Caption(int index) const { return items_[size_t(index)].first; }
    TTopicOptions& Options(int index) { return items_[size_t(index)].second; }
    const TTopicOptions& Options(int index) const { return items_[size_t(index)].second; }

    // The stored "Options" property: per topic TopicID (4 bytes, little-endian) and flags (1 byte).
    std::string WriteOptionsStream() const;
    // Reads as many whole records as there are topics and bytes; false when the stream is short.
    bool ReadOptionsStream(std::string_view bytes);

private:
    std::vector<std::pair<std::string, TTopicOptions>> items_;
};

struct THintDlgOptions {
    std::string Icon; // picture file; empty: no icon
    std::string Title;
    std::string Description;
    TTopicsList Topics;
    TTopicClickEvent OnHintTopicClick;
};

enum class TCheckBoxState : uint8_t { Unchecked, Checked, Grayed };

struct TCheckBoxOptions {
    std::string Caption;
    std::string Hint;
    bool AllowGrayed = false;
    TCheckBoxState State = TCheckBoxState::Unchecked;
    bool Checked() const { return State == TCheckBoxState::Checked; }
    bool Enabled = true;
    bool Visible = false;
};

struct TMsgDlgOptions {
    std::string CustomIcon;
    std::string Title;
    TCheckBoxOptions CheckBox;
};

enum TTipsButton : uint8_t { tbClose = 0x1, tbNext = 0x2, tbBack = 0x4 };

struct TTipsDlgOptions {
    uint8_t VisibleButtons = tbClose | tbNext | tbBack;
    std::vector<std::string> Tips;
    int TipIndex = -1;
    std::string Icon = "OABULBICON";
    TNotifyEvent OnTipsTipChange;
};

enum TGuideButton : uint8_t { gbClose = 0x1, gbOptions = 0x2, gbTips = 0x4, gbSearch = 0x8 };

struct TGuideDlgOptions {
    uint8_t VisibleButtons = gbClose | gbOptions | gbTips | gbSearch;
    std::string Icon;
    bool AcceptRequest = true;
    bool RequestResult = false;
    TTopicsList Topics;
    std::string Title;
    std::string Request;
    std::string Description;
    TNotifyEvent OnGuideRequestChange;
    TTopicClickEvent OnGuideTopicClick;
    TNotifyEvent OnGuideOptionsClick;
    TNotifyEvent OnGuideSearchClick;
    // (sender, buttons): lets the owner switch buttons on and off.
    std::function<void(void* sender, uint8_t& enabledButtons)> OnGuideGetBtnStates;
};

} // namespace vm
