// The photo folders' stored form: what the tree writes, the show and the tree
// read back, and how hand-edited sections are read.
#include "settings/PhotoFolders.h"

#include "settings/SettingsStore.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace vm;

namespace vm {

// gtest finds PrintTo through argument-dependent lookup, so it must sit in namespace vm beside
// PhotoFolders. A failed EXPECT_EQ on two PhotoFolders then lists each root as PhotoRootValue
// renders it, and each subfolder as path=flag.
void PrintTo(const PhotoFolders& folders, std::ostream* os)
{
    for (const PhotoRootFolder& root : folders.roots)
        *os << "root " << PhotoRootValue(root) << "; ";
    for (const PhotoSubfolder& subfolder : folders.subfolders)
        *os << "subfolder " << subfolder.path << "=" << subfolder.checked << "; ";
}

} // namespace vm

namespace {

// Reads in binary mode so the expected strings are compared byte for byte, every '\n' and blank
// line between sections included.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The name becomes the test's suffix, file is the whole text of s.ini, and expected is what
// ReadPhotoFolders must return for it.
struct ReadCase {
    const char* name;
    const char* file;
    PhotoFolders expected;
};

class ReadPhotoFoldersCases : public ::testing::TestWithParam<ReadCase> {};

// Each case writes into its own temporary folder, so no case sees another's file.
TEST_P(ReadPhotoFoldersCases, ReadsWhatTheFileHolds)
{
    const ReadCase& c = GetParam();
    test::TempDir dir;
    // The temporary ofstream is flushed and closed at the end of this statement, before the store
    // opens the file on the next line.
    std::ofstream(dir / "s.ini", std::ios::binary) << c.file;
    const SettingsStore store(dir / "s.ini");
    EXPECT_EQ(ReadPhotoFolders(store), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadPhotoFoldersCases,
    ::testing::Values(
        ReadCase{"Nothing", "", {}},
        ReadCase{"CheckedAndUncheckedRoots",
                 "[PhotoRoot]\n1=*/p/a/\n2=/p/b/\nCount=2\n",
                 {.roots = {{"/p/a/", true}, {"/p/b/", false}}}},
        ReadCase{"CountSmallerThanTheValues",
                 "[PhotoRoot]\n1=*/p/a/\n2=*/p/b/\nCount=1\n",
                 {.roots = {{"/p/a/", true}}}},
        ReadCase{"CountLargerThanTheValues", // clipped to the four values the section holds: "9" is never read
                 "[PhotoRoot]\n1=*/p/a/\n3=/p/c/\n9=/p/i/\nCount=2147483647\n",
                 {.roots = {{"/p/a/", true}, {"/p/c/", false}}}},
        ReadCase{"MissingOrBadCountIsNone", "[PhotoRoot]\n1=*/p/a/\nCount=many\n", {}},
        ReadCase{"EmptyValuesAreNoFolders", // never the file system's root
                 "[PhotoRoot]\n1=\n2=*\n3=/p/c/\nCount=3\n",
                 {.roots = {{"/p/c/", false}}}},
        ReadCase{"SubfoldersInStoreOrderWithTheirFlags",
                 "[PhotoPath]\n/p/a/z=1\nCount=3\n/p/a/b=0\n/p/a/c=\n",
                 {.subfolders = {{"/p/a/z", true}, {"/p/a/b", false}, {"/p/a/c", false}}}},
        ReadCase{"CountIsNoSubfolder", "[PhotoPath]\nCount=0\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhotoFolders, RoundTripKeepsTheFileForm)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    // These stale values show that the write replaces both sections whole: neither key 7 nor
    // /stale/x is in the expected text.
    store.WriteString("PhotoRoot", "7", "/stale/");
    store.WriteBool("PhotoPath", "/stale/x", true);
    const PhotoFolders folders{.roots = {{"/p/a/", true}, {"/p/b/", false}},
                               .subfolders = {{"/p/a/x", true}, {"/p/a/x/y", true}}};
    WritePhotoFolders(store, folders);
    // Sections stand in name order, whatever order they were written in.
    EXPECT_EQ(FileText(dir / "s.ini"), "[PhotoPath]\n/p/a/x=1\n/p/a/x/y=1\nCount=2\n\n"
                                       "[PhotoRoot]\n1=*/p/a/\n2=/p/b/\nCount=2\n");
    // A fresh store reads the file from disk, so the equality shows the written form alone brings
    // back both lists and their flags.
    EXPECT_EQ(ReadPhotoFolders(SettingsStore(dir / "s.ini")), folders);
}

// An empty set of folders still writes Count=0 in both sections, rather than leaving them out.
TEST(PhotoFolders, NoFoldersStillWriteBothCounts)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    WritePhotoFolders(store, {});
    EXPECT_EQ(FileText(dir / "s.ini"), "[PhotoPath]\nCount=0\n\n[PhotoRoot]\nCount=0\n");
}

// WritePhotoRoots rewrites PhotoRoot alone: that section lists exactly "1" and "Count", and the
// PhotoPath value written beforehand still reads back.
TEST(PhotoFolders, WritingRootsLeavesTheSubfoldersAlone)
{
    test::TempDir dir;
    SettingsStore store(dir / "s.ini");
    store.WriteBool("PhotoPath", "/p/a/x", true);
    WritePhotoRoots(store, {{"/opt/vm/Demo", true}});
    EXPECT_EQ(store.ListSection("PhotoRoot"), (std::vector<std::string>{"1", "Count"}));
    EXPECT_EQ(store.ReadString("PhotoRoot", "1"), "*/opt/vm/Demo");
    EXPECT_EQ(store.ReadString("PhotoRoot", "Count"), "1");
    EXPECT_EQ(ReadPhotoFolders(store).subfolders, (std::vector<PhotoSubfolder>{{"/p/a/x", true}}));
}

} // namespace
