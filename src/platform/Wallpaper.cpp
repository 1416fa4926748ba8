/*
 * Sets the desktop wallpaper by running each desktop's own settings tool. A fixed table maps the
 * names XDG_CURRENT_DESKTOP may hold to a row with a display name, an optional query command and a
 * function that turns the bitmap path into commands. ApplyWallpaper finds the row and runs the
 * query first when there is one, handing its output to the step builder. It then runs the steps in
 * order through the given runner and stops at the first failure.
 */
#include "platform/Wallpaper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace vm {
namespace {

using Steps = std::vector<WallpaperStep>;

std::vector<std::string> Gsettings(const char* schema, const char* key, const std::string& value)
{
    return {"gsettings", "set", schema, key, value};
}

Steps Gnome(const std::string& path, const std::string&)
{
    const char* schema = "org.gnome.desktop.background";
    // picture-options is set before the picture; picture-uri-dark is optional, so a setup lacking
    // that key still counts as applied once the tool ran.
    return {
        {Gsettings(schema, "picture-options", "stretched")},
        {Gsettings(schema, "picture-uri", FileUri(path))},
        {Gsettings(schema, "picture-uri-dark", FileUri(path)), true},
    };
}

Steps Cinnamon(const std::string& path, const std::string&)
{
    const char* schema = "org.cinnamon.desktop.background";
    return {{Gsettings(schema, "picture-options", "stretched")}, {Gsettings(schema, "picture-uri", FileUri(path))}};
}

Steps Mate(const std::string& path, const std::string&)
{
    const char* schema = "org.mate.background";
    // MATE takes a plain path rather than a file URI.
    return {{Gsettings(schema, "picture-options", "stretched")}, {Gsettings(schema, "picture-filename", path)}};
}

// Every monitor and workspace XFCE knows has its own last-image; its
// image-style 3 is "Stretched".
Steps Xfce(const std::string& path, const std::string& properties)
{
    std::vector<std::string> images;
    std::istringstream lines(properties);
    // Keeps each listed property of the form /backdrop/.../last-image, after trimming trailing
    // whitespace from the line.
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        const std::string_view suffix = "/last-image";
        if (line.size() > suffix.size() && line.starts_with("/backdrop/") && line.ends_with(suffix))
            images.push_back(line);
    }
    if (images.empty()) // a desktop that never had a wallpaper set
        images.push_back("/backdrop/screen0/monitor0/workspace0/last-image");
    Steps steps;
    for (const std::string& image : images) {
        // The style property sits beside the image one: ".../workspace0/last-image" gives
        // ".../workspace0/image-style"; each style is set before its image.
        const std::string style = image.substr(0, image.size() - std::string_view("last-image").size()) + "image-style";
        // -n creates the property when it is missing, which is why -t gives its type.
        steps.push_back({{"xfconf-query", "-c", "xfce4-desktop", "-p", style, "-n", "-t", "int", "-s", "3"}});
        steps.push_back({{"xfconf-query", "-c", "xfce4-desktop", "-p", image, "-n", "-t", "string", "-s", path}});
    }
    return steps;
}

Steps Plasma(const std::string& path, const std::string&) { return {{{"plasma-apply-wallpaperimage", path}}}; }

Steps Lxqt(const std::string& path, const std::string&)
{
    return {{{"pcmanfm-qt", "--set-wallpaper", path, "--wallpaper-mode", "stretch"}}};
}

Steps Lxde(const std::string& path, const std::string&)
{
    return {{{"pcmanfm", "--set-wallpaper", path, "--wallpaper-mode", "stretch"}}};
}

// Unity and Budgie get the GNOME row's commands.
constexpr std::array<std::string_view, 5> kGnomeIds{"GNOME", "GNOME-Classic", "GNOME-Flashback", "Unity", "Budgie"};
constexpr std::array<std::string_view, 2> kCinnamonIds{"X-Cinnamon", "Cinnamon"};
constexpr std::array<std::string_view, 1> kMateIds{"MATE"};
constexpr std::array<std::string_view, 1> kXfceIds{"XFCE"};
constexpr std::array<std::string_view, 1> kKdeIds{"KDE"};
constexpr std::array<std::string_view, 1> kLxqtIds{"LXQt"};
constexpr std::array<std::string_view, 1> kLxdeIds{"LXDE"};
// Lists the properties of the xfce4-desktop channel, one per line; its output feeds Xfce().
constexpr std::array<std::string_view, 4> kXfceQuery{"xfconf-query", "-c", "xfce4-desktop", "-l"};

const std::array kDesktops{
    WallpaperDesktop{"GNOME", kGnomeIds, {}, Gnome},
    WallpaperDesktop{"Cinnamon", kCinnamonIds, {}, Cinnamon},
    WallpaperDesktop{"MATE", kMateIds, {}, Mate},
    WallpaperDesktop{"XFCE", kXfceIds, kXfceQuery, Xfce},
    WallpaperDesktop{"KDE Plasma", kKdeIds, {}, Plasma},
    WallpaperDesktop{"LXQt", kLxqtIds, {}, Lxqt},
    WallpaperDesktop{"LXDE", kLxdeIds, {}, Lxde},
};

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    // Lengths are compared first, then each byte after tolower, so "gnome" matches "GNOME".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string FailureText(const std::vector<std::string>& argv, const CommandResult& result)
{
    std::string text = CommandLineText(argv);
    // A tool that never started gets an install hint instead of an exit code.
    if (!result.started)
        return text + "\n\"" + argv.front() + "\" could not be started: is it installed?";
    text += result.exitCode < 0 ? "\nended abnormally" : "\nended with code " + std::to_string(result.exitCode);
    std::string said = result.output;
    // Trailing newlines of the tool's output are dropped so the message doesn't end in blank
    // lines.
    while (!said.empty() && std::isspace(static_cast<unsigned char>(said.back())))
        said.pop_back();
    if (!said.empty())
        text += ":\n" + said;
    return text;
}

} // namespace

std::span<const WallpaperDesktop> WallpaperDesktops() { return kDesktops; }

const WallpaperDesktop* FindWallpaperDesktop(std::string_view currentDesktop)
{
    // Tries each colon-separated name in order: "ubuntu:GNOME" skips "ubuntu", which no row lists,
    // and returns the GNOME row.
    while (!currentDesktop.empty()) {
        const size_t colon = currentDesktop.find(':');
        const std::string_view id = currentDesktop.substr(0, colon);
        for (const WallpaperDesktop& desktop : kDesktops)
            for (std::string_view known : desktop.ids)
                if (SameIgnoringCase(id, known))
                    return &desktop;
        if (colon == std::string_view::npos)
            break;
        currentDesktop.remove_prefix(colon + 1);
    }
    return nullptr;
}

std::string FileUri(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            uri += char(c);
        else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

WallpaperOutcome ApplyWallpaper(const std::string& bitmapPath, std::string_view currentDesktop, const CommandRunner& run)
{
    WallpaperOutcome outcome;
    const WallpaperDesktop* desktop = FindWallpaperDesktop(currentDesktop);
    // An unknown desktop gives Unsupported with an empty desktop name, and nothing is run.
    if (!desktop)
        return outcome;
    outcome.desktop = std::string(desktop->name);
    std::string queryOutput;
    if (!desktop->query.empty()) {
        const std::vector<std::string> query(desktop->query.begin(), desktop->query.end());
        const CommandResult result = run(query);
        // A failed query stops everything, since the steps are built from its output.
        if (!result.Succeeded()) {
            outcome.kind = WallpaperOutcome::Kind::Failed;
            outcome.detail = FailureText(query, result);
            return outcome;
        }
        queryOutput = result.output;
    }
    for (const WallpaperStep& step : desktop->steps(bitmapPath, queryOutput)) {
        const CommandResult result = run(step.argv);
        // An optional step may fail only once its tool started; a tool that couldn't be started
        // fails even an optional step.
        if (!result.Succeeded() && !(step.optional && result.started)) {
            outcome.kind = WallpaperOutcome::Kind::Failed;
            outcome.detail = FailureText(step.argv, result);
            return outcome;
        }
    }
    outcome.kind = WallpaperOutcome::Kind::Applied;
    return outcome;
}

} // namespace vm
