#pragma once
// The marks the show's keys set on photos: favourites (shown twice in every
// cycle) and hidden photos (never shown again). Kept by path in the file
// "marks" of the order folder, never in the photos themselves.
//
// The text opens with "vistamoor marks 1", then one "favourite <path>" or
// "hidden <path>" line per mark. Reading is tolerant: a wrong first line gives
// nothing, a line cut short or one that makes no sense is left out.
//
// The file is written whole to a temporary file, flushed and renamed over the
// old one. Reads are bounded and never throw; writes throw vm::Error and leave
// the old file. Plain system calls: any thread.
#include "settings/OrderLock.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct StoredMarks {
    std::set<std::string> favourites;
    std::set<std::string> hidden;
    bool operator==(const StoredMarks&) const = default;
};

std::string FormatMarks(const StoredMarks& marks);
std::optional<StoredMarks> ParseMarks(std::string_view text);

class PhotoMarks {
public:
    static constexpr size_t kBound = size_t(16) << 20;

    explicit PhotoMarks(const std::string& dataDir);
    const std::string& File() const { return file_; }

    // Each under the order's lock, so that a show changing the marks at the
    // same time and we never lose each other's change. A missing or damaged
    // file reads as no marks.
    StoredMarks Read() const;
    void Write(const StoredMarks& marks) const;
    // Shows `paths` again; returns how many were hidden. Favourites stay.
    size_t Unhide(const std::vector<std::string>& paths) const;

    // For callers that hold the order's lock already (a second lock in the
    // same thread would wait for ever).
    std::optional<StoredMarks> ReadWithLockHeld() const;
    void WriteWithLockHeld(const StoredMarks& marks) const;
    FileStamp Stamp() const { return FileStampOf(file_); }

private:
    std::string folder_;
    std::string file_;
};

} // namespace vm
