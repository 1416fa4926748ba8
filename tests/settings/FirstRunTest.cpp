/*
 * Tests FirstRunSetup and CheckWinini. FirstRunSetup fills a settings store with a new user's
 * defaults, using an install path, a style index and a language's strings. CheckWinini makes sure
 * the music extensions in an ini file map to one device. A helper writes a small language file
 * into the temp dir and loads it. CheckWininiOrWarn is checked to report a failure to the given
 * stream and to stay silent on success.
 */
#include "settings/FirstRun.h"

#include "support/TempDir.h"
#include "util/IniFile.h"

#include <fstream>
#include <sstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vm;

namespace {

TsMultiLang LanguageWith(const test::TempDir& dir, const std::string& strings)
{
    // The caller's text goes under the STRING section, so it supplies the string keys that
    // FirstRunSetup looks up.
    std::ofstream(dir / "en.lng", std::ios::binary) << "[LANGUAGE]\nName=English\n[STRING]\n" << strings;
    TsMultiLang language;
    language.SetLangFile(dir / "en.lng");
    return language;
}

} // namespace

TEST(FirstRunSetup, WritesTheNewUsersDefaults)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    const TsMultiLang language = LanguageWith(dir,
        "strMemExifLine1=E1\nstrMemExifLine2=E2\nstrMemExifLine3=E3\n"
        "strMemNoExifLine1=N1\nstrMemNoExifLine2=N2\nstrMemNoExifLine3=N3\n");
    // The install path keeps its trailing slash, and the expected paths show names appended to it
    // directly.
    FirstRunSetup(store, "/opt/vm/", 2, language);

    EXPECT_EQ(store.ReadString("Assistant", "AssistantPath"), "/opt/vm/rudiva.elf");
    EXPECT_EQ(store.ListSection("PhotoRoot"), (std::vector<std::string>{"1", "Count"}));
    // The stored folder is the install path plus Demo, with a leading asterisk.
    EXPECT_EQ(store.ReadString("PhotoRoot", "1"), "*/opt/vm/Demo");
    EXPECT_EQ(store.ReadString("PhotoRoot", "Count"), "1");
    EXPECT_EQ(store.ReadString("Miscellaneous", "Preview"), "/opt/vm/Demo");

    // Each of the three named styles is written with four keys in this order.
    struct Style { const char* name; const char* alpha; const char* back; const char* border; const char* font; };
    for (const Style& s : {Style{"RoseRed", "219", "255", "8421631", "\"MS Sans Serif\", 8, [], [clYellow]"},
                           Style{"SkyBlue", "121", "15553129", "12615680", "\"MS Sans Serif\", 8, [], [clWhite]"},
                           Style{"GrassGreen", "196", "65408", "8454016", "\"MS Sans Serif\", 8, [], [clNavy]"}}) {
        EXPECT_EQ(store.ListSection(s.name), (std::vector<std::string>{"AlphaBlendValue", "BackColor", "BorderColor", "Font"}));
        EXPECT_EQ(store.ReadString(s.name, "AlphaBlendValue"), s.alpha);
        EXPECT_EQ(store.ReadString(s.name, "BackColor"), s.back);
        EXPECT_EQ(store.ReadString(s.name, "BorderColor"), s.border);
        EXPECT_EQ(store.ReadString(s.name, "Font"), s.font);
    }
    // Descript takes GrassGreen's values, the third style, which matches the index 2 passed to
    // FirstRunSetup.
    EXPECT_EQ(store.ReadString("Descript", "BackColor"), "65408");
    EXPECT_EQ(store.ReadString("Descript", "BorderColor"), "8454016");
    EXPECT_EQ(store.ReadString("Descript", "AlphaBlendValue"), "196");
    // The three language lines are joined with CR LF after each one, including the last.
    EXPECT_EQ(store.ReadString("Descript", "ExifFormat"), "E1\r\nE2\r\nE3\r\n");
    EXPECT_EQ(store.ReadString("Descript", "NoExifFormat"), "N1\r\nN2\r\nN3\r\n");
}

TEST(FirstRunSetup, SimplifiedChineseStylesUseSimSun)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    // Style index 0 with a language file that has no strings.
    FirstRunSetup(store, "/opt/vm/", 0, LanguageWith(dir, ""));
    // With index 0 this style's font name changes and its size becomes 10 instead of 8.
    EXPECT_EQ(store.ReadString("SkyBlue", "Font"), "\"\xE5\xAE\x8B\xE4\xBD\x93\", 10, [], [clWhite]");
}

TEST(FirstRunSetup, RepeatingItOverwritesThePhotoFolders)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    // A folder already stored under key 1 is replaced rather than kept.
    store.WriteString("PhotoRoot", "1", "*/home/me/Pictures");
    FirstRunSetup(store, "/opt/vm/", 2, LanguageWith(dir, ""));
    EXPECT_EQ(store.ReadString("PhotoRoot", "1"), "*/opt/vm/Demo");
}

TEST(CheckWinini, MapsTheMusicTypesToTheOneDevice)
{
    test::TempDir dir;
    // The lines end in CR LF and the device names vary in case, while wma maps to a different
    // device and must stay as it is.
    std::ofstream(dir / "win.ini", std::ios::binary)
        << "[mci extensions]\r\nmp3=MPEGVideo2\r\nwav=MPEGVideo\r\nwma=WMAPlayer\r\nmid=mpegvideo\r\n";
    EXPECT_TRUE(CheckWinini(dir / "win.ini"));
    const IniFile ini = IniFile::Load(dir / "win.ini");
    // The existing lower-case mid entry ends up as MPEGVideo, and the missing midi and wmv entries
    // are added.
    for (const char* ext : {"mp3", "mid", "midi", "wmv", "wav"})
        EXPECT_EQ(ini.ReadString("mci extensions", ext), "MPEGVideo") << ext;
    EXPECT_EQ(ini.ReadString("mci extensions", "wma"), "WMAPlayer");
}

TEST(CheckWinini, WritesNothingWhenEverythingIsMapped)
{
    test::TempDir dir;
    // On a missing file CheckWinini writes the file and returns true; the second call finds
    // nothing to add and returns false.
    EXPECT_TRUE(CheckWinini(dir / "win.ini")); // creates it
    struct stat before{};
    stat((dir / "win.ini").c_str(), &before);
    EXPECT_FALSE(CheckWinini(dir / "win.ini"));
    struct stat after{};
    stat((dir / "win.ini").c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino); // not replaced
}

TEST(CheckWinini, OutsideTheDialogAFailureIsReportedAndTheRunGoesOn)
{
    test::TempDir dir;
    // A regular file named blocker can't serve as a parent directory, so writing beneath it fails.
    std::ofstream(dir / "blocker") << "a file where the data folder should be";
    std::ostringstream err;
    EXPECT_FALSE(CheckWininiOrWarn(dir / "blocker/win.ini", err));
    // The warning quotes the path that could not be written.
    EXPECT_NE(err.str().find("vistamoor: Cannot write \"" + (dir / "blocker/win.ini") + "\""), std::string::npos) << err.str();

    std::ostringstream quiet;
    // A writable path returns true and writes nothing to the stream.
    EXPECT_TRUE(CheckWininiOrWarn(dir / "win.ini", quiet));
    EXPECT_EQ(quiet.str(), "");
}
