/*
 * Keeps a map from photo path to size, modification time and taken date. The map is loaded from
 * and saved to one file in the data folder and brought up to date by walking a photo list. Load
 * replaces the map from the file. Refresh stamps each photo, reads dates only for new or changed
 * ones and prunes the rest. Save writes a snapshot when dirty_ shows a change. mutex_ is held only
 * for map work, and refreshing_ lets one walk run at a time.
 */
#include "metadata/PhotoDates.h"

#include "util/AtomicFile.h"
#include "util/Error.h"
#include "util/RegularFile.h"

#include <mutex>
#include <sys/stat.h>
#include <unordered_set>

namespace vm {
namespace {

// Size and modification time of a regular file; nothing when it is gone or no file.
std::optional<PhotoDateEntry> Stamp(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // Seconds and nanoseconds are merged into one count: tv_sec 2 and tv_nsec 5 give 2000000005.
    return PhotoDateEntry{uint64_t(st.st_size), int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, {}};
}

bool SameFile(const PhotoDateEntry& known, const PhotoDateEntry& now)
{
    return known.size == now.size && known.mtimeNs == now.mtimeNs;
}

} // namespace

PhotoDates::PhotoDates(std::string folder, TakenDateReader reader)
    : folder_(std::move(folder)), reader_(std::move(reader))
{
}

std::string PhotoDates::FilePath() const
{
    return folder_ + "/" + kFileName;
}

void PhotoDates::Load()
{
    std::string text;
    PhotoDateEntries loaded;
    // Any status but Ok, Missing included, leaves the map empty. dirty_ is cleared so that this
    // empty state is not written back until something changes.
    if (ReadRegularFile(FilePath(), bounds::kPhotoDatesFile, text) == FileStatus::Ok)
        loaded = ParsePhotoDates(text);
    std::lock_guard lock(mutex_);
    entries_ = std::move(loaded);
    dirty_ = false;
}

PhotoDatesRefresh PhotoDates::Refresh(const std::vector<std::string>& photos, std::stop_token stop)
{
    std::lock_guard oneAtATime(refreshing_);
    PhotoDatesRefresh result;
    size_t readSinceSave = 0;
    for (const std::string& photo : photos) {
        if (stop.stop_requested())
            return result;
        std::optional<PhotoDateEntry> now = Stamp(photo);
        {
            std::lock_guard lock(mutex_);
            const auto known = entries_.find(photo);
            if (!now) {
                if (known != entries_.end()) {
                    entries_.erase(known);
                    dirty_ = true;
                }
                continue;
            }
            if (known != entries_.end() && SameFile(known->second, *now))
                continue;
        }
        // now is read outside the lock. A query may run meanwhile and sees the old entry until the
        // insert below.
        now->taken = reader_(photo); // the slow part, with the lock free for queries
        ++result.read;
        {
            std::lock_guard lock(mutex_);
            entries_.insert_or_assign(photo, *now);
            dirty_ = true;
        }
        if (++readSinceSave == kSaveEvery) {
            readSinceSave = 0;
            // A failed periodic save only fills saveError and the walk goes on. Save marks the map
            // dirty again, so a later save retries.
            Save(result.saveError);
        }
    }
    {
        // The views point into photos, which outlives the set.
        const std::unordered_set<std::string_view> listed(photos.begin(), photos.end());
        std::lock_guard lock(mutex_);
        const size_t before = entries_.size();
        std::erase_if(entries_, [&](const auto& entry) { return !listed.contains(entry.first); });
        dirty_ = dirty_ || entries_.size() != before;
    }
    result.finished = true;
    Save(result.saveError);
    return result;
}

bool PhotoDates::Save(std::string& error)
{
    std::string text;
    {
        std::lock_guard lock(mutex_);
        if (!dirty_)
            return true;
        text = SerializePhotoDates(entries_);
        // dirty_ is cleared before the write, which runs outside the lock. A change made while
        // writing marks the map dirty again and is saved next time.
        dirty_ = false;
    }
    try {
        WriteFileAtomically(FilePath(), text);
        return true;
    } catch (const Error& e) {
        error = e.what();
        std::lock_guard lock(mutex_);
        dirty_ = true; // the next save tries again
        return false;
    }
}

std::vector<PhotoTakenOn> PhotoDates::TakenOn(int month, int day, int beforeYear) const
{
    std::vector<PhotoTakenOn> found;
    std::lock_guard lock(mutex_);
    for (const auto& [path, entry] : entries_)
        if (entry.taken && entry.taken->month == month && entry.taken->day == day && entry.taken->year < beforeYear)
            found.push_back({path, entry.taken->year});
    return found;
}

std::optional<PhotoDateEntry> PhotoDates::Find(const std::string& path) const
{
    std::lock_guard lock(mutex_);
    const auto known = entries_.find(path);
    if (known == entries_.end())
        return std::nullopt;
    return known->second;
}

size_t PhotoDates::Count() const
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

} // namespace vm
