#pragma once
// Our stand-in for the system's wallpaper setting: each desktop keeps its
// wallpaper in its own settings, set through its own command-line tool. One
// table, a row per desktop, picked by the names in XDG_CURRENT_DESKTOP; the
// picture is always stretched over the screen. Plain C++; runs on the caller's
// thread and waits for the tools.
#include "platform/RunCommand.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct WallpaperStep {
    std::vector<std::string> argv;
    bool optional = false; // a setting older versions of the desktop lack
};

struct WallpaperDesktop {
    std::string_view name;                // shown in messages
    std::span<const std::string_view> ids; // as XDG_CURRENT_DESKTOP names it
    // Run first when not empty; its output goes to `steps` (the monitors of XFCE).
    std::span<const std::string_view> query;
    std::vector<WallpaperStep> (*steps)(const std::string& bitmapPath, const std::string& queryOutput);
};

std::span<const WallpaperDesktop> WallpaperDesktops();

// The row of the first name in `currentDesktop` (colon-separated, any case)
// that the table knows; null when none.
const WallpaperDesktop* FindWallpaperDesktop(std::string_view currentDesktop);

// "file://" and the path, with every byte outside the plain ones escaped.
std::string FileUri(const std::string& path);

struct WallpaperOutcome {
    enum class Kind { Applied, Unsupported, Failed } kind = Kind::Unsupported;
    std::string desktop; // the row's name; empty when unsupported
    std::string detail;  // Failed: the command and what it said
};

using CommandRunner = std::function<CommandResult(const std::vector<std::string>& argv)>;

// Applies the bitmap through the running desktop's tool; stops at the first
// step that fails (an optional one may fail).
WallpaperOutcome ApplyWallpaper(const std::string& bitmapPath, std::string_view currentDesktop,
                                const CommandRunner& run = [](const std::vector<std::string>& argv) {
                                    return RunCommand(argv);
                                });

} // namespace vm
