// The session on its own: the creation step in each of its outcomes, and the
// live settings it holds for the dialog, the show and the preview.
#include "dialog/qt/Session.h"

#include "character/qt/oaAssist.h"
#include "support/CreatedSession.h"
#include "support/DismissModals.h"
#include "support/TempDir.h"
#include "util/IniFile.h"

#include <QApplication>
#include <fstream>
#include <gtest/gtest.h>

using namespace vm;

namespace {

// The source tree's data folder with a trailing slash, so tests can append "Language/tw.lng" or
// "Demo" straight onto it.
const std::string kInstall = std::string(VM_SOURCE_DIR) + "/data/";

// Each test gets a fresh temporary folder that serves as the session's config folder. store()
// opens settings.ini there, and Context() builds the startup context with win.ini in the same
// folder.
class SessionCreation : public testing::Test {
protected:
    void SetUp() override
    {
        // The session reads and writes settings.ini in this folder, which is why the tests can
        // inspect store() after creation.
        setenv("VISTAMOOR_CONFIG_DIR", dir.str().c_str(), 1);
        setenv("LANG", "en_GB.UTF-8", 1);
        // LC_ALL and LC_MESSAGES would override LANG, so they are cleared to leave LANG as the
        // only locale input.
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
    }
    StartupContext Context(const std::string& mode = "SetupMode")
    {
        // The flag is true only for "SetupMode"; "RunMode" and "" give false.
        return {mode, mode == "SetupMode", dir / "win.ini"};
    }
    SettingsStore store() { return SettingsStore(dir / "settings.ini"); }
    // Without this InstallPath value the session has no install folder, which is the first test's
    // case.
    void Install() { store().WriteString("Miscellaneous", "InstallPath", kInstall); }

    test::TempDir dir;
};

} // namespace

// Nothing is written to settings.ini before the install folder check. Creation stops with exactly
// one message box and builds no assistant.
TEST_F(SessionCreation, WithoutAnInstallFolderItSaysSoAndEnds)
{
    test::DismissModals modals;
    Session session(Context());
    session.Create();
    EXPECT_TRUE(session.Terminated());
    EXPECT_EQ(modals.dismissed, 1);
    EXPECT_FALSE(session.HasAssistant());
    EXPECT_FALSE(store().ValueExists("Assistant", "AssistantPath")); // no first run
}

TEST_F(SessionCreation, WithoutLanguageFilesItSaysSoAndEnds)
{
    test::DismissModals modals;
    // The temporary folder exists but holds no language files, so creation stops with one message
    // box.
    store().WriteString("Miscellaneous", "InstallPath", dir.str());
    Session session(Context());
    session.Create();
    EXPECT_TRUE(session.Terminated());
    EXPECT_EQ(modals.dismissed, 1);
}

// Only the types the session maps are rewritten: mp3 loses its suffix, midi is added, and wma
// keeps its own player.
TEST_F(SessionCreation, CreationMapsTheMusicTypesInWinIni)
{
    Install();
    { std::ofstream(dir / "win.ini") << "[mci extensions]\r\nmp3=MPEGVideo2\r\nwma=WMAPlayer\r\n"; }
    const auto session = test::CreatedSession(Context());
    const IniFile ini = IniFile::Load(dir / "win.ini");
    EXPECT_EQ(ini.ReadString("mci extensions", "mp3"), "MPEGVideo");
    EXPECT_EQ(ini.ReadString("mci extensions", "midi"), "MPEGVideo");
    EXPECT_EQ(ini.ReadString("mci extensions", "wma"), "WMAPlayer");
}

TEST_F(SessionCreation, WithTheInstallFolderItLoadsTheStoredLanguageAndReadsTheLiveSettings)
{
    Install();
    store().WriteString("Assistant", "FirstRun", "0");
    store().WriteString("Miscellaneous", "Language", kInstall + "Language/tw.lng");
    store().WriteString("Miscellaneous", "Stay", "4500");
    const auto session = test::CreatedSession(Context("RunMode"));
    ASSERT_FALSE(session->Terminated());
    EXPECT_EQ(session->InstallDir(), kInstall);
    // The three shipped files are cn, en and tw.
    EXPECT_EQ(session->Languages().size(), 3u);
    EXPECT_EQ(session->sml().LangFile(), kInstall + "Language/tw.lng");
    EXPECT_EQ(session->Settings().Language, kInstall + "Language/tw.lng");
    // The application's display name comes from the loaded language's strAppTitle text.
    EXPECT_EQ(QApplication::applicationDisplayName().toStdString(), session->sml().Text("strAppTitle"));
    EXPECT_FALSE(session->FirstRun());
    EXPECT_FALSE(store().ValueExists("PhotoRoot", "1")); // no first-run defaults
    // Without a library the character is there, hidden, with no actor.
    ASSERT_TRUE(session->HasAssistant());
    EXPECT_FALSE(session->astFrog().Visible());

    // Create alone leaves Stay at its default; the stored 4500 only arrives through ReadConfig.
    EXPECT_NE(session->Settings().Stay, 4500); // nothing read before ReadConfig
    session->SetLanguageFile(kInstall + "Language/en.lng");
    session->ReadConfig();
    EXPECT_EQ(session->Settings().Stay, 4500);
    // The stored tw.lng does not replace a language file set for this run before ReadConfig.
    EXPECT_EQ(session->Settings().Language, kInstall + "Language/en.lng"); // the run's choice stays
    EXPECT_EQ(session->sml().LangFile(), kInstall + "Language/en.lng");
}

TEST_F(SessionCreation, AFirstRunWritesTheFirstRunDefaultsInEveryMode)
{
    // The empty mode counts too. Each pass uses a fresh folder and moves the config variable to
    // it, so one pass's settings never make the next pass a repeat run.
    for (const char* mode : {"SetupMode", "RunMode", ""}) {
        test::TempDir fresh;
        setenv("VISTAMOOR_CONFIG_DIR", fresh.str().c_str(), 1);
        SettingsStore(fresh / "settings.ini").WriteString("Miscellaneous", "InstallPath", kInstall);
        const auto session = test::CreatedSession(Context(mode));
        ASSERT_FALSE(session->Terminated()) << mode;
        EXPECT_TRUE(session->FirstRun()) << mode;
        const SettingsStore written(fresh / "settings.ini");
        // The demo folder is stored as photo root 1 with a leading "*".
        EXPECT_EQ(written.ReadString("PhotoRoot", "1"), "*" + kInstall + "Demo") << mode;
        EXPECT_EQ(written.ReadString("Miscellaneous", "Preview"), kInstall + "Demo") << mode;
        EXPECT_EQ(written.ReadString("Assistant", "AssistantPath"), kInstall + "rudiva.elf") << mode;
        EXPECT_TRUE(written.ReadBool("Assistant", "FirstRun", true)) << mode; // the dialog's close ends it
    }
}
