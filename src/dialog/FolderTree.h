#pragma once
// The photo folder tree of the settings dialog, without any window: root
// folders the user added, every subfolder below them, a three-state check per
// node, and its stored form under "PhotoRoot" and "PhotoPath".
//
// A folder "has photos" when it directly holds an entry named like a picture;
// what counts as a picture comes from the caller (the show's loader decides).
// One thread at a time; the dialog calls it on the GUI thread and scans on a
// worker through FolderScan.
#include "settings/PhotoFolders.h"
#include "settings/SettingsStore.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vm {

enum class CheckState { Unchecked, Checked, Mixed };

// The data of one node.
struct TMyRec {
    std::string Caption; // the full path for a root, the folder's name below
    std::string Path;    // a root's ends in the path delimiter, a subfolder's doesn't
    bool Mixed = false;  // shown mixed because the user clicked a folder without photos
};

struct FolderNode {
    TMyRec rec;
    CheckState state = CheckState::Unchecked;
    FolderNode* parent = nullptr;
    std::vector<std::unique_ptr<FolderNode>> children;

    bool IsRoot() const { return parent == nullptr; }
    FolderNode* AddChildNode(std::unique_ptr<FolderNode> child);
};

// True when a file or folder of this name is a picture.
using PictureTest = std::function<bool(std::string_view name)>;

class FolderTree {
public:
    explicit FolderTree(PictureTest isPicture);

    const std::vector<std::unique_ptr<FolderNode>>& Roots() const { return roots_; }
    size_t NodeCount() const;

    // A new root from a chosen or dropped folder, scanned at once (VSTInitNode
    // then AddChild). The same folder may be added twice.
    FolderNode& AddRoot(const std::string& folder);
    // A root whose subtree comes later (a background scan); the check state is given.
    FolderNode& AddRootNode(const std::string& path, CheckState state);

    // Fills a new node's subtree from the disk, checking folders with photos.
    void AddChild(FolderNode& node);
    // Fills a stored node's subtree: a subfolder is checked when stored and with photos.
    void LoadChild(FolderNode& node, const std::set<std::string>& storedPaths);

    // Rebuilds the tree from the store; SaveVST writes it back as OK does.
    void LoadVST(const SettingsStore& store);
    void SaveVST(SettingsStore& store) const;

    // The reaction to a click on a check box; `toggled` is the state the tree
    // control gave the node.
    void VSTChecked(FolderNode& node, CheckState toggled);
    void CheckChildNode(FolderNode& node);

    void Remove(const FolderNode& node);
    void Clear() { roots_.clear(); }

    // The first node in tree order whose Path is `path`, or null.
    FolderNode* FindByPath(const std::string& path) const;
    // Each node, then its subtree.
    void ForEach(const std::function<void(const FolderNode&, int depth)>& visit) const;

    bool HasPhoto(const std::string& folder) const;
    const PictureTest& IsPicture() const { return isPicture_; }

private:
    PictureTest isPicture_;
    std::vector<std::unique_ptr<FolderNode>> roots_;
};

using StoredRoot = PhotoRootFolder;
// The stored roots in order (see ReadPhotoFolders).
std::vector<StoredRoot> StoredPhotoRoots(const SettingsStore& store);

// The checked subfolders of the store, as LoadChild wants them.
std::set<std::string> StoredPhotoPaths(const SettingsStore& store);

// A root node as the store keeps it.
PhotoRootFolder StoredRootOf(const FolderNode& root);
inline std::string PhotoRootValue(const FolderNode& root) { return PhotoRootValue(StoredRootOf(root)); }

} // namespace vm
