#pragma once
// The show's order kept across starts. A screensaver starts many times a day and
// shows a few photos each time; shuffled anew at every start, most of a library
// would never come up. So the order is kept in the data folder and continued:
//  - random: one shuffled cycle over the whole collection (every photo of every
//    folder once, a path listed in two folders once, a favourite twice); when
//    it ends a new shuffle begins that does not open with the photos that ended
//    the old one. Photos found since are slotted into the part not yet shown,
//    photos gone are dropped.
//  - in order: folder by folder in the given order, each folder's photos as the
//    file system lists them, round again; continued after the last photo shown.
// The start photo, when set and present, comes first at every start.
//
// A start's first photo comes from the small position file, without reading the
// whole cycle or scanning the folders; the call after that reads the cycle and
// scans the folders to bring it up to date.
//
// Threads: every method may be called from any thread; one object serves all the
// screens of a process (so no photo comes twice in a cycle across screens).
// Calls that read or write the files hold an exclusive lock on the order's
// folder, so processes (the preview and the show) share one order too. NextPhoto
// and Added may scan folders and are meant for worker threads; the marks
// (SetFavourite, Hide, Unhide, Hidden) are quick enough for the GUI thread.
// File errors never throw: the order goes on in memory. In the shuffled show,
// photos that appear in the folders while it runs are slotted in at the next
// step (watched; where the folders can't be watched, the scan that begins each
// new cycle finds them).
#include "platform/FolderWatcher.h"
#include "show/OrderFolder.h"
#include "show/ShowOrder.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vm {

class PhotoSequence;

struct PhotoCycleSetup {
    std::vector<std::string> folders; // as AddPicDir gives them
    std::string dataDir;              // Paths::DataDir() in the program
    ShowOrderOptions options;         // read once, at the start
};

class PhotoCycle {
public:
    // How many photos the position file names ahead of the position.
    static constexpr size_t kLookahead = 4;

    explicit PhotoCycle(PhotoCycleSetup setup);
    ~PhotoCycle();
    PhotoCycle(const PhotoCycle&) = delete;
    PhotoCycle& operator=(const PhotoCycle&) = delete;

    const std::vector<std::string>& Folders() const { return setup_.folders; }

    // The next photo, and the stored order moved past it; nullopt when no folder
    // holds a photo.
    std::optional<std::string> NextPhoto();

    // Photos found while the show runs: slotted into the rest of the cycle
    // (those already in it, or hidden, are left out).
    void Added(const std::vector<std::string>& paths);

    // A photo NextPhoto gave that was never shown (the show ended while it waited
    // prepared): it comes first at the next start.
    void GiveBack(const std::string& path);

    // Photos to bring soon, before the order's own (the day's anniversaries): one
    // at the next step, then at most one in every three. Each is extra: it still
    // comes at its own turn in the cycle. Hidden or vanished ones are left out.
    void BringSoon(const std::vector<std::string>& paths);

    // A favourite comes twice in every cycle from the next one on.
    void SetFavourite(const std::string& path, bool favourite);
    // Never shown again; out of the current cycle at once.
    void Hide(const std::string& path);
    // Shown again: back into the rest of the current cycle.
    void Unhide(const std::string& path);
    std::vector<std::string> Hidden() const;
    std::vector<std::string> Favourites() const;

private:
    struct Scan;

    std::optional<std::string> NextInCycle();
    std::optional<std::string> TakeSoon();
    std::optional<std::string> FirstFromPosition();
    std::optional<std::string> TakeNext();
    std::optional<std::string> StartNewCycle(const Scan& scan);
    void TakeWatchedPhotos();
    void SyncMarks() const;
    void SyncCycle();
    void Reconcile(const Scan& scan);
    void SlotIn(std::vector<std::string> photos);
    void SaveCycle();
    void SavePosition();
    Scan ScanFolders() const;
    bool InOurFolders(const std::string& path) const;

    const PhotoCycleSetup setup_;
    const OrderFolder folder_;
    mutable std::mutex mutex_; // everything below
    bool startPhotoPending_ = true;
    std::vector<std::string> soon_;   // BringSoon's, next last
    std::deque<std::string> given_;   // the last photos the cycle gave, for GiveBack
    int stepsSinceSoon_ = 2;          // order photos since the last of soon_
    std::unique_ptr<PhotoSequence> sequence_; // the in-order show

    mutable StoredMarks marks_;
    mutable FileStamp marksStamp_;
    mutable bool marksRead_ = false;

    StoredCycle cycle_; // photos and id; cycle_.position is unused
    size_t position_ = 0;
    FileStamp cycleStamp_;
    bool loaded_ = false;        // cycle_ holds the cycle file (or a new cycle)
    bool firstTried_ = false;    // the position file's look-ahead was tried
    bool reconcilePending_ = true;
    bool scanning_ = false;      // a thread scans the folders outside the locks

    std::mutex watchMutex_;                  // the two below
    bool firstAsked_ = false;
    std::unique_ptr<FolderWatcher> watcher_; // the shuffled show's folders
};

// Forgets the stored order of the data folder (a new cycle at the next step);
// the favourites and hidden photos stay.
void ResetStoredOrder(const std::string& dataDir);

} // namespace vm
