/*
 * Keeps the photo folder tree as owned FolderNodes, fills subtrees from disk through ScanSubtree,
 * and converts the tree to and from its stored PhotoFolders form. AddRoot and LoadVST create roots
 * and then scan them. AddChild treats a node as new and LoadChild treats it as stored; both drop
 * any existing children first. A check click goes through VSTChecked, which sets the node's state
 * and then pushes it down the subtree with CheckChildNode. Every whole-tree walk uses ForEach,
 * which visits a node before its children, depth first.
 */
#include "dialog/FolderTree.h"

#include "dialog/FolderScan.h"
#include "util/DelphiText.h"
#include "util/xStrings.h"

#include <algorithm>

namespace vm {
namespace {

// Pre-order recursion: the node first, then each child subtree one level deeper. The recursion is
// as deep as the tree.
void Visit(const FolderNode& node, int depth, const std::function<void(const FolderNode&, int)>& visit)
{
    visit(node, depth);
    for (const auto& child : node.children)
        Visit(*child, depth + 1, visit);
}

} // namespace

FolderNode* FolderNode::AddChildNode(std::unique_ptr<FolderNode> child)
{
    // Setting the parent is what makes IsRoot false and lets Remove find the sibling list. The
    // returned pointer stays valid when the vector regrows, because the node itself lives on the
    // heap.
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

FolderTree::FolderTree(PictureTest isPicture) : isPicture_(std::move(isPicture)) {}

size_t FolderTree::NodeCount() const
{
    size_t count = 0;
    ForEach([&](const FolderNode&, int) { ++count; });
    return count;
}

FolderNode& FolderTree::AddRootNode(const std::string& path, CheckState state)
{
    auto root = std::make_unique<FolderNode>();
    root->rec.Caption = path;
    root->rec.Path = path;
    root->state = state;
    roots_.push_back(std::move(root));
    return *roots_.back();
}

FolderNode& FolderTree::AddRoot(const std::string& folder)
{
    // The trailing delimiter makes a root's Path unlike the subfolder paths the scan builds.
    // AddChild then sets the root's own check from its pictures, because a scan with no stored
    // paths also sets the root.
    FolderNode& root = AddRootNode(WithTrailingBackslash(folder), CheckState::Unchecked);
    AddChild(root);
    return root;
}

void FolderTree::AddChild(FolderNode& node)
{
    // ScanSubtree only appends children, so without this clear a rescan would list every subfolder
    // twice.
    node.children.clear();
    ScanOptions options;
    options.isPicture = isPicture_;
    ScanSubtree(node, options);
}

void FolderTree::LoadChild(FolderNode& node, const std::set<std::string>& storedPaths)
{
    node.children.clear();
    ScanOptions options;
    options.isPicture = isPicture_;
    options.storedPaths = &storedPaths;
    ScanSubtree(node, options);
}

std::set<std::string> StoredPhotoPaths(const SettingsStore& store)
{
    std::set<std::string> paths;
    for (const PhotoSubfolder& subfolder : ReadPhotoFolders(store).subfolders)
        if (subfolder.checked)
            paths.insert(subfolder.path);
    return paths;
}

std::vector<StoredRoot> StoredPhotoRoots(const SettingsStore& store) { return ReadPhotoFolders(store).roots; }

void FolderTree::LoadVST(const SettingsStore& store)
{
    Clear();
    // Read once, before the roots, and shared by every LoadChild call.
    const std::set<std::string> stored = StoredPhotoPaths(store);
    for (const StoredRoot& root : StoredPhotoRoots(store))
        LoadChild(AddRootNode(root.path, root.checked ? CheckState::Checked : CheckState::Unchecked), stored);
}

PhotoRootFolder StoredRootOf(const FolderNode& root)
{
    return {root.rec.Path, root.state == CheckState::Checked};
}

void FolderTree::SaveVST(SettingsStore& store) const
{
    PhotoFolders folders;
    // Roots are saved whatever their state; subfolders are saved only when Checked, so a Mixed or
    // Unchecked subfolder is left out.
    ForEach([&](const FolderNode& node, int) {
        if (node.IsRoot())
            folders.roots.push_back(StoredRootOf(node));
        else if (node.state == CheckState::Checked)
            folders.subfolders.push_back({node.rec.Path, true});
    });
    WritePhotoFolders(store, folders);
}

bool FolderTree::HasPhoto(const std::string& folder) const { return ListFolder(folder, isPicture_).hasPhoto; }

void FolderTree::VSTChecked(FolderNode& node, CheckState toggled)
{
    // A Mixed node returns to Unchecked on the next click. A folder without pictures becomes Mixed
    // whatever state the control gave, and any other state than Unchecked counts as Checked.
    // HasPhoto lists the folder from disk on each click.
    if (node.rec.Mixed) {
        node.state = CheckState::Unchecked;
        node.rec.Mixed = false;
    } else if (!HasPhoto(node.rec.Path)) {
        node.rec.Mixed = true;
        node.state = CheckState::Mixed;
    } else {
        node.state = toggled == CheckState::Unchecked ? CheckState::Unchecked : CheckState::Checked;
    }
    CheckChildNode(node);
}

void FolderTree::CheckChildNode(FolderNode& node)
{
    for (const auto& child : node.children) {
        // A checked or mixed parent checks only the children that hold pictures and leaves the
        // others as they were. An unchecked parent unchecks every child. Each child then passes
        // its own state on downward.
        if (node.state != CheckState::Unchecked && HasPhoto(child->rec.Path))
            child->state = CheckState::Checked;
        else if (node.state == CheckState::Unchecked)
            child->state = CheckState::Unchecked;
        CheckChildNode(*child);
    }
}

void FolderTree::Remove(const FolderNode& node)
{
    // A root has no parent, so it is erased from roots_. Erasing destroys the node and its whole
    // subtree, so no pointer into them may be used afterwards.
    auto& siblings = node.parent ? node.parent->children : roots_;
    std::erase_if(siblings, [&](const auto& n) { return n.get() == &node; });
}

FolderNode* FolderTree::FindByPath(const std::string& path) const
{
    FolderNode* found = nullptr;
    // ForEach can't stop early, so the !found test keeps the first match while the walk runs to
    // the end.
    ForEach([&](const FolderNode& node, int) {
        if (!found && node.rec.Path == path)
            found = const_cast<FolderNode*>(&node);
    });
    return found;
}

void FolderTree::ForEach(const std::function<void(const FolderNode&, int depth)>& visit) const
{
    for (const auto& root : roots_)
        Visit(*root, 0, visit);
}

} // namespace vm
