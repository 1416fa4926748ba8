/*
 * Walks a folder subtree depth first and builds child FolderNodes from the subfolder names it
 * finds. ListFolder reads each folder once and gives both its subfolders and whether it holds a
 * picture. A Scanner lives for one ScanSubtree call. It remembers the device and inode pair of
 * every folder it has met, so a folder reached again through a link still gets its check state but
 * is not descended into. It also counts the folders listed so it can call the progress callback
 * every 64. The cancel flag is read before each folder, so stopping keeps whatever part of the
 * tree is already built.
 */
#include "dialog/FolderScan.h"

#include "util/xStrings.h"

#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <utility>

namespace vm {
namespace {

constexpr size_t kProgressEvery = 64;

// Trusts d_type for folders and plain entries. Links and entries of unknown type go to stat, which
// follows links, so a link to a folder counts and a dangling link doesn't.
bool IsFolder(const std::string& parent, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info{};
    return stat((parent + entry.d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

class Scanner {
public:
    explicit Scanner(const ScanOptions& options) : options_(options) {}

    void Fill(FolderNode& node, bool isRoot)
    {
        if (options_.cancel && options_.cancel->load(std::memory_order_relaxed))
            return;
        const std::string folder = WithTrailingBackslash(node.rec.Path);
        const bool firstVisit = FirstVisit(folder);
        const FolderListing listing = ListFolder(folder, options_.isPicture);
        Report();
        // Without stored paths, every node, the root included, is checked exactly when it holds a
        // picture. With stored paths, a root keeps the state it was given, and a subfolder needs
        // both a stored path and a picture.
        if (!options_.storedPaths) {
            node.state = listing.hasPhoto ? CheckState::Checked : CheckState::Unchecked;
        } else if (!isRoot) {
            const bool stored = options_.storedPaths->count(node.rec.Path) > 0;
            node.state = stored && listing.hasPhoto ? CheckState::Checked : CheckState::Unchecked;
        }
        if (!firstVisit)
            return; // met before in this scan: a loop or a second link
        for (const std::string& name : listing.subfolders) {
            auto child = std::make_unique<FolderNode>();
            child->rec.Caption = name;
            child->rec.Path = folder + name;
            Fill(*node.AddChildNode(std::move(child)), false);
        }
    }

private:
    bool FirstVisit(const std::string& folder)
    {
        struct stat info{};
        if (stat(folder.c_str(), &info) != 0)
            return true; // nothing to list anyway
        // The insert's second member is false when the pair was already in the set, that is, when
        // this folder was met earlier in this scan.
        return seen_.insert({info.st_dev, info.st_ino}).second;
    }

    void Report()
    {
        ++listed_;
        // For example, progress fires at 64, 128 and 192 folders listed, and a scan of 63 folders
        // never calls it.
        if (options_.progress && listed_ % kProgressEvery == 0)
            options_.progress(listed_);
    }

    const ScanOptions& options_;
    std::set<std::pair<dev_t, ino_t>> seen_;
    size_t listed_ = 0;
};

} // namespace

FolderListing ListFolder(const std::string& folder, const PictureTest& isPicture)
{
    FolderListing listing;
    const std::string base = WithTrailingBackslash(folder);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(base.c_str()), closedir);
    if (!dir)
        return listing;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (!listing.hasPhoto && isPicture && isPicture(name))
            listing.hasPhoto = true;
        if (IsFolder(base, *entry))
            listing.subfolders.emplace_back(name);
    }
    return listing;
}

void ScanSubtree(FolderNode& node, const ScanOptions& options)
{
    Scanner(options).Fill(node, node.IsRoot());
}

} // namespace vm
