/*
 * Exercises SettingsStore, which reads and writes an INI-style file of sections and values. Typed
 * reads fall back to a default. Section and value names match regardless of case, and values list
 * in the order they were written. Each write reaches the file at once and is seen by every other
 * handle on the same path, unless it is inside a Transaction, where the file is written once when
 * the outermost transaction ends, or not at all if it throws. A failed write throws Error and
 * leaves both the file and the values in memory as they were. A damaged or oversized file is
 * copied aside as "s.ini.broken-…" before it is first overwritten, and LoadProblem describes what
 * went wrong while loading.
 */
#include "settings/SettingsStore.h"
#include "util/RegularFile.h"

#include "support/Deadline.h"
#include "support/Files.h"
#include "support/OrdinaryUser.h"
#include "support/TempDir.h"
#include "util/Error.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vm;
using test::ReadFile;
using test::WriteFile;
namespace fs = std::filesystem;

TEST(SettingsStore, TypedReadsFallBackToTheirDefault)
{
    test::TempDir dir;
    // Big=2 reads as true, but "yes" falls back to the default. "$10" reads as 16, and an empty
    // value counts as missing.
    WriteFile(dir / "s.ini", "[Misc]\nBig=2\nYes=yes\nHex=$10\nEmpty=\nNum=42\n");
    SettingsStore store(dir / "s.ini");
    EXPECT_TRUE(store.ReadBool("Misc", "Big", false));
    EXPECT_FALSE(store.ReadBool("Misc", "Yes", false));
    EXPECT_TRUE(store.ReadBool("Misc", "Yes", true));
    EXPECT_EQ(store.ReadInteger("Misc", "Hex", 0), 16);
    EXPECT_EQ(store.ReadInteger("Misc", "Empty", 7), 7);
    // Section and value names are matched regardless of case: "misc" and "NUM" find Misc and Num.
    EXPECT_EQ(store.ReadInteger("misc", "NUM", 0), 42);
    EXPECT_EQ(store.ReadString("Misc", "Missing", "dflt"), "dflt");
    EXPECT_EQ(store.ReadString("Nowhere", "x"), "");
}

TEST(SettingsStore, WritesReachTheFileAndOtherHandlesAtOnce)
{
    test::TempDir dir;
    SettingsStore a(dir / "s.ini");
    SettingsStore b(dir / "s.ini");
    // Handle b is opened before a writes, yet it reads 3000. Both handles share one live copy of
    // the file.
    a.WriteInteger("Misc", "Stay", 3000);
    a.WriteBool("Misc", "Sleep", true);
    EXPECT_EQ(b.ReadInteger("Misc", "Stay", 0), 3000);
    EXPECT_EQ(SettingsStore(dir / "s.ini").ReadString("Misc", "Sleep"), "1");
    // A new section is created on the first write, and values follow in the order they were
    // written, with no blank line after the last one.
    EXPECT_EQ(ReadFile(dir / "s.ini"), "[Misc]\nStay=3000\nSleep=1\n");
}

TEST(SettingsStore, ListsValuesInWriteOrderAndErasesSections)
{
    test::TempDir dir;
    {
        SettingsStore store(dir / "s.ini");
        for (const char* name : {"Count", "3", "1", "2"})
            store.WriteString("PhotoRoot", name, "x");
        store.WriteString("Other", "keep", "y");
        // The list keeps write order ("Count", "3", "1", "2"), not sorted order, and finds the
        // section by any case.
        EXPECT_EQ(store.ListSection("photoroot"), (std::vector<std::string>{"Count", "3", "1", "2"}));
        store.EraseSection("PHOTOROOT");
        EXPECT_TRUE(store.ListSection("PhotoRoot").empty());
        // After the erase, the section is created again holding only this value, which is all the
        // reopened store sees.
        store.WriteString("PhotoRoot", "1", "z");
    }
    SettingsStore reopened(dir / "s.ini");
    EXPECT_EQ(reopened.ListSection("PhotoRoot"), std::vector<std::string>{"1"});
    EXPECT_EQ(reopened.ReadString("Other", "keep"), "y");
}

TEST(SettingsStore, AwkwardValuesSurviveAReopen)
{
    test::TempDir dir;
    // Carriage returns, line breaks, '=', a bracketed section name, a backslash and UTF-8 bytes
    // all have to come back unchanged through the file.
    const std::string text = "line one\r\nname=value\r\n[section]\\x41 \xE5\xAE\x8B";
    SettingsStore(dir / "s.ini").WriteString("Descript", "ExifFormat", text);
    EXPECT_EQ(SettingsStore(dir / "s.ini").ReadString("Descript", "ExifFormat"), text);
}

TEST(SettingsStore, KeepsACopyOfAFileItCouldNotFullyReadBeforeOverwritingIt)
{
    test::TempDir dir;
    const std::string damaged = "[Misc]\nStay=1234\nthis line is damaged\n\x01\x02\x03";
    WriteFile(dir / "s.ini", damaged);
    SettingsStore store(dir / "s.ini");
    // The readable lines before the damaged ones are still loaded.
    EXPECT_EQ(store.ReadInteger("Misc", "Stay", 0), 1234);
    store.WriteString("Misc", "Speed", "5");
    // Two writes still leave exactly one copy, so the damaged original is copied aside only before
    // the first overwrite.
    store.WriteString("Misc", "Speed", "6");

    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(dir.str()))
        if (entry.path().filename().string().starts_with("s.ini.broken-"))
            copies.push_back(entry.path().string());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), damaged);
    // The rewritten file keeps only what was loaded and written, so the damaged lines are gone.
    EXPECT_EQ(ReadFile(dir / "s.ini"), "[Misc]\nStay=1234\nSpeed=6\n");
}

TEST(SettingsStore, AFailedWriteKeepsTheOldFileAndReportsIt)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    store.WriteString("Misc", "Stay", "1000");
    // The folder becomes read-only, so the file cannot be replaced inside it.
    fs::permissions(dir.str(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        test::OrdinaryUser user; // root would write into the read-only folder
        EXPECT_THROW(store.WriteString("Misc", "Stay", "2000"), Error);
    }
    // The in-memory value is put back too, so the store still agrees with the file on disk.
    EXPECT_EQ(store.ReadString("Misc", "Stay"), "1000");
    // Write permission is restored before the file is read and the temporary folder is removed.
    fs::permissions(dir.str(), fs::perms::owner_all);
    EXPECT_EQ(ReadFile(dir / "s.ini"), "[Misc]\nStay=1000\n");
}

TEST(SettingsStore, AFailedWriteOnAFullDiskKeepsTheOldFile)
{
    // A file size limit makes write() fail as a full disk would, for root too.
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    store.WriteString("Misc", "Stay", "1000");
    const std::string before = ReadFile(dir / "s.ini");

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // With SIGXFSZ ignored, exceeding RLIMIT_FSIZE makes write() fail with an error instead of the
    // signal ending the process.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // An 8-byte limit is below the size of the existing file, so any rewrite fails.
    tiny.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &tiny);
    EXPECT_THROW(store.WriteString("Misc", "Music", std::string(100, 'x')), Error);
    // Both the limit and the signal handler are restored right after the write, before any EXPECT
    // can fail and skip them.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadFile(dir / "s.ini"), before);
    // Music is absent from memory as well as from the file, and the loop below checks that no
    // temporary file was left in the folder.
    EXPECT_FALSE(store.ValueExists("Misc", "Music"));
    for (const auto& entry : fs::directory_iterator(dir.str()))
        EXPECT_EQ(entry.path().filename(), "s.ini") << "temporary file left behind";
}

TEST(SettingsStore, AFolderThatCannotHoldTheFileReportsTheError)
{
    test::TempDir dir;
    // "blocker" is a regular file, so no s.ini can be created under it as though it were a folder.
    WriteFile(dir / "blocker", "");
    SettingsStore store(dir / "blocker/s.ini");
    EXPECT_THROW(store.WriteString("Misc", "Stay", "2000"), Error);
    // The failed value was not kept in memory either.
    EXPECT_EQ(store.ReadString("Misc", "Stay", "none"), "none");
}

TEST(SettingsStore, ATransactionWritesTheFileOnceAtItsEnd)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    store.WriteString("Misc", "Stay", "1000");
    const std::string before = ReadFile(dir / "s.ini");
    struct stat first{};
    stat((dir / "s.ini").c_str(), &first);

    // The nested transaction and the writes made through the second handle are all held back until
    // this outermost transaction ends.
    store.Transaction([&] {
        SettingsStore other(dir / "s.ini");
        store.WriteString("Misc", "Stay", "2000");
        store.Transaction([&] { other.WriteString("Music", "MusicCounter", "1"); });
        EXPECT_EQ(ReadFile(dir / "s.ini"), before) << "written before the transaction ended";
        EXPECT_EQ(other.ReadString("Misc", "Stay"), "2000") << "the live copy is shared at once";
    });
    struct stat second{};
    stat((dir / "s.ini").c_str(), &second);
    // A different inode shows the file was written to a new file and renamed over the old one,
    // rather than rewritten in place.
    EXPECT_NE(first.st_ino, second.st_ino) << "replaced by a rename";
    // The write made through the other handle is included, because both handles share one live
    // copy.
    EXPECT_EQ(ReadFile(dir / "s.ini"), "[Misc]\nStay=2000\n\n[Music]\nMusicCounter=1\n");
}

TEST(SettingsStore, AFailedTransactionPutsEverythingBack)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    store.WriteString("Misc", "Stay", "1000");
    const std::string before = ReadFile(dir / "s.ini");
    // The throw comes after a write and an erase. Both are undone, in memory and on disk, and the
    // exception still reaches the caller.
    EXPECT_THROW(store.Transaction([&] {
        store.WriteString("Misc", "Stay", "2000");
        store.EraseSection("Misc");
        throw Error("stop half-way");
    }),
                 Error);
    EXPECT_EQ(store.ReadString("Misc", "Stay"), "1000");
    EXPECT_EQ(ReadFile(dir / "s.ini"), before);
    // After the failed transaction, writes go straight to the file again.
    store.WriteString("Misc", "Speed", "3"); // writes at once again
    EXPECT_EQ(ReadFile(dir / "s.ini"), "[Misc]\nStay=1000\nSpeed=3\n");
}

TEST(SettingsStore, ASettingsFileThatIsNoRegularFileIsNotReadAndSaysSo)
{
    test::TempDir dir;
    // Reading a FIFO with no writer would block forever, and /dev/zero never ends. FinishesWithin
    // bounds each attempt to 10 seconds.
    ASSERT_EQ(mkfifo((dir / "fifo.ini").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.ini");
    for (const char* name : {"fifo.ini", "zero.ini"}) {
        const std::string path = dir / name;
        const std::string problem = test::FinishesWithin(std::chrono::seconds(10), name, [&] {
            SettingsStore store(path);
            EXPECT_EQ(store.ReadString("Misc", "Stay", "none"), "none");
            return store.LoadProblem();
        });
        // Both cases give the same message and read as no values.
        EXPECT_EQ(problem, "The settings file \"" + path + "\" is not a regular file.");
    }
}

TEST(SettingsStore, ADamagedFileNamesItselfAndItsFirstFault)
{
    test::TempDir dir;
    WriteFile(dir / "s.ini", "[Miscellaneous]\nInstallPath=/opt/vm\n\x01garbage\n[Misc]\nx=1\n");
    EXPECT_EQ(SettingsStore(dir / "s.ini").LoadProblem(),
              "The settings file \"" + (dir / "s.ini") + "\" is damaged: line 3 is neither a section, a value nor a comment.");
    WriteFile(dir / "clean.ini", "[Misc]\nx=1\n");
    EXPECT_EQ(SettingsStore(dir / "clean.ini").LoadProblem(), "");
    // A clean file and a missing file both report no problem.
    EXPECT_EQ(SettingsStore(dir / "missing.ini").LoadProblem(), "");
}

TEST(SettingsStore, TwentyFiveThousandFolderValuesReadAtOnce)
{
    // A big photo library checks tens of thousands of folders; reading them was
    // quadratic (29 s for these).
    test::TempDir dir;
    std::string text = "[Miscellaneous]\nInstallPath=/opt/vm\n[PhotoPath]\n";
    for (int i = 0; i < 25000; ++i)
        text += "/home/user/Pictures/Library/folder " + std::to_string(i) + "=1\n";
    WriteFile(dir / "s.ini", text);
    const auto names = test::FinishesWithin(std::chrono::seconds(10), "reading 25,000 values", [&] {
        SettingsStore store(dir / "s.ini");
        // The lookup uses a different case from the stored name and still finds the last of the
        // 25,000 values.
        EXPECT_EQ(store.ReadString("PhotoPath", "/home/user/pictures/library/FOLDER 24999"), "1");
        return store.ListSection("PhotoPath");
    });
    ASSERT_EQ(names.size(), 25000u);
    // The list still keeps file order at this size.
    EXPECT_EQ(names.back(), "/home/user/Pictures/Library/folder 24999");
}

TEST(SettingsStore, ACountIsBoundedByTheValuesTheSectionHolds)
{
    test::TempDir dir;
    WriteFile(dir / "s.ini",
              "[Music]\nMusicCounter=2147483647\nMusic0=a.mp3\n"
              "[PhotoRoot]\nCount=-5\n1=*x\n"
              "[Small]\nCount=1\n1=a\n2=b\n");
    SettingsStore store(dir / "s.ini");
    // ReadCount never returns more than the number of values the section holds, the count's own
    // value included. Music holds two values, so 2147483647 reads as 2.
    EXPECT_EQ(store.ReadCount("Music", "MusicCounter"), 2);
    // A negative count reads as 0.
    EXPECT_EQ(store.ReadCount("PhotoRoot", "Count"), 0);
    // A count below the number of values is kept as it is: Small holds three values but reads 1.
    EXPECT_EQ(store.ReadCount("Small", "Count"), 1);
    EXPECT_EQ(store.ReadCount("Nowhere", "Count"), 0);
}

TEST(SettingsStore, AFileTooBigToReadIsMovedAsideBeforeTheFirstWrite)
{
    test::TempDir dir;
    {
        std::ofstream big(dir / "s.ini", std::ios::binary);
        big << "[Misc]\nStay=1\n";
        // Seeking past the end and writing one byte makes the file exactly bounds::kSettingsFile +
        // 1 bytes long, one byte over the limit.
        big.seekp(std::streamoff(bounds::kSettingsFile)); // sparse: no disk space taken
        big << "x";
    }
    SettingsStore store(dir / "s.ini");
    EXPECT_EQ(store.LoadProblem(), "The settings file \"" + (dir / "s.ini") + "\" is larger than 64 MB.");
    // An oversized file is not read at all, so even its first value falls back to the default.
    EXPECT_EQ(store.ReadString("Misc", "Stay", "none"), "none");
    store.WriteString("Misc", "Speed", "5");
    // The new file holds only the new value, and the loop below checks that the oversized file was
    // moved aside whole.
    EXPECT_EQ(ReadFile(dir / "s.ini"), "[Misc]\nSpeed=5\n");
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir.str()))
        if (entry.path().filename().string().starts_with("s.ini.broken-")) {
            ++aside;
            EXPECT_EQ(fs::file_size(entry.path()), bounds::kSettingsFile + 1);
        }
    EXPECT_EQ(aside, 1);
}
