#pragma once
// Reading a folder's subtree from the disk for the photo folder tree. Each
// folder is listed once, giving both its subfolders and whether it holds a
// picture. Symbolic links to folders are followed, but a folder already met in
// the same scan (a link loop, or a second link to it) is shown without its
// subfolders, so no scan runs for ever; a folder that can't be listed has no
// photos and no subfolders. Runs on whatever thread calls it and touches
// nothing but the node it is given.
#include "dialog/FolderTree.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vm {

struct FolderListing {
    bool hasPhoto = false;
    std::vector<std::string> subfolders; // names, in the order the file system lists them
};

FolderListing ListFolder(const std::string& folder, const PictureTest& isPicture);

struct ScanOptions {
    PictureTest isPicture;
    // Null: a new folder (AddChild), folders with photos are checked. Else a
    // stored one (LoadChild): checked only when stored here and with photos.
    const std::set<std::string>* storedPaths = nullptr;
    // Called now and then with the number of folders listed so far.
    std::function<void(size_t listed)> progress;
    // Set from another thread to stop early; the subtree read so far stays.
    const std::atomic<bool>* cancel = nullptr;
};

// Fills `node` (whose Path is set) with its whole subtree. With no stored
// paths the node's own check follows its photos, as for a new root.
void ScanSubtree(FolderNode& node, const ScanOptions& options);

} // namespace vm
