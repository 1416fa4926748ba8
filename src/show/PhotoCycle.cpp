/*
 * Keeps the show's order in memory and in the order folder's files, refreshing memory from the
 * files before each change and writing them back after it. Every change takes mutex_ first and
 * then the OrderLock on the folder, always in that order; the folder scan runs outside both locks
 * so other callers are not held up. NextPhoto tries the start photo first, then BringSoon's
 * photos, then either the in-order PhotoSequence or the shuffled cycle. SyncMarks and SyncCycle
 * compare file stamps so that files are reread only after another writer changed them.
 */
#include "show/PhotoCycle.h"

#include "show/CycleShuffle.h"
#include "show/PhotoSequence.h"
#include "photos/PictureFiles.h"
#include "util/Error.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unordered_set>
#include <utility>

namespace vm {
namespace {

// True only when stat succeeds; any error, not only absence, counts as missing.
bool Exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Ties a position file to the cycle file it counts in; new for every rewrite of
// the cycle file, so a position left by a kill between the two writes is known
// for a stale one.
std::string NewCycleId()
{
    std::random_device device;
    // Two 32-bit draws make 64 bits, printed as exactly 16 lowercase hex digits with leading
    // zeros; this fills the 17-byte buffer with its terminator and passes the hex-only id check
    // when read back.
    const uint64_t id = (uint64_t(device()) << 32) ^ device();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return text;
}

// Writes that fail (a full disk, a read-only data folder) cost only the memory
// of the order: the show goes on.
template <typename Write>
void TryWrite(Write write)
{
    // Only Error is swallowed; any other exception still reaches the caller.
    try {
        write();
    } catch (const Error&) {
    }
}

} // namespace

struct PhotoCycle::Scan {
    std::vector<std::string> photos; // every folder's, each path once, in folder order
};

// folder_ is built from setup_.dataDir, not from setup, which has been moved from by then; this
// relies on setup_ being declared before folder_.
PhotoCycle::PhotoCycle(PhotoCycleSetup setup)
    : setup_(std::move(setup)), folder_(setup_.dataDir),
      sequence_(std::make_unique<PhotoSequence>(setup_.folders, folder_))
{
}

PhotoCycle::~PhotoCycle() = default;

void PhotoCycle::TakeWatchedPhotos()
{
    std::vector<std::string> photos;
    {
        std::lock_guard lock(watchMutex_);
        if (!setup_.options.randomShow)
            return;
        // The first call only sets firstAsked_, the second creates the watcher, and new files are
        // taken from the third call on.
        if (!watcher_) {
            // From the second photo on: the first comes without the watches' cost,
            // and the scan that follows it finds what was added meanwhile.
            if (std::exchange(firstAsked_, true))
                watcher_ = std::make_unique<FolderWatcher>(setup_.folders);
            return;
        }
        for (std::string& file : watcher_->TakeNewFiles())
            if (IsPictureFile(file))
                photos.push_back(std::move(file));
    }
    // Added is called after watchMutex_ is released, since it takes mutex_ and the folder lock
    // itself.
    if (!photos.empty())
        Added(photos);
}

std::optional<std::string> PhotoCycle::NextPhoto()
{
    TakeWatchedPhotos();
    {
        std::lock_guard lock(mutex_);
        const ShowOrderOptions& options = setup_.options;
        // startPhotoPending_ is cleared only when the start photo is actually given, so a start
        // photo that is missing now is tried again at later calls.
        if (startPhotoPending_ && options.useStartPic && !options.startPicPath.empty() &&
            Exists(options.startPicPath)) {
            startPhotoPending_ = false;
            return options.startPicPath;
        }
        // TakeSoon runs before the mode check, so soon photos come in the in-order show as well as
        // the shuffled one.
        if (std::optional<std::string> soon = TakeSoon())
            return soon;
        if (!options.randomShow) {
            OrderLock fileLock(folder_.Path());
            SyncMarks();
            return sequence_->Next(marks_.hidden);
        }
    }
    // Called without mutex_ held because it may scan the folders.
    std::optional<std::string> photo = NextInCycle();
    if (photo) {
        std::lock_guard lock(mutex_);
        given_.push_back(*photo);
        // Only the last 16 cycle photos are kept, so GiveBack ignores a photo given more than 16
        // steps ago.
        if (given_.size() > 16)
            given_.pop_front();
    }
    return photo;
}

void PhotoCycle::GiveBack(const std::string& path)
{
    std::lock_guard lock(mutex_);
    OrderLock fileLock(folder_.Path());
    if (!setup_.options.randomShow) {
        sequence_->GiveBack(path);
        return;
    }
    // The most recent matching entry is removed; next(given).base() turns the reverse iterator
    // into a forward one at the same element.
    const auto given = std::find(given_.rbegin(), given_.rend(), path);
    if (given == given_.rend())
        return; // not the cycle's: the start photo, or one brought soon
    given_.erase(std::next(given).base());
    SyncCycle();
    if (!loaded_)
        return;
    // Searches backward from the position, so a favourite listed twice gives back its latest copy
    // before the position.
    for (size_t i = position_; i-- > 0;) {
        if (cycle_.photos[i] != path)
            continue;
        // Moved to the end of what was shown, which then ends before it.
        const bool lastGiven = i + 1 == position_;
        // Rotating [i, position_) by one moves the photo to position_ - 1, and the decrement makes
        // it the next one: A B C D at position 3, giving back A, becomes B C A D at position 2.
        std::rotate(cycle_.photos.begin() + long(i), cycle_.photos.begin() + long(i) + 1,
                    cycle_.photos.begin() + long(position_));
        --position_;
        // If the photo was already the last one shown, the order is unchanged and only the
        // position file is rewritten; otherwise the cycle file is rewritten first, with a new id.
        if (!lastGiven)
            SaveCycle();
        SavePosition();
        return;
    }
}

void PhotoCycle::BringSoon(const std::vector<std::string>& paths)
{
    std::lock_guard lock(mutex_);
    // Inserted reversed at the front while photos are taken from the back: [x] followed by
    // BringSoon({p, q}) gives q p x, taken as x, p, q.
    soon_.insert(soon_.begin(), paths.rbegin(), paths.rend());
}

// Under mutex_.
std::optional<std::string> PhotoCycle::TakeSoon()
{
    // stepsSinceSoon_ starts at 2, so the first step may give a soon photo; once one is given it
    // drops to 0 and the next two steps only count up, so at most one step in three gives one.
    if (stepsSinceSoon_ < 2) {
        ++stepsSinceSoon_;
        return std::nullopt;
    }
    if (soon_.empty())
        return std::nullopt;
    OrderLock fileLock(folder_.Path());
    SyncMarks();
    // Hidden or missing entries are discarded for good; the counter is reset only when a photo is
    // returned.
    while (!soon_.empty()) {
        std::string photo = std::move(soon_.back());
        soon_.pop_back();
        if (!marks_.hidden.contains(photo) && Exists(photo)) {
            stepsSinceSoon_ = 0;
            return photo;
        }
    }
    return std::nullopt;
}

std::optional<std::string> PhotoCycle::NextInCycle()
{
    bool scanMine = false;
    {
        std::lock_guard lock(mutex_);
        if (!firstTried_) {
            // A start's first photo: from the position file, else from the stored
            // cycle; the folders are scanned at the next call.
            firstTried_ = true;
            OrderLock fileLock(folder_.Path());
            // The position file's look-ahead needs no cycle read; only when it yields nothing is
            // the cycle file read for its next photo.
            if (auto photo = FirstFromPosition())
                return photo;
            SyncMarks();
            SyncCycle();
            if (auto photo = TakeNext()) {
                SavePosition();
                return photo;
            }
        }
        // One thread brings the cycle up to date; the others go on meanwhile.
        if (reconcilePending_ && !scanning_)
            scanning_ = scanMine = true;
    }
    std::optional<Scan> scan;
    if (scanMine)
        scan = ScanFolders();
    // Round 0 uses this thread's scan, if it has one; when the cycle runs out without a scan,
    // round 1 scans first, then reconciles and continues the cycle or starts a new one.
    for (int round = 0; round < 2; ++round) {
        {
            std::lock_guard lock(mutex_);
            OrderLock fileLock(folder_.Path());
            if (scanMine)
                scanning_ = scanMine = false;
            SyncMarks();
            SyncCycle();
            if (scan) {
                // A scan is reconciled only into a loaded cycle; without one it serves
                // StartNewCycle below.
                if (loaded_)
                    Reconcile(*scan);
                reconcilePending_ = false;
            }
            if (auto photo = TakeNext()) {
                SavePosition();
                return photo;
            }
            // If nothing is left to take even with a fresh scan, the cycle has ended and a new one
            // is shuffled from that scan.
            if (scan)
                return StartNewCycle(*scan);
        }
        // The cycle has ended (or there is none yet): a new one needs the folders.
        scan = ScanFolders();
    }
    return std::nullopt;
}

std::optional<std::string> PhotoCycle::FirstFromPosition()
{
    const std::string id = folder_.ReadCycleId();
    const std::optional<StoredPosition> stored = folder_.ReadPosition();
    // The position file counts only if its id matches the cycle file's; a position left by an
    // older cycle is ignored.
    if (id.empty() || !stored || stored->id != id)
        return std::nullopt;
    SyncMarks();
    for (size_t i = 0; i < stored->next.size(); ++i) {
        const std::string& photo = stored->next[i];
        if (marks_.hidden.contains(photo) || !Exists(photo))
            continue;
        // The written position counts skipped photos too: position 10 with next a b c d, where a
        // is missing and b is returned, becomes 12 with next c d.
        StoredPosition moved{id, stored->position + i + 1,
                             std::vector<std::string>(stored->next.begin() + long(i) + 1, stored->next.end())};
        TryWrite([&] { folder_.WritePosition(moved); });
        return photo;
    }
    return std::nullopt;
}

std::optional<std::string> PhotoCycle::TakeNext()
{
    if (!loaded_)
        return std::nullopt;
    // position_ also moves past skipped photos, and equals the photo count once nothing is left.
    while (position_ < cycle_.photos.size()) {
        const std::string& photo = cycle_.photos[position_++];
        // A photo deleted since the last scan is passed over; the next scan drops it.
        if (!marks_.hidden.contains(photo) && Exists(photo))
            return photo;
    }
    return std::nullopt;
}

std::optional<std::string> PhotoCycle::StartNewCycle(const Scan& scan)
{
    std::vector<std::string> photos;
    // Hidden photos are left out; if nothing remains, the current cycle and position are left
    // untouched.
    for (const std::string& photo : scan.photos)
        if (!marks_.hidden.contains(photo))
            photos.push_back(photo);
    if (photos.empty())
        return std::nullopt;
    // The previous cycle's photos are passed only when one was loaded, otherwise an empty list.
    cycle_.photos = ShuffleCycle(photos, marks_.favourites, loaded_ ? cycle_.photos : std::vector<std::string>());
    position_ = 0;
    loaded_ = true;
    // The cycle file is written at position 0 before the first photo is taken, and the position
    // file then records that step.
    SaveCycle();
    auto photo = TakeNext();
    SavePosition();
    return photo;
}

void PhotoCycle::SyncMarks() const
{
    const FileStamp stamp = folder_.MarksStamp();
    // Reread only when the stamp changes; an unreadable marks file counts as no marks.
    if (marksRead_ && stamp == marksStamp_)
        return;
    marks_ = folder_.ReadMarks().value_or(StoredMarks());
    marksStamp_ = stamp;
    marksRead_ = true;
}

void PhotoCycle::SyncCycle()
{
    const FileStamp stamp = folder_.CycleStamp();
    bool reread = false;
    // Reread when nothing is loaded or the file's stamp differs from the one last seen.
    if (!loaded_ || stamp != cycleStamp_) {
        std::optional<StoredCycle> stored = folder_.ReadCycle();
        cycleStamp_ = stamp;
        if (!stored) {
            // None, or one we cannot read: a new cycle starts at this step.
            loaded_ = false;
            cycle_ = {};
            position_ = 0;
            return;
        }
        position_ = stored->position;
        cycle_ = std::move(*stored);
        loaded_ = true;
        reread = true;
    }
    const std::optional<StoredPosition> stored = folder_.ReadPosition();
    // A position file with the matching id wins, clamped to the photo count: 120 in a 100-photo
    // cycle becomes 100, the cycle's end. A stale file keeps the in-memory position, or the
    // cycle's own position after a reread.
    if (stored && stored->id == cycle_.id)
        position_ = std::min(stored->position, cycle_.photos.size());
    else if (reread)
        position_ = std::min(position_, cycle_.photos.size());
}

void PhotoCycle::Reconcile(const Scan& scan)
{
    // present ends up holding the scanned photos that are not hidden; cycle photos outside it are
    // dropped, and scanned photos not already in the cycle are added in scan order.
    std::unordered_set<std::string> present(scan.photos.begin(), scan.photos.end());
    for (const std::string& photo : marks_.hidden)
        present.erase(photo);
    const size_t before = cycle_.photos.size();
    position_ = DropFromCycle(cycle_.photos, position_, [&](const std::string& p) { return present.contains(p); });
    bool changed = cycle_.photos.size() != before;
    for (const std::string& photo : cycle_.photos)
        present.erase(photo);
    std::vector<std::string> added;
    for (const std::string& photo : scan.photos)
        if (present.contains(photo))
            added.push_back(photo);
    changed = changed || !added.empty();
    SlotIntoRest(cycle_.photos, position_, std::move(added));
    // The files are rewritten only when something was dropped or added.
    if (changed) {
        SaveCycle();
        SavePosition();
    }
}

void PhotoCycle::SlotIn(std::vector<std::string> photos)
{
    // A set removes duplicates, hidden photos and photos already in the cycle; the order in which
    // the new photos are passed on comes from the set's iteration.
    std::unordered_set<std::string> wanted;
    for (std::string& photo : photos)
        if (!marks_.hidden.contains(photo))
            wanted.insert(std::move(photo));
    for (const std::string& photo : cycle_.photos)
        wanted.erase(photo);
    if (wanted.empty())
        return;
    SlotIntoRest(cycle_.photos, position_, std::vector<std::string>(wanted.begin(), wanted.end()));
    SaveCycle();
    SavePosition();
}

void PhotoCycle::SaveCycle()
{
    // Every cycle write takes a new id, which makes any older position file stale.
    cycle_.id = NewCycleId();
    cycle_.position = position_;
    TryWrite([&] { folder_.WriteCycle(cycle_); });
    // The stamp is read after the write so SyncCycle does not reread this object's own file; it is
    // read even if the write failed.
    cycleStamp_ = folder_.CycleStamp();
}

void PhotoCycle::SavePosition()
{
    StoredPosition stored{cycle_.id, position_, {}};
    // At most kLookahead names: at position 98 of 100 photos, only two are listed.
    for (size_t i = position_; i < cycle_.photos.size() && stored.next.size() < kLookahead; ++i)
        stored.next.push_back(cycle_.photos[i]);
    try {
        folder_.WritePosition(stored);
    } catch (const Error&) {
        // No position file can be written here (a folder in its place): the cycle
        // file carries the position instead, or every start would repeat the
        // same photos.
        SaveCycle();
    }
}

PhotoCycle::Scan PhotoCycle::ScanFolders() const
{
    Scan scan;
    std::unordered_set<std::string> seen;
    std::vector<std::string> list;
    for (const std::string& folder : setup_.folders) {
        GetFileList(folder, list);
        for (std::string& photo : list)
            if (seen.insert(photo).second)
                scan.photos.push_back(std::move(photo));
    }
    return scan;
}

bool PhotoCycle::InOurFolders(const std::string& path) const
{
    // Only the photo's direct parent is compared, after lexical normalisation: /p/./a/x.jpg
    // matches folder /p/a, but a photo in a subfolder of /p/a does not.
    const std::string parent = std::filesystem::path(path).parent_path().string();
    for (const std::string& folder : setup_.folders)
        if (std::filesystem::path(folder).lexically_normal() == std::filesystem::path(parent).lexically_normal())
            return true;
    return false;
}

void PhotoCycle::Added(const std::vector<std::string>& paths)
{
    std::lock_guard lock(mutex_);
    if (!setup_.options.randomShow)
        return; // the in-order show sees a folder's photos at its turn
    OrderLock fileLock(folder_.Path());
    SyncMarks();
    SyncCycle();
    // Nothing is slotted in before a cycle is loaded; the scan that starts the next cycle finds
    // these photos.
    if (loaded_)
        SlotIn(paths);
}

void PhotoCycle::SetFavourite(const std::string& path, bool favourite)
{
    std::lock_guard lock(mutex_);
    OrderLock fileLock(folder_.Path());
    SyncMarks();
    // Marks are written only when the set changed; the cycle itself is left alone, so the change
    // shows from the next shuffle.
    const bool changed = favourite ? marks_.favourites.insert(path).second : marks_.favourites.erase(path) > 0;
    if (changed)
        TryWrite([&] { folder_.WriteMarks(marks_); });
}

void PhotoCycle::Hide(const std::string& path)
{
    std::lock_guard lock(mutex_);
    OrderLock fileLock(folder_.Path());
    SyncMarks();
    // Hiding an already hidden photo changes nothing.
    if (!marks_.hidden.insert(path).second)
        return;
    TryWrite([&] { folder_.WriteMarks(marks_); });
    SyncCycle();
    if (!loaded_)
        return;
    const size_t before = cycle_.photos.size();
    // The predicate keeps every other path, so every copy of this photo leaves the cycle.
    position_ = DropFromCycle(cycle_.photos, position_, [&](const std::string& p) { return p != path; });
    if (cycle_.photos.size() != before) {
        SaveCycle();
        SavePosition();
    }
}

void PhotoCycle::Unhide(const std::string& path)
{
    std::lock_guard lock(mutex_);
    OrderLock fileLock(folder_.Path());
    SyncMarks();
    if (marks_.hidden.erase(path) == 0)
        return;
    TryWrite([&] { folder_.WriteMarks(marks_); });
    // Put back only in the shuffled show, for a photo lying directly in a show folder that still
    // exists.
    if (!setup_.options.randomShow || !InOurFolders(path) || !Exists(path))
        return;
    SyncCycle();
    if (loaded_)
        SlotIn({path});
}

std::vector<std::string> PhotoCycle::Hidden() const
{
    std::lock_guard lock(mutex_);
    OrderLock fileLock(folder_.Path());
    SyncMarks();
    return {marks_.hidden.begin(), marks_.hidden.end()};
}

std::vector<std::string> PhotoCycle::Favourites() const
{
    std::lock_guard lock(mutex_);
    OrderLock fileLock(folder_.Path());
    SyncMarks();
    return {marks_.favourites.begin(), marks_.favourites.end()};
}

void ResetStoredOrder(const std::string& dataDir)
{
    // Removes only the order files, under the same folder lock other processes use.
    const OrderFolder folder(dataDir);
    OrderLock fileLock(folder.Path());
    folder.RemoveOrder();
}

} // namespace vm
