/*
 * Holds the show's key table and walks it for each key press. Each row pairs a key code, or
 * vk::Other for any key, with a condition on the event and the shortcut switches. CommandsForKey
 * notes a volume row's command and walks on, then stops at the first other row that matches. The
 * catch-all rows depend on their order: Resume and Pause come before the named keys, and EndShow
 * comes last.
 */
#include "show/ShowKeys.h"

#include <algorithm>
#include <array>

namespace vm {
namespace {

using E = ShowKeyEvent;
using S = ShortcutSwitches;
using C = ShowCommand;

bool Always(const E&, const S&) { return true; }
// Ctrl with any key resumes a paused show; PauseWhen pauses a running one only when its switch is
// on.
bool ResumeWhen(const E& e, const S&) { return e.ctrl && e.paused; }
bool PauseWhen(const E& e, const S& s) { return e.ctrl && !e.paused && s.pause; }
bool WallpaperWhen(const E& e, const S& s) { return !e.ctrl && s.wallpaper; }
bool DescriptionWhen(const E& e, const S& s) { return !e.ctrl && s.description; }
bool DeleteWhen(const E& e, const S& s) { return !e.ctrl && s.del; }
bool MusicWhen(const E& e, const S& s) { return !e.ctrl && s.music; }
bool NoCtrl(const E& e, const S&) { return !e.ctrl; }
// Declared ahead because its body reads kTable, which needs this function's address.
bool EndWhen(const E& e, const S&);

constexpr std::array kTable{
    ShowKeyRow{vk::Up, Always, C::VolumeUp, true},
    ShowKeyRow{vk::Down, Always, C::VolumeDown, true},
    ShowKeyRow{vk::Other, ResumeWhen, C::Resume, false},
    ShowKeyRow{vk::Other, PauseWhen, C::Pause, false},
    ShowKeyRow{vk::W, WallpaperWhen, C::SetWallpaper, false},
    ShowKeyRow{vk::D, DescriptionWhen, C::EditDescription, false},
    ShowKeyRow{vk::Delete, DeleteWhen, C::DeletePhoto, false},
    ShowKeyRow{vk::Back, DeleteWhen, C::UndoDelete, false},
    ShowKeyRow{vk::F, NoCtrl, C::ToggleFavourite, false},
    ShowKeyRow{vk::H, NoCtrl, C::HidePhoto, false},
    ShowKeyRow{vk::M, MusicWhen, C::ToggleMusic, false},
    ShowKeyRow{vk::Right, NoCtrl, C::NextPhoto, false},
    ShowKeyRow{vk::Left, NoCtrl, C::PreviousPhoto, false},
    ShowKeyRow{vk::Other, EndWhen, C::EndShow, false},
};

// The keys named in the table never end the show, whatever their switch says;
// neither do modifiers pressed alone.
bool EndWhen(const E& e, const S&)
{
    // vk::Other is excluded so the catch-all rows do not count as naming a key.
    const bool named = std::any_of(kTable.begin(), kTable.end(),
                                   [&](const ShowKeyRow& row) { return row.key != vk::Other && row.key == e.key; });
    // Escape, with no row of its own, ends the show; Right never does, being named.
    return !e.ctrl && !named && !IsModifierKey(e.key);
}

} // namespace

std::span<const ShowKeyRow> ShowKeyTable() { return kTable; }

bool IsModifierKey(int key)
{
    switch (key) {
    case vk::Shift: case vk::Control: case vk::Menu: case vk::Capital:
    case vk::LWin: case vk::RWin: case vk::NumLock: case vk::Scroll:
        return true;
    default:
        return false;
    }
}

ShowKeyCommands CommandsForKey(const ShowKeyEvent& event, const ShortcutSwitches& switches)
{
    ShowKeyCommands result;
    for (const ShowKeyRow& row : kTable) {
        // A repeating key skips every row but the volume ones.
        if (event.autoRepeat && !row.volume)
            continue;
        if (row.key != vk::Other && row.key != event.key)
            continue;
        if (!row.applies(event, switches))
            continue;
        // Up without Ctrl: VolumeUp is noted and the walk goes on, but no other row applies, so
        // command stays None. Ctrl+Up in a running show gives VolumeUp and Pause.
        if (row.volume) {
            result.volume = row.command;
            continue;
        }
        result.command = row.command;
        break;
    }
    return result;
}

} // namespace vm
