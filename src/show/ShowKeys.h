#pragma once
// The show's keys as one table of (key, condition, command), walked in its
// order: the volume rows first, which never stop the walk, then exactly one
// other row. Keys are virtual-key codes; the window maps its toolkit's keys to
// them. Plain data and one pure function, so every case can be tested.
#include <cstdint>
#include <span>

namespace vm {

namespace vk {
constexpr int Back = 0x08, Shift = 0x10, Control = 0x11, Menu = 0x12, Capital = 0x14, Escape = 0x1B;
constexpr int Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Delete = 0x2E;
constexpr int D = 0x44, F = 0x46, H = 0x48, M = 0x4D, W = 0x57;
constexpr int LWin = 0x5B, RWin = 0x5C, NumLock = 0x90, Scroll = 0x91;
constexpr int Other = 0xFF; // a key the table has no code for
} // namespace vk

enum class ShowCommand : uint8_t {
    None,
    VolumeUp,
    VolumeDown,
    Resume,
    Pause,
    SetWallpaper,
    EditDescription,
    DeletePhoto,
    UndoDelete,
    ToggleFavourite,
    HidePhoto,
    ToggleMusic,
    NextPhoto,
    PreviousPhoto,
    EndShow,
};

// One key going down, and what the show is doing.
struct ShowKeyEvent {
    int key = vk::Other;
    bool ctrl = false;       // Ctrl held (pressing Ctrl itself counts)
    bool autoRepeat = false; // a key held down, repeating
    bool paused = false;
};

// The "Shortcut" switches of the live settings.
struct ShortcutSwitches {
    bool pause = true;
    bool wallpaper = true;
    bool description = true;
    bool del = false;
    bool music = true;
};

struct ShowKeyRow {
    int key; // vk::Other in a row that takes any key
    bool (*applies)(const ShowKeyEvent&, const ShortcutSwitches&);
    ShowCommand command;
    bool volume; // handled before the others, and the walk goes on
};

// The table in the order it is walked.
std::span<const ShowKeyRow> ShowKeyTable();

struct ShowKeyCommands {
    ShowCommand volume = ShowCommand::None;  // from a volume row
    ShowCommand command = ShowCommand::None; // from the one other row
};

// A held key repeats only the volume: every other command acts once per press,
// so auto-repeat never stacks transitions or boxes.
ShowKeyCommands CommandsForKey(const ShowKeyEvent& event, const ShortcutSwitches& switches);

// Keys that end nothing on their own: modifiers and locks.
bool IsModifierKey(int key);

} // namespace vm
