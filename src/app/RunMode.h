#pragma once
// The run mode from the command line. The screensaver switches keep their old
// reading: only the first two characters of the first argument count, in any
// case ("/s", "/Show" and "/S1234" all show). Beside them: GNU-style --help and
// --version, and the XScreenSaver hack options -root and -window-id.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vm {

enum class RunMode {
    Settings,
    Show,
    Preview,
    Hack,    // XScreenSaver: draw into a given window until SIGTERM
    Help,    // --help: usage on standard output
    Version, // --version
    Usage,   // an argument we don't know: usage on standard error, status 2
};

struct CommandLine {
    RunMode mode = RunMode::Usage;
    std::string runModeText; // "", "RunMode", "SetupMode" or "PreviewMode"
    bool settingsMode = false;
    std::string previewHandle; // the second argument, for "/P"
    bool hackRoot = false;     // -root: $XSCREENSAVER_WINDOW, else the root window
    std::string hackWindow;    // -window-id's argument
    std::string error;         // for Usage: what was wrong
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The host window of the preview: a decimal window id. nullopt when the text is
// missing, not a number, or out of range.
std::optional<uint32_t> ParseWindowHandle(const std::string& text);

// A window id as XScreenSaver writes it: decimal or "0x" hexadecimal.
std::optional<uint32_t> ParseHackWindowId(const std::string& text);

// The texts of --help (to standard output) and of the short usage hint.
std::string HelpText();
std::string UsageText(const std::string& error);
std::string VersionText();

} // namespace vm
