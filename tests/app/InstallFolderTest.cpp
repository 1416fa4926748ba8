/*
 * Tests InstalledDataFolder, which accepts share/vistamoor/ beside a bin executable only once its
 * Language folder holds a language file, and RecordInstallFolder, which writes
 * Miscellaneous/InstallPath to a SettingsStore.
 */
#include "app/InstallFolder.h"

#include "settings/SettingsStore.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace vm;
namespace fs = std::filesystem;

TEST(InstalledDataFolder, BesideAnInstalledExecutableOnly)
{
    test::TempDir dir;
    fs::create_directories(dir / "usr/bin");
    // Each step adds one piece of an installed layout, showing that folders alone are not enough
    // and a .lng file is what counts.
    EXPECT_EQ(InstalledDataFolder(dir / "usr/bin/vistamoor"), "") << "no language files: a build folder";
    fs::create_directories(dir / "usr/share/vistamoor/Language");
    EXPECT_EQ(InstalledDataFolder(dir / "usr/bin/vistamoor"), "") << "an empty language folder";
    std::ofstream(dir / "usr/share/vistamoor/Language/en.lng") << "[Language]\n";
    EXPECT_EQ(InstalledDataFolder(dir / "usr/bin/vistamoor"), dir / "usr/share/vistamoor/");
}

TEST(RecordInstallFolder, FillsAMissingOrVanishedFolderAndKeepsAWorkingOne)
{
    test::TempDir dir;
    fs::create_directories(dir / "old/Language");
    std::ofstream(dir / "old/Language/en.lng") << "[Language]\n";
    SettingsStore store(dir / "settings.ini");
    // An empty folder writes nothing at all.
    RecordInstallFolder(store, "");
    EXPECT_FALSE(store.ValueExists("Miscellaneous", "InstallPath"));
    RecordInstallFolder(store, dir / "old/");
    EXPECT_EQ(store.ReadString("Miscellaneous", "InstallPath"), dir / "old/");
    // A stored folder whose language file is still present is not replaced.
    RecordInstallFolder(store, "/usr/share/vistamoor/");
    EXPECT_EQ(store.ReadString("Miscellaneous", "InstallPath"), dir / "old/") << "a working folder stays";
    fs::remove(dir / "old/Language/en.lng"); // uninstalled: files go, folders stay
    // With en.lng gone the stored folder no longer counts, though its folders remain, so the new
    // one is written.
    RecordInstallFolder(store, "/usr/share/vistamoor/");
    EXPECT_EQ(store.ReadString("Miscellaneous", "InstallPath"), "/usr/share/vistamoor/");
}
