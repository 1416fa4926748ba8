/*
 * Turns the arguments after the program name into a CommandLine. No argument opens the settings.
 * "--help" and "--version" are matched exactly as the first argument. Any other first argument
 * that starts with a dash and is longer than one character sends the whole list to the hack-option
 * parser. Otherwise the first two characters, in upper case, pick /S, /C or /P. Window ids from
 * both the preview and the hack paths go through ParseDigits. The help, usage and version texts
 * are built here too.
 */
#include "app/RunMode.h"

#include "util/DelphiText.h"

namespace vm {
namespace {

CommandLine Mode(RunMode mode)
{
    CommandLine line;
    line.mode = mode;
    return line;
}

// The mode stays at its default of Usage, so main prints the error with the usage hint and returns
// status 2.
CommandLine Bad(const std::string& error)
{
    CommandLine line;
    line.error = error;
    return line;
}

// -root and -window-id, with one or two dashes as X programs and GNU ones write them.
CommandLine ParseHackOptions(const std::vector<std::string>& args)
{
    // A hack run reports "PreviewMode" as its run-mode text, the same text as /P.
    CommandLine line = Mode(RunMode::Hack);
    line.runModeText = "PreviewMode";
    bool windowGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-root" || arg == "--root") {
            line.hackRoot = true;
        } else if (arg == "-window-id" || arg == "--window-id") {
            // A trailing "-window-id" with no value is an error rather than an empty id.
            if (i + 1 >= args.size())
                return Bad("option '" + arg + "' needs a window id");
            line.hackWindow = args[++i];
            windowGiven = true;
        } else if (arg.starts_with("--window-id=")) {
            // 12 is the length of "--window-id=", so "--window-id=0x1a" keeps "0x1a".
            // "--window-id=" alone keeps "", which ParseHackWindowId later rejects.
            line.hackWindow = arg.substr(12);
            windowGiven = true;
        } else {
            return Bad("unrecognized argument '" + arg + "'");
        }
    }
    // XScreenSaver's settings program appends "--window-id" to the "--root" of
    // the hack's command line for its preview: the given window wins.
    if (windowGiven)
        line.hackRoot = false;
    return line;
}

// Accepts only plain digits: no sign, spaces or prefix. Ten digits is the length of 4294967295,
// the largest 32-bit value. Ten hex digits still fit in the uint64 accumulator, so the range check
// below can't be fooled by overflow.
std::optional<uint32_t> ParseDigits(const std::string& digits, int base)
{
    if (digits.empty() || digits.size() > 10)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * uint64_t(base) + uint64_t(digit);
    }
    // Window id 0 is refused. For example, "4294967296" passes the length check but fails here.
    if (value == 0 || value > 0xFFFFFFFFull)
        return std::nullopt;
    return uint32_t(value);
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    if (args.empty()) {
        CommandLine line = Mode(RunMode::Settings);
        line.settingsMode = true;
        return line;
    }
    const std::string& first = args[0];
    if (first == "--help")
        return Mode(RunMode::Help);
    if (first == "--version")
        return Mode(RunMode::Version);
    // A lone "-" skips this branch and becomes "unrecognized argument" below.
    if (first.starts_with("-") && first.size() > 1)
        return ParseHackOptions(args);

    // A one-character argument yields just itself, so "/" and "S" both fall to the error branch.
    // "/show" and "/s" both become "/S".
    const std::string switchText = UpperCase(first).substr(0, 2);
    CommandLine line;
    if (switchText == "/S") {
        line.mode = RunMode::Show;
        line.runModeText = "RunMode";
    } else if (switchText == "/C") {
        line.mode = RunMode::Settings;
        line.runModeText = "SetupMode";
        line.settingsMode = true;
    } else if (switchText == "/P") {
        line.mode = RunMode::Preview;
        line.runModeText = "PreviewMode";
        // With no second argument the handle is "", which ParseWindowHandle turns into nullopt.
        line.previewHandle = args.size() > 1 ? args[1] : std::string();
    } else {
        line.error = "unrecognized argument '" + first + "'";
    }
    return line;
}

std::optional<uint32_t> ParseWindowHandle(const std::string& text) { return ParseDigits(text, 10); }

std::optional<uint32_t> ParseHackWindowId(const std::string& text)
{
    // "0x" with nothing after it leaves an empty string, which ParseDigits refuses.
    if (text.starts_with("0x") || text.starts_with("0X"))
        return ParseDigits(text.substr(2), 16);
    return ParseDigits(text, 10);
}

std::string HelpText()
{
    return "Usage: vistamoor [/S | /C | /P WINDOW | -root | -window-id WINDOW]\n"
           "A photo slideshow screensaver: your photos, one after another, with animated\n"
           "transitions, music and a frog that tells what each photo shows.\n"
           "\n"
           "  /S                  show the photos full screen until the mouse moves\n"
           "  /C                  open the settings dialog (also without any argument)\n"
           "  /P WINDOW           run the small preview inside X11 window WINDOW (decimal)\n"
           "  -root               run as an XScreenSaver hack: draw into the window in\n"
           "                        $XSCREENSAVER_WINDOW, or else onto the root window\n"
           "  -window-id WINDOW   draw into X11 window WINDOW (decimal or 0x hexadecimal)\n"
           "      --help          display this help and exit\n"
           "      --version       output version information and exit\n"
           "\n"
           "The switches /S, /C and /P may be written in any case and longer (/show).\n"
           "Settings: $XDG_CONFIG_HOME/vistamoor/settings.ini (or $VISTAMOOR_CONFIG_DIR).\n"
           "Exit status: 0 done (or another copy already runs), 1 failure,\n"
           "2 bad command line or window.\n";
}

std::string UsageText(const std::string& error)
{
    return "vistamoor: " + error + "\n" +
           "Usage: vistamoor [/S | /C | /P WINDOW | -root | -window-id WINDOW]\n"
           "Try 'vistamoor --help' for more information.\n";
}

std::string VersionText()
{
    return std::string("vistamoor ") + VISTAMOOR_VERSION + "\n";
}

} // namespace vm
