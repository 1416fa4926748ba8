/*
 * Decides which photo the show gives next. Folders come in a shuffled or plain order, and so do
 * the pictures inside each folder. NextPhoto offers the start picture once, then steps through the
 * open folder. When that folder runs out, it opens the next one, reshuffling the folders after the
 * last. OpenFolder refills the photo list and its order and resets the position. A folderPosition_
 * of -1 marks a show not yet begun.
 */
#include "show/ShowOrder.h"

#include "photos/PictureFiles.h"
#include "settings/PhotoFolders.h"
#include "util/Random.h"

#include <filesystem>
#include <numeric>

namespace vm {

void RandomArray(std::vector<int>& order, int count, bool random)
{
    // A negative count gives an empty order.
    order.resize(size_t(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    if (!random)
        return;
    Random::SeedFromClock();
    // From the last slot down, slot n-1 is swapped with the slot Random::Next(n) picks.
    for (int n = count; n >= 1; --n)
        std::swap(order[size_t(Random::Next(n))], order[size_t(n - 1)]);
}

std::vector<std::string> AddPicDir(const SettingsStore& store)
{
    // Every listed subfolder counts, whatever its value says.
    const PhotoFolders stored = ReadPhotoFolders(store);
    std::vector<std::string> folders;
    for (const PhotoRootFolder& root : stored.roots)
        if (root.checked && HasPhoto(root.path))
            folders.push_back(root.path);
    for (const PhotoSubfolder& subfolder : stored.subfolders)
        if (HasPhoto(subfolder.path))
            folders.push_back(subfolder.path);
    return folders;
}

bool ShowOrder::OpenFolder(int position, const ShowOrderOptions& options)
{
    folderPosition_ = position;
    const int folder = folderOrder_[size_t(position)];
    // With a single folder there is nothing to avoid repeating, so lastFolder_ is kept only for
    // several.
    if (folders_.size() > 1)
        lastFolder_ = folder;
    GetFileList(folders_[size_t(folder)], photos_);
    RandomArray(photoOrder_, int(photos_.size()), options.randomShow);
    photoPosition_ = 0;
    // False for a folder without pictures; photoPosition_ 0 is the photo the caller returns first.
    return !photos_.empty();
}

std::optional<std::string> ShowOrder::NextPhoto(const ShowOrderOptions& options)
{
    // The start picture stays pending until it exists, so it is checked again on each call.
    if (startPhotoPending_ && options.useStartPic && !options.startPicPath.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(options.startPicPath, ec)) {
            startPhotoPending_ = false;
            return options.startPicPath;
        }
    }
    if (folders_.empty())
        return std::nullopt;
    const int folderCount = int(folders_.size());
    if (folderPosition_ == -1) {
        RandomArray(folderOrder_, folderCount, options.randomShow);
        // Clearing photos_ makes the test below fail, so folder 0 of the new order is opened:
        // OpenFolder(-1 + 1).
        photos_.clear();
        photoPosition_ = 0;
    }
    // photoPosition_ is the photo last given: with 3 photos, OpenFolder gives index 0 and the next
    // calls give 1 and 2.
    if (photoPosition_ < int(photos_.size()) - 1) {
        ++photoPosition_;
        return photos_[size_t(photoOrder_[size_t(photoPosition_)])];
    }
    // Next folder, or a new pass; a folder found empty is passed over, but one
    // pass of empty folders ends the search.
    for (int tried = 0; tried <= folderCount; ++tried) {
        // With folderCount + 1 tries, one full pass of empty folders ends in nullopt.
        if (folderPosition_ < folderCount - 1) {
            if (OpenFolder(folderPosition_ + 1, options))
                return photos_[size_t(photoOrder_[0])];
            continue;
        }
        // Only a shuffle can change the first folder; in order it stays the same.
        do
            RandomArray(folderOrder_, folderCount, options.randomShow);
        while (options.randomShow && folderCount > 1 && folderOrder_[0] == lastFolder_);
        // The fresh order starts again at its first folder.
        if (OpenFolder(0, options))
            return photos_[size_t(photoOrder_[0])];
    }
    return std::nullopt;
}

} // namespace vm
