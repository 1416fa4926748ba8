/*
 * Checks that ApplyWallpaper turns a bitmap path and a desktop name list into each desktop's own
 * command lines. The commands go through an injected CommandRunner that the Recorder replaces, so
 * nothing really runs. Table cases pin the exact argv list for each desktop. Separate tests cover
 * the XFCE property listing, unknown desktops, a failing or missing tool, the tolerated
 * dark-picture key and the percent-escaping of file URIs. Each test builds a fresh Recorder,
 * because its list and counters grow over one ApplyWallpaper call.
 */
#include "platform/Wallpaper.h"

#include <gtest/gtest.h>

using namespace vm;

namespace {

using Argv = std::vector<std::string>;

// Records the commands instead of running them; answers the XFCE listing.
struct Recorder {
    // Every argv in call order; its size also numbers the commands, so the first recorded command
    // has index 0.
    std::vector<Argv> ran;
    std::string listing;
    int failAt = -1;   // index of the command that fails
    // When set, every command reports that it could not be started.
    bool missing = false;
    // The lambda captures this, so the Recorder must outlive the ApplyWallpaper call that uses the
    // runner.
    CommandRunner runner()
    {
        return [this](const Argv& argv) {
            ran.push_back(argv);
            CommandResult r;
            r.started = !missing;
            // The index is taken after the push, so with failAt 1 the second command ends with
            // code 1 and every other one with 0.
            r.exitCode = int(ran.size()) - 1 == failAt ? 1 : 0;
            // Only a command whose last argument is -l, the XFCE listing, gets the listing; a
            // failing command gets a gsettings-style error text that the tests look for in the
            // outcome detail; the rest print nothing.
            r.output = argv.back() == "-l" ? listing : r.exitCode ? "No such key \"picture-uri-dark\"\n" : "";
            return r;
        };
    }
};

// The space in the name makes the URI form differ from the plain path, so each case shows which of
// the two a desktop is given.
const std::string kBitmap = "/home/ann/.local/share/vistamoor/Vistamoor Wallpaper.bmp";
const std::string kUri = "file:///home/ann/.local/share/vistamoor/Vistamoor%20Wallpaper.bmp";

struct DesktopCase {
    const char* name;
    const char* currentDesktop;
    std::vector<Argv> commands;
};

// GNOME-like entries also set the dark picture, Cinnamon stops at picture-uri, and MATE takes the
// plain path under picture-filename; the desktop names show that a later colon-separated entry and
// any letter case still match.
const DesktopCase kDesktops[] = {
    {"Gnome", "GNOME",
     {{"gsettings", "set", "org.gnome.desktop.background", "picture-options", "stretched"},
      {"gsettings", "set", "org.gnome.desktop.background", "picture-uri", kUri},
      {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", kUri}}},
    {"UbuntuNamesGnomeSecond", "ubuntu:GNOME",
     {{"gsettings", "set", "org.gnome.desktop.background", "picture-options", "stretched"},
      {"gsettings", "set", "org.gnome.desktop.background", "picture-uri", kUri},
      {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", kUri}}},
    {"Unity", "Unity",
     {{"gsettings", "set", "org.gnome.desktop.background", "picture-options", "stretched"},
      {"gsettings", "set", "org.gnome.desktop.background", "picture-uri", kUri},
      {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", kUri}}},
    {"BudgieInAnyCase", "budgie:gnome",
     {{"gsettings", "set", "org.gnome.desktop.background", "picture-options", "stretched"},
      {"gsettings", "set", "org.gnome.desktop.background", "picture-uri", kUri},
      {"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", kUri}}},
    {"Cinnamon", "X-Cinnamon",
     {{"gsettings", "set", "org.cinnamon.desktop.background", "picture-options", "stretched"},
      {"gsettings", "set", "org.cinnamon.desktop.background", "picture-uri", kUri}}},
    {"Mate", "MATE",
     {{"gsettings", "set", "org.mate.background", "picture-options", "stretched"},
      {"gsettings", "set", "org.mate.background", "picture-filename", kBitmap}}},
    {"KdePlasma", "KDE", {{"plasma-apply-wallpaperimage", kBitmap}}},
    {"Lxqt", "LXQt", {{"pcmanfm-qt", "--set-wallpaper", kBitmap, "--wallpaper-mode", "stretch"}}},
    {"Lxde", "LXDE", {{"pcmanfm", "--set-wallpaper", kBitmap, "--wallpaper-mode", "stretch"}}},
};

class WallpaperDesktopCommands : public testing::TestWithParam<DesktopCase> {};

} // namespace

TEST_P(WallpaperDesktopCommands, BuildsTheDesktopsOwnCommands)
{
    Recorder recorder;
    // Applied alone is not enough: the recorded commands must equal the table exactly, order
    // included.
    const WallpaperOutcome outcome = ApplyWallpaper(kBitmap, GetParam().currentDesktop, recorder.runner());
    EXPECT_EQ(outcome.kind, WallpaperOutcome::Kind::Applied);
    EXPECT_EQ(recorder.ran, GetParam().commands);
}

// The fourth argument names each instance after the case's name field instead of its index.
INSTANTIATE_TEST_SUITE_P(Desktops, WallpaperDesktopCommands, testing::ValuesIn(kDesktops),
                         [](const testing::TestParamInfo<DesktopCase>& info) { return std::string(info.param.name); });

TEST(Wallpaper, XfceSetsEveryMonitorsLastImageStretched)
{
    Recorder recorder;
    // Only the two last-image keys are meant to match; the color-style and desktop-icons keys must
    // produce no command.
    recorder.listing = "/backdrop/screen0/monitorVirtual1/workspace0/color-style\n"
                       "/backdrop/screen0/monitorVirtual1/workspace0/last-image\n"
                       "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
                       "/desktop-icons/style\n";
    EXPECT_EQ(ApplyWallpaper(kBitmap, "XFCE", recorder.runner()).kind, WallpaperOutcome::Kind::Applied);
    const std::string a = "/backdrop/screen0/monitorVirtual1/workspace0/", b = "/backdrop/screen0/monitorHDMI-1/workspace0/";
    // For each monitor, in listing order, the style is set before the image, and -n lets each
    // property be created if it is missing.
    const std::vector<Argv> expected{
        {"xfconf-query", "-c", "xfce4-desktop", "-l"},
        {"xfconf-query", "-c", "xfce4-desktop", "-p", a + "image-style", "-n", "-t", "int", "-s", "3"},
        {"xfconf-query", "-c", "xfce4-desktop", "-p", a + "last-image", "-n", "-t", "string", "-s", kBitmap},
        {"xfconf-query", "-c", "xfce4-desktop", "-p", b + "image-style", "-n", "-t", "int", "-s", "3"},
        {"xfconf-query", "-c", "xfce4-desktop", "-p", b + "last-image", "-n", "-t", "string", "-s", kBitmap},
    };
    EXPECT_EQ(recorder.ran, expected);
}

TEST(Wallpaper, XfceWithoutAnyWallpaperYetGetsTheFirstMonitors)
{
    Recorder recorder;
    // With no backdrop key at all, the commands fall back to monitor0 on screen0, workspace0: the
    // listing, then the style, then the image.
    recorder.listing = "/desktop-icons/style\n";
    ApplyWallpaper(kBitmap, "XFCE", recorder.runner());
    ASSERT_EQ(recorder.ran.size(), 3u);
    // Argument 4 is the -p property path of the third command.
    EXPECT_EQ(recorder.ran[2][4], "/backdrop/screen0/monitor0/workspace0/last-image");
}

TEST(Wallpaper, AnUnknownOrMissingDesktopIsUnsupportedAndRunsNothing)
{
    // The empty name and a lone colon have no entry to match, just like the two unknown desktops.
    for (const char* desktop : {"", "Enlightenment", "sway", ":"}) {
        Recorder recorder;
        const WallpaperOutcome outcome = ApplyWallpaper(kBitmap, desktop, recorder.runner());
        EXPECT_EQ(outcome.kind, WallpaperOutcome::Kind::Unsupported) << desktop;
        EXPECT_TRUE(recorder.ran.empty()) << desktop;
    }
}

TEST(Wallpaper, AFailingStepStopsAndSaysWhichCommandAndWhatItSaid)
{
    Recorder recorder;
    // Index 1 is MATE's second command, the picture-filename one.
    recorder.failAt = 1;
    const WallpaperOutcome outcome = ApplyWallpaper(kBitmap, "MATE", recorder.runner());
    EXPECT_EQ(outcome.kind, WallpaperOutcome::Kind::Failed);
    EXPECT_EQ(outcome.desktop, "MATE");
    // The detail shows the failed command with its value in single quotes, then its exit code and
    // the output the Recorder gave.
    EXPECT_NE(outcome.detail.find("gsettings set org.mate.background picture-filename '" + kBitmap + "'"), std::string::npos)
        << outcome.detail;
    EXPECT_NE(outcome.detail.find("ended with code 1"), std::string::npos);
    EXPECT_NE(outcome.detail.find("No such key"), std::string::npos);
}

TEST(Wallpaper, TheDarkPictureMayBeMissingOnOlderGnome)
{
    Recorder recorder;
    recorder.failAt = 2; // picture-uri-dark
    // The third GNOME command failing still leaves the outcome Applied.
    EXPECT_EQ(ApplyWallpaper(kBitmap, "GNOME", recorder.runner()).kind, WallpaperOutcome::Kind::Applied);
}

TEST(Wallpaper, AToolThatIsNotInstalledIsNamed)
{
    Recorder recorder;
    // Every command then reports started as false, and the detail must quote the program name.
    recorder.missing = true;
    const WallpaperOutcome outcome = ApplyWallpaper(kBitmap, "KDE", recorder.runner());
    EXPECT_EQ(outcome.kind, WallpaperOutcome::Kind::Failed);
    EXPECT_NE(outcome.detail.find("\"plasma-apply-wallpaperimage\" could not be started"), std::string::npos);
}

TEST(Wallpaper, FileUriEscapesEverythingButPlainBytes)
{
    // The space, the two UTF-8 bytes of ü, and the %, # and ? characters are each escaped as %XX,
    // while slashes, letters and dots stay as they are.
    EXPECT_EQ(FileUri("/a b/ü%#?.bmp"), "file:///a%20b/%C3%BC%25%23%3F.bmp");
}
