// The photo folder tree on a real folder tree: the states a scan gives, what a
// click does down the subtree, the Mixed mark, the stored form, and folders
// that loop or can't be read.
#include "dialog/FolderTree.h"

#include "photos/PictureFiles.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

using namespace vm;
namespace fs = std::filesystem;

namespace {

// Pics (photos) with A (photos) and B (no photos) holding C (photos).
class FolderTreeTest : public testing::Test {
protected:
    // The upper-case a.JPG shows that a picture name counts whatever its case. B holds only a text
    // file, so it has no photo of its own, although its child C does.
    void SetUp() override
    {
        // create_directories also makes the parents, so Pics and Pics/B exist without their own
        // entries.
        for (const char* folder : {"Pics/A", "Pics/B/C"})
            fs::create_directories(dir / folder);
        // The files stay empty. Only their names decide whether a folder holds photos.
        for (const char* file : {"Pics/x.jpg", "Pics/A/a.JPG", "Pics/B/C/c.png", "Pics/B/notes.txt"})
            test::WriteFile(dir / file, "");
    }

    // The tree as the tool prints it, in a name-sorted order of children so
    // the file system's listing order doesn't matter.
    static std::string Print(const FolderTree& tree)
    {
        std::ostringstream out;
        // Each level of depth indents by two spaces. kBoxes is indexed by the enum's value, so
        // Unchecked, Checked and Mixed must keep that order. The "!" shows the Mixed mark on its
        // own, apart from the state, so an unchecked but marked node prints as "[ ]!".
        tree.ForEach([&](const FolderNode& node, int depth) {
            static constexpr const char* kBoxes[] = {"[ ]", "[x]", "[-]"};
            out << std::string(size_t(depth) * 2, ' ') << kBoxes[int(node.state)] << (node.rec.Mixed ? "!" : "") << ' '
                << node.rec.Caption << '\n';
        });
        return out.str();
    }
    // Sorts the children by caption at every level, so B's child C is sorted too.
    static void SortChildren(std::vector<std::unique_ptr<FolderNode>>& nodes)
    {
        std::sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) { return a->rec.Caption < b->rec.Caption; });
        for (auto& node : nodes)
            SortChildren(node->children);
    }
    // Adds Pics as a root, which scans the disk, and then fixes the child order so that Print
    // gives A before B.
    FolderNode& Added(FolderTree& tree)
    {
        FolderNode& root = tree.AddRoot(dir / "Pics");
        SortChildren(root.children);
        return root;
    }
    // Looks a node up by its absolute path. If the lookup fails, the relative path appears in the
    // failure message.
    FolderNode& Node(const FolderTree& tree, const std::string& relative)
    {
        FolderNode* node = tree.FindByPath(dir / relative);
        EXPECT_NE(node, nullptr) << relative;
        return *node;
    }
    // Works like a user's click: a checked node asks to be unchecked, and an unchecked or Mixed
    // node asks to be checked. VSTChecked decides the state that results, which need not be the
    // one asked for.
    static void Click(FolderTree& tree, FolderNode& node)
    {
        tree.VSTChecked(node, node.state == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked);
    }
    // Each call opens a new store on the same settings.ini inside the temporary folder.
    SettingsStore Store() { return SettingsStore(dir / "settings.ini"); }

    // dir is declared before tree, so the folder exists while the tree is built and is destroyed
    // only after the tree.
    test::TempDir dir;
    FolderTree tree{IsPictureFile};
};

} // namespace

TEST_F(FolderTreeTest, AddingAFolderChecksEveryFolderWithPhotos)
{
    FolderNode& root = Added(tree);
    EXPECT_EQ(root.rec.Caption, dir / "Pics/");
    EXPECT_EQ(root.rec.Path, dir / "Pics/");
    EXPECT_EQ(Node(tree, "Pics/A").rec.Caption, "A");
    // Both the root's caption and its path end in a slash, while child captions are bare names. B
    // stays unchecked because it has no photo, yet C below it is checked.
    EXPECT_EQ(Print(tree), "[x] " + dir / "Pics/" + "\n  [x] A\n  [ ] B\n    [x] C\n");
}

TEST_F(FolderTreeTest, AFolderWithoutPhotosCyclesBetweenUncheckedAndMixedAndCarriesItsChildren)
{
    Added(tree);
    FolderNode& b = Node(tree, "Pics/B");
    // Asking to check B, which has no photos, gives Mixed plus the mark and leaves C as it was.
    // The next click, from Mixed, asks for Checked again but ends unchecked and clears C.
    Click(tree, b);
    EXPECT_EQ(Print(tree), "[x] " + dir / "Pics/" + "\n  [x] A\n  [-]! B\n    [x] C\n");
    Click(tree, b);
    EXPECT_EQ(Print(tree), "[x] " + dir / "Pics/" + "\n  [x] A\n  [ ] B\n    [ ] C\n");
}

TEST_F(FolderTreeTest, UncheckingARootUnchecksItsWholeSubtree)
{
    FolderNode& root = Added(tree);
    // Unchecking the root reaches every level, including C under B.
    Click(tree, root);
    EXPECT_EQ(Print(tree), "[ ] " + dir / "Pics/" + "\n  [ ] A\n  [ ] B\n    [ ] C\n");
    // Checking it again stops at B, which has no photos and passes on its own state.
    Click(tree, root);
    EXPECT_EQ(Print(tree), "[x] " + dir / "Pics/" + "\n  [x] A\n  [ ] B\n    [ ] C\n");
}

TEST_F(FolderTreeTest, TheMixedMarkOutlivesAnUncheckThroughTheParent)
{
    // Here the state and the Mixed mark are kept apart: propagation from the parent changes only
    // the state.
    FolderNode& root = Added(tree);
    FolderNode& b = Node(tree, "Pics/B");
    Click(tree, b);  // mixed, marked
    Click(tree, root); // unchecks B through the propagation; the mark stays
    EXPECT_EQ(b.state, CheckState::Unchecked);
    EXPECT_TRUE(b.rec.Mixed);
    Click(tree, b); // clears the mark, stays unchecked
    EXPECT_EQ(b.state, CheckState::Unchecked);
    EXPECT_FALSE(b.rec.Mixed);
    Click(tree, b); // only now mixed again
    EXPECT_EQ(b.state, CheckState::Mixed);
}

TEST_F(FolderTreeTest, ASubfolderNamedLikeAPictureCountsAsAPhoto)
{
    // A folder whose name looks like a picture makes B count as holding photos, because the test
    // goes by name and not by entry type.
    fs::create_directories(dir / "Pics/B/album.jpg");
    Added(tree);
    EXPECT_EQ(Node(tree, "Pics/B").state, CheckState::Checked);
}

TEST_F(FolderTreeTest, SavingWritesCheckedRootsWithAStarAndCheckedSubfoldersWithoutADelimiter)
{
    Added(tree);
    // The Gone root has no folder on disk and is added unchecked without a scan.
    tree.AddRootNode(dir / "Gone/", CheckState::Unchecked);
    SettingsStore store = Store();
    // This stale key must disappear, which shows that saving rewrites the PhotoPath section
    // instead of merging into it.
    store.WriteString("PhotoPath", "stale", "1");
    tree.SaveVST(store);
    // Roots are numbered from 1, and a leading "*" marks a checked root. The unchecked Gone root
    // is written bare.
    EXPECT_EQ(store.ReadString("PhotoRoot", "1"), "*" + dir / "Pics/");
    EXPECT_EQ(store.ReadString("PhotoRoot", "2"), dir / "Gone/");
    EXPECT_EQ(store.ReadString("PhotoRoot", "Count"), "2");
    // Only the checked subfolders A and C are listed, as keys. The root, and B which is unchecked,
    // do not appear, and Count follows the paths.
    EXPECT_EQ(store.ListSection("PhotoPath"),
              (std::vector<std::string>{dir / "Pics/A", dir / "Pics/B/C", "Count"}));
    EXPECT_EQ(store.ReadString("PhotoPath", "Count"), "2");
}

TEST_F(FolderTreeTest, LoadingKeepsStoredStatesAndChecksOnlyStoredFoldersWithPhotos)
{
    SettingsStore store = Store();
    // With no "*" this root loads unchecked, although its folder holds photos.
    store.WriteString("PhotoRoot", "1", dir / "Pics/"); // unchecked root with photos stays unchecked
    store.WriteString("PhotoRoot", "2", "*" + dir / "Gone/");
    store.WriteInteger("PhotoRoot", "Count", 2);
    store.WriteBool("PhotoPath", dir / "Pics/B/C", true);
    store.WriteBool("PhotoPath", dir / "Pics/B", true); // stored, but no photos
    tree.LoadVST(store);
    // Roots() gives const access, so the roots are sorted through a cast in order to print them by
    // caption.
    SortChildren(const_cast<std::vector<std::unique_ptr<FolderNode>>&>(tree.Roots()));
    // A is unchecked because it was not stored. B stays unchecked even though stored, since it has
    // no photos, while C was stored and has photos.
    EXPECT_EQ(Print(tree), "[x] " + dir / "Gone/" + "\n[ ] " + dir / "Pics/" + "\n  [ ] A\n  [ ] B\n    [x] C\n");
}

TEST_F(FolderTreeTest, AHandEditedRootCountReadsNoMoreThanTheSectionHolds)
{
    SettingsStore store = Store();
    store.WriteString("PhotoRoot", "1", "*" + dir / "Pics/");
    // The count claims far more entries than exist. Loading must end when the keys run out, and
    // the bare "*" names no folder, so it adds no root.
    store.WriteInteger("PhotoRoot", "Count", 2147483647);
    store.WriteString("PhotoRoot", "2", "*"); // no folder: never the file system's root
    tree.LoadVST(store);
    ASSERT_EQ(tree.Roots().size(), 1u);
    store.WriteInteger("PhotoRoot", "Count", -5);
    // A negative count loads nothing, and the root from the earlier load is gone, so loading
    // replaces the roots.
    tree.LoadVST(store);
    EXPECT_TRUE(tree.Roots().empty());
}

TEST_F(FolderTreeTest, RemovingASubfolderTakesItsSubtreeAndLoadingBringsItBack)
{
    Added(tree);
    tree.Remove(Node(tree, "Pics/B"));
    EXPECT_EQ(tree.FindByPath(dir / "Pics/B/C"), nullptr);
    // Only Pics and A remain, because removing B also took C.
    EXPECT_EQ(tree.NodeCount(), 2u);
    SettingsStore store = Store();
    tree.SaveVST(store);
    tree.Clear();
    EXPECT_EQ(tree.NodeCount(), 0u);
    tree.LoadVST(store);
    // Loading rescans Pics from the disk, so B and C come back and the tree again holds 4 nodes.
    EXPECT_EQ(tree.NodeCount(), 4u);
    EXPECT_EQ(Node(tree, "Pics/B/C").state, CheckState::Unchecked); // not stored any more
}

TEST_F(FolderTreeTest, SymbolicLinkLoopsEndAndUnreadableFoldersHaveNoChildren)
{
    // "up" leads back to Pics and "back" from C leads to B. Both are folders already walked, so
    // they appear as nodes that have no children.
    fs::create_directory_symlink("..", dir / "Pics/A/up");
    fs::create_directory_symlink(dir / "Pics/B", dir / "Pics/B/C/back");
    fs::create_directories(dir / "Pics/locked/inner");
    test::WriteFile(dir / "Pics/locked/p.jpg", "");
    // With no permissions, a user other than root cannot list locked. Its p.jpg is then unseen,
    // and the folder has no children and stays unchecked.
    fs::permissions(dir / "Pics/locked", fs::perms::none);
    Added(tree);
    const bool root = geteuid() == 0; // root reads anything
    EXPECT_EQ(Node(tree, "Pics/locked").children.size(), root ? 1u : 0u);
    if (!root)
        EXPECT_EQ(Node(tree, "Pics/locked").state, CheckState::Unchecked);
    EXPECT_TRUE(Node(tree, "Pics/A/up").children.empty()); // Pics itself, met before
    EXPECT_TRUE(Node(tree, "Pics/B/C/back").children.empty());
    // Gives the permissions back so the temporary folder can be listed and removed afterwards.
    fs::permissions(dir / "Pics/locked", fs::perms::owner_all);
}

TEST_F(FolderTreeTest, AMissingRootIsShownWithItsStoredStateAndNoChildren)
{
    // The missing folder still becomes a root. Its path gains the trailing slash, and it has no
    // children and is unchecked.
    FolderNode& gone = tree.AddRoot(dir / "Gone");
    EXPECT_EQ(gone.rec.Path, dir / "Gone/");
    EXPECT_TRUE(gone.children.empty());
    EXPECT_EQ(gone.state, CheckState::Unchecked);
}
