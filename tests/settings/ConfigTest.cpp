/*
 * Tests ReadConfig and WriteConfig, which move TShowSettings to and from a SettingsStore using the
 * rows from ConfigRows. It also tests the single-value ReadSetting and WriteSetting and the text
 * of MissingInstallPathMessage. Each test works in a fresh TempDir, so a store starts out as a
 * file that doesn't exist. The reading tests cover defaults, per-row fallback and the music list
 * rules. The writing tests cover key order, round trips, repeat saves, stale music entries, the
 * conditional Font and Skin rows, and keys that WriteConfig must leave alone.
 */
#include "settings/Config.h"
#include "settings/ConfigTable.h"

#include "support/Deadline.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace vm;
using test::ReadFile;

TEST(ReadConfig, EmptyStoreReadsEveryDefault)
{
    test::TempDir dir;
    TShowSettings s;
    // The file in the fresh directory doesn't exist yet, so every row takes its default.
    ReadConfig(SettingsStore(dir / "s.ini"), s);

    EXPECT_EQ(s.Stay, 2000);
    EXPECT_EQ(s.Speed, 10);
    EXPECT_FALSE(s.Sleep);
    EXPECT_TRUE(s.MusicOn);
    EXPECT_FALSE(s.UseStartPic);
    EXPECT_EQ(s.StartPicPath, "");
    EXPECT_EQ(s.Preview, "");
    EXPECT_EQ(s.TabIndex, 5);
    EXPECT_FALSE(s.IgnoreMouseMove);
    EXPECT_EQ(s.MouseSensitivity, 5);
    EXPECT_EQ(s.Skin, 5);
    EXPECT_TRUE(s.RandomShow);
    EXPECT_TRUE(s.RandomPlay);
    EXPECT_FALSE(s.Fill);
    EXPECT_EQ(s.QuietFrom, "");
    EXPECT_EQ(s.QuietTo, "");
    EXPECT_EQ(s.QuietDim, 100);
    EXPECT_TRUE(s.SpeakDescript);
    EXPECT_EQ(s.PosX, 500);
    EXPECT_EQ(s.PosY, 300);
    EXPECT_EQ(s.AssistantPath, "");
    EXPECT_EQ(s.BackColor, 13434879);
    EXPECT_EQ(s.BorderColor, 65535);
    EXPECT_EQ(s.AlphaBlendValue, 255);
    EXPECT_EQ(s.Font, "");
    EXPECT_EQ(s.ExifFormat, "");
    EXPECT_EQ(s.NoExifFormat, "");
    EXPECT_TRUE(s.Pause);
    EXPECT_TRUE(s.Wallpaper);
    EXPECT_TRUE(s.Description);
    EXPECT_FALSE(s.Delete);
    EXPECT_TRUE(s.Music);
    EXPECT_TRUE(s.MusicList.empty());

    // These fields are checked on DefaultShowSettings rather than on the result of ReadConfig.
    const TShowSettings defaults = DefaultShowSettings();
    EXPECT_TRUE(defaults.FirstRun);
    EXPECT_TRUE(defaults.ShowAssistant);
    EXPECT_TRUE(defaults.ShowPrompt);
    EXPECT_FALSE(defaults.AssistantMove);
    EXPECT_EQ(defaults.InstallPath, "");
}

TEST(ReadConfig, UnreadableNumbersFallBackPerRow)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    // The text "soon" can't be read as a number, so Stay falls back to 2000 while the other rows
    // are still read.
    store.WriteString("Miscellaneous", "Stay", "soon");
    // Boolean rows take both "2" and "yes" as true rather than falling back to their defaults.
    store.WriteString("Miscellaneous", "Sleep", "2");
    store.WriteString("Miscellaneous", "RandomShow", "yes");
    // Delete lives in the Shortcut section, so the fallback is checked across sections.
    store.WriteString("Shortcut", "Delete", "1");
    TShowSettings s;
    ReadConfig(store, s);
    EXPECT_EQ(s.Stay, 2000);
    EXPECT_TRUE(s.Sleep);
    EXPECT_TRUE(s.RandomShow);
    EXPECT_TRUE(s.Delete);
}

TEST(ReadConfig, MusicListSkipsMissingAndEmptyEntries)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    // A counter of 4 limits the indices to 0..3. Music1 is missing and Music3 is empty, so both
    // are skipped, and Music7 lies beyond the counter.
    store.WriteString("Music", "MusicCounter", "4");
    store.WriteString("Music", "Music0", "/m/a.mp3");
    store.WriteString("Music", "Music2", "/m/c.mp3");
    store.WriteString("Music", "Music3", "");
    store.WriteString("Music", "Music7", "/m/beyond the counter.mp3");
    TShowSettings s;
    ReadConfig(store, s);
    EXPECT_EQ(s.MusicList, (std::vector<std::string>{"/m/a.mp3", "/m/c.mp3"}));
}

TEST(WriteConfig, WritesEveryRowInItsFixedOrder)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    TShowSettings s = DefaultShowSettings();
    // Language is set so that its row shows up in the written list between TabIndex and Preview.
    s.Language = "/usr/share/vistamoor/Language/en.lng";
    WriteConfig(store, s);
    // ListSection returns keys in file order, so this pins down the order in which rows are
    // written.
    EXPECT_EQ(store.ListSection("Miscellaneous"),
              (std::vector<std::string>{"Stay", "Speed", "Sleep", "MusicOn", "UseStartPic", "StartPicPath", "TabIndex",
                                        "Language", "Preview", "IgnoreMouseMove", "MouseSensitivity", "Skin",
                                        "RandomShow", "RandomPlay", "Fill", "QuietFrom", "QuietTo", "QuietDim"}));
    EXPECT_EQ(store.ListSection("Descript"),
              (std::vector<std::string>{"AlphaBlendValue", "BackColor", "BorderColor", "ExifFormat", "NoExifFormat"}));
    EXPECT_EQ(store.ListSection("Assistant"),
              (std::vector<std::string>{"SpeakDescript", "PosX", "PosY", "AssistantPath"}));
    EXPECT_EQ(store.ListSection("Shortcut"),
              (std::vector<std::string>{"Pause", "Wallpaper", "Description", "Delete", "Music"}));
    // With an empty music list, only the counter is written.
    EXPECT_EQ(store.ListSection("Music"), std::vector<std::string>{"MusicCounter"});
}

TEST(WriteConfig, ReadBackGivesTheSameSettings)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    TShowSettings s = DefaultShowSettings();
    s.Stay = 7500;
    s.Speed = 3;
    s.Sleep = true;
    s.StartPicPath = "/photos/start.jpg";
    // The CR LF pairs inside the value must come back unchanged.
    s.ExifFormat = "Taken %DateTimeOriginal%[yyyy-mm-dd]\r\nwith a %Model%\r\n";
    // A value with the top bit set checks that a negative int32 survives the round trip.
    s.BackColor = int32_t(0xFF00000F);
    // The second path has an equals sign inside it and must read back whole.
    s.MusicList = {"/m/one.mp3", "/m/two = three.ogg"};
    s.Font = "\"DejaVu Sans\", 9, [Bold], [clNavy]";
    // Without FontChanged the Font row would not be written, as the FontOnlyWhenChanged test
    // shows.
    s.FontChanged = true;
    s.QuietFrom = "22:30";
    s.QuietTo = "06:45";
    s.QuietDim = 40;
    WriteConfig(store, s);

    TShowSettings back;
    ReadConfig(SettingsStore(dir / "s.ini"), back);
    // FontChanged does not come back from the store, so it is cleared before the comparison.
    s.FontChanged = false;
    s.Language.clear(); // read by the language setup, not here
    // InstallPath is copied across, which takes it out of the comparison.
    back.InstallPath = s.InstallPath;
    EXPECT_EQ(back.Stay, s.Stay);
    EXPECT_EQ(back.ExifFormat, s.ExifFormat);
    EXPECT_EQ(back.BackColor, s.BackColor);
    EXPECT_EQ(back.MusicList, s.MusicList);
    EXPECT_EQ(back.Font, s.Font);
    // Every row flagged kReadByConfig is compared through its member pointer, and std::visit
    // handles whichever member type the row's variant holds.
    for (const ConfigRow& row : ConfigRows())
        if (row.use & kReadByConfig)
            EXPECT_TRUE(std::visit([&](auto m) { return back.*m == s.*m; }, row.field)) << row.name;
}

TEST(WriteConfig, SavingTwiceLeavesTheSameFile)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    TShowSettings s = DefaultShowSettings();
    s.MusicList = {"/a.mp3", "/b.mp3", "/c.mp3"};
    WriteConfig(store, s);
    // Comparing the raw bytes catches any reordering or duplication that a second save could
    // cause.
    const std::string first = ReadFile(dir / "s.ini");
    WriteConfig(store, s);
    EXPECT_EQ(ReadFile(dir / "s.ini"), first);
}

TEST(WriteConfig, AShorterMusicListLeavesNoStaleEntries)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    TShowSettings s = DefaultShowSettings();
    s.MusicList = {"/a.mp3", "/b.mp3", "/c.mp3"};
    WriteConfig(store, s);
    // Going from three entries to one must remove Music1 and Music2, not leave them in the file.
    s.MusicList = {"/c.mp3"};
    WriteConfig(store, s);
    EXPECT_EQ(store.ListSection("Music"), (std::vector<std::string>{"MusicCounter", "Music0"}));
    EXPECT_EQ(store.ReadString("Music", "Music0"), "/c.mp3");
}

TEST(WriteConfig, FontOnlyWhenChangedAndSkinOnlyWhenChosen)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    store.WriteString("Descript", "Font", "\"Stored\", 8, [], [clBlack]");
    store.WriteString("Miscellaneous", "Skin", "2");
    TShowSettings s = DefaultShowSettings();
    s.Font = "\"Other\", 8, [], [clBlack]";
    // Skin -1 leaves the stored 2 in place, and Font stays as stored because FontChanged is false.
    s.Skin = -1;
    WriteConfig(store, s);
    EXPECT_EQ(store.ReadString("Descript", "Font"), "\"Stored\", 8, [], [clBlack]");
    EXPECT_EQ(store.ReadString("Miscellaneous", "Skin"), "2");

    s.FontChanged = true;
    s.Skin = 4;
    WriteConfig(store, s);
    EXPECT_EQ(store.ReadString("Descript", "Font"), "\"Other\", 8, [], [clBlack]");
    EXPECT_EQ(store.ReadString("Miscellaneous", "Skin"), "4");
}

TEST(WriteConfig, LeavesPhotoFoldersAndCharacterStateAlone)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    // These three keys are written by hand and must all survive WriteConfig unchanged.
    store.WriteString("PhotoRoot", "1", "*/photos");
    store.WriteString("Assistant", "FirstRun", "0");
    store.WriteString("Miscellaneous", "InstallPath", "/opt/vistamoor/");
    TShowSettings s = DefaultShowSettings();
    WriteConfig(store, s);
    EXPECT_EQ(store.ReadString("PhotoRoot", "1"), "*/photos");
    EXPECT_EQ(store.ReadString("Assistant", "FirstRun"), "0");
    EXPECT_EQ(store.ReadString("Miscellaneous", "InstallPath"), "/opt/vistamoor/");
}

TEST(ReadSetting, OneValueGoesThroughItsRowWithTheRowsDefaultOrTheGivenOne)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    // Without a third argument, the row's own default applies.
    EXPECT_TRUE(ReadSetting(store, &TShowSettings::FirstRun));      // the row's "1"
    // When the key is absent, an explicit third argument takes the place of the row's default.
    EXPECT_EQ(ReadSetting(store, &TShowSettings::AssistantX, 640), 640); // the moment's default
    EXPECT_EQ(ReadSetting(store, &TShowSettings::AssistantPath, std::string("/i/rudiva.elf")), "/i/rudiva.elf");

    WriteSetting(store, &TShowSettings::FirstRun, false);
    WriteSetting(store, &TShowSettings::AssistantX, -12);
    // InstallPath is written to Miscellaneous, the section its row names.
    WriteSetting(store, &TShowSettings::InstallPath, std::string("/opt/vistamoor/"));
    EXPECT_EQ(store.ReadString("Assistant", "FirstRun"), "0");
    EXPECT_EQ(store.ReadString("Assistant", "AssistantX"), "-12");
    EXPECT_EQ(store.ReadString("Miscellaneous", "InstallPath"), "/opt/vistamoor/");
    EXPECT_FALSE(ReadSetting(store, &TShowSettings::FirstRun));
    EXPECT_EQ(ReadSetting(store, &TShowSettings::AssistantX, 640), -12);
}

TEST(ReadConfig, AHugeHandEditedMusicCounterReadsOnlyWhatIsThere)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    // A counter of INT32_MAX must not make ReadConfig probe every index; FinishesWithin fails the
    // test if the read takes longer than ten seconds.
    store.WriteString("Music", "MusicCounter", "2147483647");
    store.WriteString("Music", "Music0", "/m/a.mp3");
    store.WriteString("Music", "Music1", "/m/b.mp3");
    const auto list = test::FinishesWithin(std::chrono::seconds(10), "reading the music list", [&] {
        TShowSettings s;
        ReadConfig(store, s);
        return s.MusicList;
    });
    EXPECT_EQ(list, (std::vector<std::string>{"/m/a.mp3", "/m/b.mp3"}));
}

TEST(MissingInstallPathMessage, SaysWhatIsWrongWithWhichFile)
{
    test::TempDir dir;
    // Bytes that come before any section header make the file damaged, and the message names the
    // file and the first bad line before the fixed notice.
    test::WriteFile(dir / "garbage.ini", "\x7F" "ELF\x01\x02\n\x00\x00[\n");
    const std::string garbage = MissingInstallPathMessage(SettingsStore(dir / "garbage.ini"));
    EXPECT_EQ(garbage, "The settings file \"" + (dir / "garbage.ini") + "\" is damaged: line 1 stands before any section."
                       "\n\nCan not found language files, Vistamoor Exit now!");

    // For a well-formed file that lacks InstallPath, the order is reversed: the fixed notice comes
    // first, followed by the missing key and its section.
    test::WriteFile(dir / "clean.ini", "[Miscellaneous]\nLanguage=x\n");
    EXPECT_EQ(MissingInstallPathMessage(SettingsStore(dir / "clean.ini")),
              "Can not found language files, Vistamoor Exit now!\n\n(\"InstallPath\" is missing from section "
              "\"Miscellaneous\" of \"" + (dir / "clean.ini") + "\".)");
}
