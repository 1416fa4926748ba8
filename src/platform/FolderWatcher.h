#pragma once
// Files that appear in a few folders while the show runs (copied in, saved,
// moved in), told without waiting and without re-reading the folders. Each folder
// is watched on its own, not its sub-folders, as the show lists them. Where the
// kernel can't watch (no inotify, the watch limit reached, a network mount that
// reports nothing) Watching() says so and the caller re-reads its folders instead.
//
// Threads: not thread-safe; one owner calls every method (the show's order calls
// TakeNewFiles from its prefetch's worker, under its own lock).
#include <string>
#include <vector>

namespace vm {

class FolderWatcher {
public:
    explicit FolderWatcher(const std::vector<std::string>& folders);
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // Every folder is watched.
    bool Watching() const { return watchingAll_; }

    // The full paths of files that were finished in a watched folder (written and
    // closed, or moved in) since the last call; never blocks. A file may be told
    // twice (written twice); one removed again before the call is still told.
    std::vector<std::string> TakeNewFiles();

private:
    int fd_ = -1;
    bool watchingAll_ = false;
    std::vector<std::pair<int, std::string>> watches_; // descriptor, folder with its trailing '/'
};

} // namespace vm
