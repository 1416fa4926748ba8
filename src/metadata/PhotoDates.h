#pragma once
// When each photo of the collection was taken, remembered between runs in one
// file of the data folder (PhotoDatesFile.h), so that "taken on this day in an
// earlier year" needs no file access at a start.
//
// Threads: every method may be called from any thread; one mutex guards the
// entries and is never held while a photo or the index file is read or written,
// so queries from the show's thread never wait for a disk. Refresh is meant for
// a worker thread whose caller has lowered its priority; two Refresh calls run
// one after the other.
#include "metadata/PhotoDatesFile.h"
#include "metadata/TakenDate.h"
#include "util/Mutex.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace vm {

struct PhotoTakenOn {
    std::string path;
    int year = 0;
    bool operator==(const PhotoTakenOn&) const = default;
};

struct PhotoDatesRefresh {
    size_t read = 0;         // photos whose date was read (new or stale entries)
    bool finished = false;   // the whole list was walked (false: stopped)
    std::string saveError;   // the last failed save's message; empty when all saved
};

// How a photo's date is read; tests count or stop with their own.
using TakenDateReader = std::function<std::optional<TakenDate>(const std::string& path)>;

class PhotoDates {
public:
    static constexpr const char* kFileName = "photo-dates.txt";
    // Progress is saved after this many photos read, so a long first walk
    // that is stopped keeps most of its work.
    static constexpr size_t kSaveEvery = 250;

    // `folder` holds the index file (the program passes Paths::DataDir()).
    // Nothing is read until Load.
    explicit PhotoDates(std::string folder, TakenDateReader reader = ReadTakenDate);

    // Replaces what is known with the index file's readable entries (nothing
    // when it is missing, of another version, corrupt or larger than its bound).
    void Load();

    // Reads the dates of the listed photos that are unknown or stale (size or
    // mtime changed) and forgets the ones that can't be found. Checks `stop`
    // before each photo, so a stop waits for at most one photo's read; saves
    // every kSaveEvery photos read, and after a full walk drops the photos no
    // longer listed and saves. A stopped walk does not save what it read since
    // the last save: the show that stops it must not wait for the disk.
    PhotoDatesRefresh Refresh(const std::vector<std::string>& photos, std::stop_token stop);

    // The photos taken on `month`/`day` of a year before `beforeYear`, with
    // their years, in path order. 29 February finds only photos taken on a
    // 29 February (of leap years); on the 28th of a common year they are not
    // added. No file access.
    std::vector<PhotoTakenOn> TakenOn(int month, int day, int beforeYear) const;

    std::optional<PhotoDateEntry> Find(const std::string& path) const;
    size_t Count() const;
    std::string FilePath() const;

private:
    // Writes the entries atomically; false (and `error` set) when it failed.
    bool Save(std::string& error);

    const std::string folder_;
    const TakenDateReader reader_;
    mutable Mutex mutex_;      // guards entries_ and dirty_
    Mutex refreshing_;         // one Refresh at a time
    PhotoDateEntries entries_;
    bool dirty_ = false;       // changed since the last load or save
};

} // namespace vm
