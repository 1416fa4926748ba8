#pragma once
// The files that keep the photo order between starts, in the folder "order" of
// the data folder: the cycle list (rewritten only when the cycle changes), the
// position in it (rewritten at each step, so it stays tiny), where the in-order
// show stopped, and the favourites and hidden photos. Each is written whole to a
// temporary file, flushed and renamed over the old one: a kill at any moment
// leaves the old file or the new one.
//
// Readers are bounded and never throw: a missing, oversized or unreadable file
// reads as nothing. Writers throw vm::Error; the old file is then untouched.
// Plain system calls: any thread. The marks file and the lock are shared with
// the settings dialog (settings/PhotoMarks.h, settings/OrderLock.h).
#include "settings/OrderLock.h"
#include "settings/PhotoMarks.h"
#include "show/OrderText.h"

#include <optional>
#include <string>

namespace vm {

class OrderFolder {
public:
    static constexpr size_t kCycleBound = size_t(64) << 20; // 400,000 paths of 160 bytes
    static constexpr size_t kSmallBound = size_t(1) << 20;
    static constexpr size_t kMarksBound = PhotoMarks::kBound;

    explicit OrderFolder(const std::string& dataDir);
    const std::string& Path() const { return folder_; }

    std::optional<StoredCycle> ReadCycle() const;
    // Reads only the first few hundred bytes.
    std::string ReadCycleId() const;
    std::optional<StoredPosition> ReadPosition() const;
    std::optional<StoredSequence> ReadSequence() const;
    std::optional<StoredMarks> ReadMarks() const;

    void WriteCycle(const StoredCycle& cycle) const;
    void WritePosition(const StoredPosition& position) const;
    void WriteSequence(const StoredSequence& sequence) const;
    void WriteMarks(const StoredMarks& marks) const;

    FileStamp CycleStamp() const;
    FileStamp MarksStamp() const;

    // Forgets the order (cycle, position, sequence); keeps the marks.
    void RemoveOrder() const;

    std::string CycleFile() const { return folder_ + "/cycle"; }
    std::string PositionFile() const { return folder_ + "/position"; }
    std::string SequenceFile() const { return folder_ + "/sequence"; }
    std::string MarksFile() const { return marks_.File(); }
    std::string LockFile() const { return OrderLock::LockFile(folder_); }

private:
    std::string folder_;
    PhotoMarks marks_;
};

} // namespace vm
